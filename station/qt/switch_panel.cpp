/*
 * Stacks two pictures in a frame and shows one as the switch's state. A click emits onClicked or
 * offClicked according to the visible picture but changes nothing itself; the switch moves when
 * Poner is called, which emits no signal.
 */
#include "station/qt/switch_panel.h"

#include "station/qt/artwork.h"

namespace zirko {

InterruptorDoble::InterruptorDoble(QWidget* padre, Registro& r, ControlPrincipal marco, const QString& titulo,
                                   ControlPrincipal on, ControlPrincipal off, bool etiquetas_on_off)
    : QGroupBox(titulo, padre) {
  Registrar(r, marco, this);
  setAlignment(Qt::AlignHCenter);
  QFont f = font();
  f.setPixelSize(10);
  setFont(f);
  img_on_ = Registrar(r, on, new Imagen(this));
  img_off_ = Registrar(r, off, new Imagen(this));
  img_on_->setPixmap(arte::Interruptor(true));
  img_off_->setPixmap(arte::Interruptor(false));
  img_on_->setCursor(Qt::PointingHandCursor);
  img_off_->setCursor(Qt::PointingHandCursor);
  izquierda_ = new QLabel(etiquetas_on_off ? "OFF" : "", this);
  derecha_ = new QLabel(etiquetas_on_off ? "ON" : "", this);
  // The right label is on the ON side and the left one on the OFF side.
  if (!etiquetas_on_off) {
    Registrar(r, ControlPrincipal::lblModoBeacon, derecha_);
    Registrar(r, ControlPrincipal::lblModoQSO, izquierda_);
  }
  for (QLabel* l : {izquierda_, derecha_}) {
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
  }
  connect(img_on_, &Imagen::clicked, this, &InterruptorDoble::onClicked);
  connect(img_off_, &Imagen::clicked, this, &InterruptorDoble::offClicked);
  // Starts off; without this, both pictures would appear together with the frame.
  Poner(false);
}

void InterruptorDoble::Poner(bool on) {
  img_on_->setVisible(on);
  img_off_->setVisible(!on);
}

void InterruptorDoble::resizeEvent(QResizeEvent* e) {
  QGroupBox::resizeEvent(e);
  // The switch picture under the title, its two labels in a row beneath it.
  const int w = width();
  // No layout manager is used, so positions follow from the width: at 80, x is 24 and the labels
  // start at 2 and 40, each 38 wide.
  const int x = (w - 32) / 2, y = 14;
  img_on_->setGeometry(x, y, 32, 18);
  img_off_->setGeometry(x, y, 32, 18);
  izquierda_->setGeometry(2, y + 18, w / 2 - 2, 14);
  derecha_->setGeometry(w / 2, y + 18, w / 2 - 2, 14);
}
}  // namespace zirko
