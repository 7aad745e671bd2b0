/*
 * Builds the spot panes with their controls, feeds them lines and turns a click on a word into an
 * action. InsertarLinea converts its colour and goes through InsertarArriba, which also trims the
 * oldest lines. A mouse release takes another path: eventFilter finds the pane, SoltarRaton asks
 * PalabraDelPanel for the word under the caret, and the result goes to PonerDestino or
 * PonerNombreQSO if that hook is set.
 */
#include "station/qt/spot_panes.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "station/qt/dial_panel.h"
#include "station/spot_panes.h"

namespace zirko {

namespace {
QTextEdit* Panel(QWidget* padre, Registro& r, ControlPrincipal id, bool visible) {
  auto* t = Registrar(r, id, new QTextEdit(padre));
  t->setReadOnly(true);
  t->setLineWrapMode(QTextEdit::NoWrap);
  QFont f("Monospace");
  // If the system has no family called Monospace, the hint leads Qt to another typewriter face, so
  // characters keep lining up in columns.
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(11);
  t->setFont(f);
  t->setVisible(visible);
  return t;
}
QPushButton* Boton(QWidget* padre, Registro& r, ControlPrincipal id, const char* texto) {
  auto* b = Registrar(r, id, new QPushButton(texto, padre));
  QFont f = b->font();
  f.setPixelSize(10);
  b->setFont(f);
  return b;
}
}  // namespace

// Positions in a QTextDocument count UTF-16 units, with one for each break between blocks, and so
// does the plain text taken here. The offsets from BuscarPalabra therefore serve directly as
// cursor positions; a UTF-8 string would shift them after the first accented letter.
AccionPalabra PalabraDelPanel(QTextEdit* panel, ReglaPalabra regla) {
  QTextCursor c = panel->textCursor();
  if (c.hasSelection()) return {};
  const std::u16string texto = panel->toPlainText().toStdU16String();
  Eleccion e = BuscarPalabra(texto, c.selectionStart(), regla);
  QTextCursor sel(panel->document());
  sel.setPosition(e.inicio);
  sel.setPosition(e.fin, QTextCursor::KeepAnchor);
  panel->setTextCursor(sel);
  return AccionDePalabra(texto, e, regla);
}

// The controls and this object are children of padre, which owns them; the members are plain
// pointers. The two QSO panes start hidden.
PanelesSpots::PanelesSpots(QWidget* padre, Registro& r) : QObject(padre) {
  using C = ControlPrincipal;
  rtfRecibidosSpots = Panel(padre, r, C::rtfRecibidosSpots, true);
  rtfInternetSpots = Panel(padre, r, C::rtfInternetSpots, true);
  rtfRecibidosSpotsQSO = Panel(padre, r, C::rtfRecibidosSpotsQSO, false);
  rtfInternetSpotsQSO = Panel(padre, r, C::rtfInternetSpotsQSO, false);
  cmdClearRecibidos = Boton(padre, r, C::cmdClearRecibidos, "Clear");
  cmdCopyRecibidos = Boton(padre, r, C::cmdCopyRecibidos, "Copy");
  cmdClearInternet = Boton(padre, r, C::cmdClearInternet, "Clear");
  cmdCopyInternet = Boton(padre, r, C::cmdCopyInternet, "Copy");
  cmdClearRecibidos->setToolTip("Delete Spots");
  cmdClearInternet->setToolTip("Delete Spots");
  connect(cmdClearRecibidos, &QPushButton::clicked, this, [this] { cmdClearRecibidos_Click(); });
  connect(cmdClearInternet, &QPushButton::clicked, this, [this] { cmdClearInternet_Click(); });
  connect(cmdCopyRecibidos, &QPushButton::clicked, this, [this] { cmdCopyRecibidos_Click(); });
  connect(cmdCopyInternet, &QPushButton::clicked, this, [this] { cmdCopyInternet_Click(); });
  chkAllSpots = Registrar(r, C::chkAllSpots, new QCheckBox("All Spots", padre));
  chkAutoQSO = Registrar(r, C::chkAutoQSO, new QCheckBox("Auto QSO", padre));
  for (QCheckBox* c : {chkAllSpots, chkAutoQSO}) {
    QFont f = c->font();
    f.setPixelSize(10);
    c->setFont(f);
  }
  // A QTextEdit receives its mouse events on its viewport, so a filter on the pane itself would
  // miss the releases.
  for (QTextEdit* t : {rtfRecibidosSpots, rtfInternetSpots, rtfRecibidosSpotsQSO, rtfInternetSpotsQSO})
    t->viewport()->installEventFilter(this);
  ColorFondo(QColor(255, 255, 255));
}

// A panel number other than 0 means the internet pane. The colour belongs to the inserted text
// alone, so older lines keep theirs. Text without a final line break runs into the line that was
// on top.
void PanelesSpots::InsertarArriba(int panel, const std::string& texto, const QColor& color) {
  QTextEdit* t = panel == 0 ? rtfRecibidosSpots : rtfInternetSpots;
  QTextCursor c(t->document());
  c.movePosition(QTextCursor::Start);
  QTextCharFormat fmt;
  fmt.setForeground(color);
  // Works on a copy and drops just the CR of the final pair: "ab\r\n" loses index 2 and becomes
  // "ab\n".
  std::string s = texto;
  // Lines end in CR LF; the pane keeps one line break.
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.erase(s.size() - 2, 1);
  c.insertText(QString::fromStdString(s), fmt);
  // A station left running for weeks keeps only the newest lines (the last
  // block is the empty one after the final line break).
  QTextDocument* d = t->document();
  // With a limit of 3, a fourth line makes 5 blocks, more than 3 + 1. Block number 3 is then the
  // oldest line; removing from its start to the end leaves three lines and the empty last block.
  if (d->blockCount() > lineas_maximas_ + 1) {
    QTextCursor fin(d->findBlockByNumber(lineas_maximas_));
    fin.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    fin.removeSelectedText();
  }
}

void PanelesSpots::InsertarLinea(int panel, const std::string& texto, int32_t color) {
  InsertarArriba(panel, texto, ColorDeVB(color));
}

void PanelesSpots::ColorFondo(const QColor& col) {
  for (QTextEdit* t : {rtfRecibidosSpots, rtfInternetSpots, rtfRecibidosSpotsQSO, rtfInternetSpotsQSO}) {
    QPalette p = t->palette();
    p.setColor(QPalette::Base, col);
    t->setPalette(p);
  }
}

// Clearing first means that copying an empty pane leaves an empty clipboard, not the earlier
// contents. The whole pane is copied, whatever is selected.
void PanelesSpots::Copiar(QTextEdit* panel) {
  QClipboard* c = QApplication::clipboard();
  c->clear();
  const QString texto = panel->toPlainText();
  if (!texto.isEmpty()) c->setText(texto);
}

void PanelesSpots::SoltarRaton(QTextEdit* panel) {
  AccionPalabra a = PalabraDelPanel(panel, ReglaPalabra::A);
  if (a.objetivo == Objetivo::Destino && PonerDestino) PonerDestino(a.texto);
  if (a.objetivo == Objetivo::NombreQSO && PonerNombreQSO) PonerNombreQSO(a.texto);
}

bool PanelesSpots::eventFilter(QObject* o, QEvent* e) {
  // The filter sees the release before the pane does, with the caret where the press put it. The
  // event is passed on afterwards, so the pane still handles it.
  if (e->type() == QEvent::MouseButtonRelease) {
    for (QTextEdit* t : {rtfRecibidosSpots, rtfInternetSpots, rtfRecibidosSpotsQSO, rtfInternetSpotsQSO})
      if (o == t->viewport()) SoltarRaton(t);
  }
  return QObject::eventFilter(o, e);
}

}  // namespace zirko
