// The dial: txtFrecuencia (kHz text) with the two arrow pictures beside it.
// A change of its text runs the dial hook.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <functional>
#include <string>

#include "platform/qt/color.h"

#include "station/qt/picture.h"
#include "station/qt/registry.h"

namespace zirko {

class PanelDial : public QObject {
  Q_OBJECT
 public:
  PanelDial(QWidget* padre, Registro& r);

  std::string Texto() const { return txtFrecuencia->text().toStdString(); }
  // Sets the text; the hook runs when it differs from the present one.
  void Escribir(const std::string& khz);
  void Color(int32_t bgr);  // txtFrecuencia and the arrows take the band colour
  std::function<void(const std::string&)> txtFrecuencia_Change;

  QLineEdit* txtFrecuencia;
  Imagen* pctFlechaArriba;
  Imagen* pctFlechaAbajo;
};

}  // namespace zirko
