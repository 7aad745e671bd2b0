#include "station/qt/dial_panel.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <QStyleOptionFrame>

#include "station/qt/artwork.h"

namespace zirko {

namespace {

// The dial box: its bold text is sized so that every dial text the station
// accepts (up to seven whole kHz digits and one decimal, or a sign and six)
// fits whole, with room to spare, in the box as the layout sizes it.
class CajaDial : public QLineEdit {
 public:
  explicit CajaDial(QWidget* padre) : QLineEdit(padre) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLineEdit::resizeEvent(e);
    AjustarLetra();
  }

 private:
  void AjustarLetra() {
    QStyleOptionFrame op;
    initStyleOption(&op);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &op, this);
    const QMargins m = textMargins();
    // QLineEdit keeps 2 pixels on each side inside its contents; 2 more keep
    // the text off the border.
    const int ancho = r.width() - m.left() - m.right() - 2 * 2 - 2 * 2;
    QFont f = font();
    for (int px = kLetraDial; px >= 6; --px) {
      f.setPixelSize(px);
      if (MasAncho(QFontMetrics(f)) <= ancho) break;
    }
    if (f != font()) setFont(f);
  }

  static int MasAncho(const QFontMetrics& fm) {
    int mayor = 0;
    for (char d = '0'; d <= '9'; ++d) {
      mayor = std::max(mayor, fm.horizontalAdvance(QString(7, QChar(d)) + "." + QChar(d)));
      mayor = std::max(mayor, fm.horizontalAdvance("-" + QString(6, QChar(d)) + "." + QChar(d)));
    }
    return mayor;
  }

 public:
  static constexpr int kLetraDial = 13;
};

}  // namespace

PanelDial::PanelDial(QWidget* padre, Registro& r) : QObject(padre) {
  txtFrecuencia = Registrar(r, ControlPrincipal::txtFrecuencia, new CajaDial(padre));
  pctFlechaArriba = Registrar(r, ControlPrincipal::pctFlechaArriba, new Imagen(padre));
  pctFlechaAbajo = Registrar(r, ControlPrincipal::pctFlechaAbajo, new Imagen(padre));
  QFont f = txtFrecuencia->font();
  f.setBold(true);
  f.setPixelSize(CajaDial::kLetraDial);
  txtFrecuencia->setFont(f);
  txtFrecuencia->setAlignment(Qt::AlignCenter);
  txtFrecuencia->setToolTip("kHz");
  // Only a frequency in kHz can be typed: digits, a point and its decimals
  // (a sign for a transverter's negative dial), never letters.
  txtFrecuencia->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,7}([.][0-9]{0,3})?")), txtFrecuencia));
  connect(txtFrecuencia, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (txtFrecuencia_Change) txtFrecuencia_Change(t.toStdString());
  });
  Color(0xFFFFFF);
}

void PanelDial::Mostrar(const std::string& khz) {
  const QString t = QString::fromStdString(khz);
  // The text being typed stays as it is, caret and all.
  if (txtFrecuencia->text() == t) return;
  const QSignalBlocker quieto(txtFrecuencia);
  txtFrecuencia->setText(t);
}

void PanelDial::Color(int32_t bgr) {
  QColor c = ColorDeVB(bgr);
  QPalette p = txtFrecuencia->palette();
  p.setColor(QPalette::Base, c);
  txtFrecuencia->setPalette(p);
  txtFrecuencia->setAutoFillBackground(true);
  pctFlechaArriba->setPixmap(arte::Flecha(true, 12, 10, c));
  pctFlechaAbajo->setPixmap(arte::Flecha(false, 12, 10, c));
}

}  // namespace zirko
