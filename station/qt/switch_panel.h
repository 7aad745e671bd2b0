// One of the six switches of the main window: a frame holding an ON picture
// and an OFF picture at the same place, exactly one of them visible. The
// visibility of the ON picture is the switch's state.
#pragma once

#include <QGroupBox>
#include <QLabel>

#include "station/qt/picture.h"
#include "station/qt/registry.h"

namespace zirko {

class InterruptorDoble : public QGroupBox {
  Q_OBJECT
 public:
  // marco: the frame (fraTuner...); on / off: its pictures.
  // Without labels the frame carries lblModoBeacon and lblModoQSO instead of
  // "ON" and "OFF" (the sub-mode switch).
  InterruptorDoble(QWidget* padre, Registro& r, ControlPrincipal marco, const QString& titulo, ControlPrincipal on,
                   ControlPrincipal off, bool etiquetas_on_off);

  bool On() const { return !img_on_->isHidden(); }
  // Shows one picture; runs no handler.
  void Poner(bool on);
  QLabel* EtiquetaIzquierda() const { return izquierda_; }
  QLabel* EtiquetaDerecha() const { return derecha_; }

 signals:
  void onClicked();   // imgON..._Click
  void offClicked();  // imgOFF..._Click

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  Imagen* img_on_;
  Imagen* img_off_;
  QLabel* izquierda_;
  QLabel* derecha_;
};

}  // namespace zirko
