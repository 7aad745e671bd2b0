// Rig control in the running program: the CAT engine on a QSerialPort behind
// the rig façade, its settings and transverter sections in the profile, the
// transverter window behind the transverter menu, and its events to the
// station (dial, CAT box, SWR) and to the power bar.
#pragma once

#include "rig/qt/serial_port_qt.h"
#include "rig/qt/transverter_window.h"
#include "rig/rig_cat.h"
#include "rig/rig_settings.h"
#include "rig/transverter_settings.h"

namespace zirko {

class MainWindow;
class Programa;

class RigDelPrograma : public EventosRig, private DestinoAjustesRig {
 public:
  explicit RigDelPrograma(TimerDriver& reloj);
  ~RigDelPrograma() override;

  Rig& rig() { return rig_; }
  // Once the program is built (before its Main): events, power bar, the
  // settings sections and the transverter window.
  void Conectar(Programa& programa);
  // Before the program goes: nothing more reaches it.
  void Desconectar();

  // EventosRig, passed on to the program.
  void FrecuenciaLeida(const FrecuenciaRig& f) override;
  void EnlaceCambiado(const CambioEnlace& c) override;
  void SWRAlto(const AvisoSWR& a) override;

 private:
  AjustesRig ValoresRig() const override;
  void PonerValoresRig(const AjustesRig& a) override;
  void BarraPotencia(const civ::BarraPotencia& b);

  PuertoQt puerto_;
  RigCAT rig_;
  mutable AjustesRig valores_;
  RigSettings ajustes_rig_{*this};
  VentanaTransverterQt transverter_;
  TransverterSettings ajustes_tv_{transverter_};
  EventosRig* destino_ = nullptr;
  MainWindow* ventana_ = nullptr;
  Programa* programa_ = nullptr;
};

}  // namespace zirko
