#include "station/qt/spot_panes.h"

#include <QTextCursor>

namespace zirko {

namespace {
QTextEdit* Panel(QWidget* padre, Registro& r, const std::string& nombre, bool visible) {
  auto* t = Registrar(r, nombre, new QTextEdit(padre));
  t->setReadOnly(true);
  t->setLineWrapMode(QTextEdit::NoWrap);
  QFont f("Monospace");
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(11);
  t->setFont(f);
  t->setVisible(visible);
  return t;
}
QPushButton* Boton(QWidget* padre, Registro& r, const std::string& nombre, const char* texto) {
  auto* b = Registrar(r, nombre, new QPushButton(texto, padre));
  QFont f = b->font();
  f.setPixelSize(10);
  b->setFont(f);
  return b;
}
}  // namespace

PanelesSpots::PanelesSpots(QWidget* padre, Registro& r) : QObject(padre) {
  rtfRecibidosSpots = Panel(padre, r, "rtfRecibidosSpots", true);
  rtfInternetSpots = Panel(padre, r, "rtfInternetSpots", true);
  rtfRecibidosSpotsQSO = Panel(padre, r, "rtfRecibidosSpotsQSO", false);
  rtfInternetSpotsQSO = Panel(padre, r, "rtfInternetSpotsQSO", false);
  cmdClearRecibidos = Boton(padre, r, "cmdClearRecibidos", "Clear");
  cmdCopyRecibidos = Boton(padre, r, "cmdCopyRecibidos", "Copy");
  cmdClearInternet = Boton(padre, r, "cmdClearInternet", "Clear");
  cmdCopyInternet = Boton(padre, r, "cmdCopyInternet", "Copy");
  chkAllSpots = Registrar(r, "chkAllSpots", new QCheckBox("All Spots", padre));
  chkAutoQSO = Registrar(r, "chkAutoQSO", new QCheckBox("Auto QSO", padre));
  for (QCheckBox* c : {chkAllSpots, chkAutoQSO}) {
    QFont f = c->font();
    f.setPixelSize(10);
    c->setFont(f);
  }
  ColorFondo(QColor(255, 255, 255));
}

void PanelesSpots::InsertarArriba(int panel, const std::string& texto, const QColor& color) {
  QTextEdit* t = panel == 0 ? rtfRecibidosSpots : rtfInternetSpots;
  QTextCursor c(t->document());
  c.movePosition(QTextCursor::Start);
  QTextCharFormat fmt;
  fmt.setForeground(color);
  std::string s = texto;
  // Lines end in CR LF; the pane keeps one line break.
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.erase(s.size() - 2, 1);
  c.insertText(QString::fromStdString(s), fmt);
}

void PanelesSpots::ColorFondo(const QColor& col) {
  for (QTextEdit* t : {rtfRecibidosSpots, rtfInternetSpots, rtfRecibidosSpotsQSO, rtfInternetSpotsQSO}) {
    QPalette p = t->palette();
    p.setColor(QPalette::Base, col);
    t->setPalette(p);
  }
}

}  // namespace zirko
