// The remote-operation setup as the program runs it: frmRemoto, the mode
// handlers, cmdConectar_Click with its checks, the delayed starts (client
// 1 s; server: lookup 1 s, port test 2 s, listening 3 s), the public-address
// lookup and port test, the field edits that drop the link, the rate monitor,
// the band boxes and the remote switch's controls, the PTT method kept while
// this station operates a base station, and the section "Remote" of the
// settings.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "remote/modes.h"
#include "remote/qt/discovery_qt.h"
#include "remote/qt/program_remote.h"
#include "remote/qt/remote_window.h"
#include "remote/rate_monitor.h"
#include "remote/remote_settings.h"
#include "rig/rig.h"

namespace zirko {

class ConfiguracionRemota {
 public:
  struct Partes {
    TimerDriver* reloj = nullptr;
    MessageBoxes* cajas = nullptr;
    RemotoDelPrograma* remoto = nullptr;
    Rig* rig = nullptr;  // the PTT method and the line check
    QWidget* padre = nullptr;
    PasosModo pasos;                       // the station's side of a mode change
    std::function<std::string()> locator;  // frmDatosEstacion.txtLocator
    std::function<bool()> bandas_del_rig;  // CAT, or an SDR board that transmits
    // Section "Direcciones": the lookup host and its Host header.
    std::function<std::string(const std::string&)> direccion;
  };
  explicit ConfiguracionRemota(Partes p);
  ~ConfiguracionRemota();

  // The serial ports the rig window lists, offered for the remote switch
  // (none until rig control is attached).
  std::function<std::vector<std::string>()> puertos_presentes;
  // The switch's port list filled again from them, the switch's port
  // selected when it is there (a stored port that is gone stays the
  // switch's port, unselected): at the load and when the window opens.
  // True when it is there.
  bool ListarPuertosConmutador();

  frmRemoto& ventana() { return *ventana_; }
  ModoRemoto Modo() const { return modo_; }

  // optOFF_Click, optRemote_Click, optLocal_Click.
  void ElegirModo(ModoRemoto m);
  // `pulsado`: the operator pressed Connect; otherwise a mode was chosen,
  // and a password not typed yet is a note on the window, not a box.
  void cmdConectar_Click(bool pulsado = true);
  // The section "Remote": read into the window (the stored mode's handler
  // runs once), and written from it.
  void Leer(const AjustesRemoto& a);
  AjustesRemoto Ajustes() const;
  // The rate monitor started (a link came up) or stopped, lblVelocidad with it.
  void Monitor(bool on);
  // bRigActual: the PTT method to restore when client mode ends.
  MetodoRemoto RigActual() const { return rig_actual_; }

 private:
  void Color(int32_t c);
  void Editado(ControlRemoto c);
  void PulsarBanda(int n);
  void PreguntarIPPublica();
  void ProbarPuertoServidor();
  void IniciarServidor();
  void RecordarPTTYVOX();
  void RestaurarPTT();
  void chkRemote_Click();
  void cboCOM_Click();
  void MostrarLineas(const LineasConmutador& l);
  void InformeVelocidad();

  Partes p_;
  std::unique_ptr<frmRemoto> ventana_;
  ModoRemoto modo_ = ModoRemoto::Apagado;
  std::string bandas_ = kBandasPorDefecto;
  int rig_anterior_ = 0;                              // bRigAnterior
  MetodoRemoto rig_actual_ = MetodoRemoto::Ninguno;  // bRigActual
  MonitorVelocidad monitor_;
  DescubrimientoIP descubrimiento_;
  PruebaPuerto prueba_;
  static constexpr std::array<FilaTimer, 5> kTimers = {{{"tmrStartCliente", 0, false},
                                                        {"tmrPreguntarIP", 0, false},
                                                        {"tmrStart1Servidor", 0, false},
                                                        {"tmrStart2Servidor", 0, false},
                                                        {"Monitor", MonitorVelocidad::kIntervaloMs, false}}};
  void Tick(size_t i);
  TablaTimers timers_;
  Timer& tmrStartCliente_;    // the client connects 1 s after its mode is chosen
  // The base's address, port and password as Connect read them.
  struct {
    std::string host, puerto, password;
  } cliente_;
  Timer& tmrPreguntarIP_;     // the public address asked 1 s later
  Timer& tmrStart1Servidor_;  // the port test, 2 s after the base mode is chosen
  Timer& tmrStart2Servidor_;  // listening, 3 s after
  Timer& tmrMonitor_;         // the rate report while a link is up
};

}  // namespace zirko
