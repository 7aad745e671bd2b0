/*
 * Shows the UTC time as pictures. The constructor draws the ten digit pictures once, and Mostrar
 * swaps them into the four places.
 */
#include "station/qt/digit_clock.h"

#include "station/qt/artwork.h"

namespace zirko {

RelojDigital::RelojDigital(QWidget* padre, Registro& r) : QWidget(padre) {
  Registrar(r, ControlPrincipal::pctReloj, this);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(20, 20, 20));
  setPalette(p);
  setToolTip("UTC");
  for (int i = 0; i < 10; ++i) imgNumeros[i] = arte::Digito(i);
  for (int i = 0; i < 4; ++i) {
    imgFondo[i] = Registrar(r, {ControlPrincipal::imgFondo, i}, new QLabel(this));
    imgFondo[i]->setPixmap(imgNumeros[0]);
  }
  dos_puntos_ = new QLabel(this);
  dos_puntos_->setPixmap(arte::DosPuntos());
}

void RelojDigital::Mostrar(const std::array<int, 4>& digitos) {
  // Only a changed place gets a new picture: 12:59 to 13:00 touches three. A digit outside 0 to 9
  // leaves the old picture, though digitos_ still takes it.
  for (int i = 0; i < 4; ++i)
    if (digitos[i] != digitos_[i] && digitos[i] >= 0 && digitos[i] <= 9) imgFondo[i]->setPixmap(imgNumeros[digitos[i]]);
  digitos_ = digitos;
}

void RelojDigital::resizeEvent(QResizeEvent*) {
  // The colon between the hour and the minute places.
  dos_puntos_->setGeometry(46, (height() - 28) / 2, 8, 28);
}

}  // namespace zirko
