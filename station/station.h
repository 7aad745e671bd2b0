// The station: the start procedure Main, the main window's load, the dial
// hook and the unload, over the scheduler, the clock, the meters and the
// modem. It owns the station's logic; the window (VentanaPrincipal) owns the
// controls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modem/modem.h"
#include "station/clock.h"
#include "station/install_check.h"
#include "station/meters.h"
#include "station/operating.h"
#include "station/scheduler.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"
#include "station/shutdown.h"
#include "station/station_dial.h"
#include "station/window_interface.h"

namespace zirko {

class MessageBoxes;
class Rig;

class Estacion : public ModemWindow {
 public:
  struct Servicios {
    VentanaPrincipal* ventana = nullptr;
    MessageBoxes* cajas = nullptr;
    Ajustes* ajustes = nullptr;
    ServiciosModem* audio = nullptr;
    Logbook* log = nullptr;
    Spots* spots = nullptr;
    Remoto* remoto = nullptr;
    StationState* estado = nullptr;  // what the subsystems publish and the remote link follows
    Rig* rig = nullptr;
    LectorCPU* cpu = nullptr;
    const FuenteHora* hora = nullptr;
    Modem* modem = nullptr;  // the station's own when not given
    VistaOperacion* operacion = nullptr;  // the window's operating controls
    AbridorURL* url = nullptr;
    std::function<DatosOperador()> operador;  // frmDatosEstacion as it stands
    Ui* ui = nullptr;  // languages and alarms (a Null stand-in when not given)
  };

  Estacion(TimerDriver& driver, Servicios s, RutasDatos rutas);
  ~Estacion() override;

  // The start procedure: 0 when the window is shown and the program runs,
  // else the exit status of a program that ends here.
  int Main();
  // frmPrincipal.Form_Load.
  void Form_Load();
  // txtFrecuencia_Change: the text in the dial box changed (typed); it enters
  // the dial like any other move.
  void txtFrecuencia_Change(const std::string& khz);
  // The dial: every move of the station's frequency enters here.
  StationDial& dial() { return dial_; }
  // frmPrincipal.Form_Unload.
  void Form_Unload() { cierre_.Form_Unload(); }

  Modem& modem() { return modem_; }
  Temporizadores& timers() { return timers_; }
  Medidores& medidores() { return medidores_; }
  RelojUTC& reloj() { return reloj_; }
  const Instalacion& instalacion() const { return instalacion_; }
  Operacion& operacion() { return operacion_; }

  // ModemWindow
  bool ModoCortoVisible() const override;
  void ActivarPasoRX(bool on) override;
  void ActivarCuentaAtras(bool on) override;
  void BotonTXEnReposo() override;
  void EtiquetasModo(const std::string& beacon, const std::string& qso) override;
  void HabilitarBotonTX() override;
  void AjustarResolucion() override;
  void CalcularTiempoBeacon() override;
  void MostrarCodigo(const std::string& texto, const std::string& etiqueta) override;

 private:
  Servicios s_;
  RutasDatos rutas_;
  Instalacion instalacion_;
  Modem propio_;
  Modem& modem_;
  Temporizadores timers_;
  Medidores medidores_;
  RelojUTC reloj_;
  Cierre cierre_;
  StationDial dial_;
  VistaOperacionNula vista_nula_;
  NullAbridorURL url_nulo_;
  Operacion operacion_;
};

}  // namespace zirko
