// One of the six switches of the main window: a frame holding an ON picture
// and an OFF picture at the same place, exactly one of them visible. The
// visibility of the ON picture is the switch's state.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <string>

#include "station/qt/picture.h"
#include "station/qt/registry.h"

namespace zirko {

class InterruptorDoble : public QGroupBox {
  Q_OBJECT
 public:
  // marco: the frame's name (fraTuner...); on / off: the pictures' names.
  // Without labels the frame carries lblModoBeacon and lblModoQSO instead of
  // "ON" and "OFF" (the sub-mode switch).
  InterruptorDoble(QWidget* padre, Registro& r, const std::string& marco, const QString& titulo,
                   const std::string& on, const std::string& off, bool etiquetas_on_off);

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
