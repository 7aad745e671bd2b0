// The dial: txtFrecuencia (kHz text) with the two arrow pictures beside it.
// It shows the station's dial; a text typed into it is handed on.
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
  // Shows the dial's text; nothing is handed on.
  void Mostrar(const std::string& khz);
  void Color(int32_t bgr);  // txtFrecuencia and the arrows take the band colour
  // The text typed into the box.
  std::function<void(const std::string&)> txtFrecuencia_Change;

  QLineEdit* txtFrecuencia;
  Imagen* pctFlechaArriba;
  Imagen* pctFlechaAbajo;
};

}  // namespace zirko
