#include "station/qt/window_shells.h"

namespace zirko {

const std::vector<std::string>& VentanasSecundarias::Nombres() {
  static const std::vector<std::string> k = {
      "frmDatosEstacion", "frmRig",           "frmTransverter", "frmTarjetaSonido", "frmTemporizadorBeacon",
      "frmPerfiles",      "frmQSO",           "frmEQSL",        "frmHRDLog",        "frmHAMLog",
      "frmAutoQSO",       "frmRemoto",        "frmRemotoServidor", "frmRemotoCliente", "frmSpotCluster",
      "frmSpotInterno",   "frmVoacap",        "frmAlarma",      "frmCodigoPIC",     "frmShortcuts",
      "frmAbout",         "frmDonar",
  };
  return k;
}

void VentanasSecundarias::Crear(QWidget* principal) {
  if (creadas_) return;
  creadas_ = true;
  for (const std::string& n : Nombres()) {
    if (ventanas_.count(n)) continue;
    auto w = std::make_unique<QWidget>(principal, Qt::Window);
    w->setObjectName(QString::fromStdString(n));
    w->setWindowTitle(QString::fromStdString(n));
    w->hide();
    ventanas_[n] = w.get();
    cascarones_[n] = std::move(w);
  }
}

void VentanasSecundarias::Poner(const std::string& nombre, QWidget* ventana) {
  cascarones_.erase(nombre);
  ventanas_[nombre] = ventana;
}

QWidget* VentanasSecundarias::operator[](const std::string& nombre) const {
  auto it = ventanas_.find(nombre);
  return it == ventanas_.end() ? nullptr : it->second;
}

}  // namespace zirko
