// A station for a test: the test names the neighbours it fakes and every one
// it leaves out is its Null object (no settings, no modem services, no log,
// no spot networks, no remote operation, VOX keying, no languages or
// alarms), with a recording message box, no processor counters and a clock
// at 09:07:30 UTC on 5 March 2027 unless given. The builder holds those
// stand-ins, so it outlives the station it builds.
#pragma once

#include <memory>

#include "platform/message_box.h"
#include "station/station.h"
#include "tests/station/support/fakes.h"

namespace zirko::prueba {

class ConstructorEstacion {
 public:
  ConstructorEstacion() { hora_.t = {2027, 3, 5, 5, 9, 7, 30, 0}; }

  std::unique_ptr<Estacion> Construir(TimerDriver& reloj, Estacion::Servicios s, RutasDatos rutas = {}) {
    if (!s.cajas) s.cajas = &cajas_;
    if (!s.ajustes) s.ajustes = &ajustes_;
    if (!s.audio) s.audio = &audio_;
    if (!s.log) s.log = &log_;
    if (!s.spots) s.spots = &spots_;
    if (!s.remoto) s.remoto = &remoto_;
    if (!s.estado) {
      estado_.SetRemoteSide(s.remoto);
      s.estado = &estado_;
    }
    if (!s.rig) s.rig = &rig_;
    if (!s.ui) s.ui = &ui_;
    if (!s.cpu) s.cpu = &cpu_;
    if (!s.hora) s.hora = &hora_;
    return std::make_unique<Estacion>(reloj, s, std::move(rutas));
  }

 private:
  CajasMensajeGrabadas cajas_;
  NullAjustes ajustes_;
  NullModem audio_;
  NullLogbook log_;
  NullSpots spots_;
  NullRemoto remoto_;
  StationState estado_;  // the remote link given, followed by nobody
  NullRig rig_;
  NullUi ui_;
  LectorCPUFalso cpu_;  // no readings: no processor counters
  HoraFalsa hora_;
};

}  // namespace zirko::prueba
