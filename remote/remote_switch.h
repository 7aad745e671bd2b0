// The remote switch: one output of the base station on the modem lines of a
// serial port (RTS, DTR or both), which the remote operator switches on and
// off over the link and the owner tries with a test button. The port is
// opened when the switch goes on and closed when it goes off. When the
// switch's port is the CAT port, the CAT port's own lines are driven instead;
// the rig's keying offers those (`SharedLines`).
#pragma once

#include <functional>
#include <string>

#include "rig/serial/serial_port.h"
#include "rig/shared_lines.h"

namespace zirko {

enum class LineasDelConmutador { Ninguna, RTS, DTR, RTSDTR };  // no option, optRTS, optDTR, optRTSDTR

class ConmutadorRemoto {
 public:
  struct Partes {
    PuertoSerie* puerto = nullptr;  // comRemote
    // Whether the base station transmits: the PTT port may then be the
    // switch's port and is never taken from the transmission.
    std::function<bool()> transmitiendo;
    // The rig's CAT and PTT ports, which the switch's port may be (null: none).
    SharedLines* rig = nullptr;
  };
  explicit ConmutadorRemoto(Partes p) : p_(std::move(p)) {}
  void SetLineasRig(SharedLines* rig) { p_.rig = rig; }

  // chkRemote: the owner offers the switch; unchecking closes the port.
  void SetHabilitado(bool on);
  bool Habilitado() const { return habilitado_; }
  // cboCOM (a device path); a change closes the port.
  void SetPuerto(const std::string& dispositivo);
  const std::string& Puerto() const { return dispositivo_; }
  // optRTS, optDTR, optRTSDTR; a change closes the port.
  void SetLineas(LineasDelConmutador l);
  LineasDelConmutador Lineas() const { return lineas_; }

  // RecibirRemoteSwitch: s "1" on, "0" off, anything else nothing. Port
  // errors end it silently. False when the request was refused (switch not
  // offered, no port, or the port is the transmission's).
  bool Conmutar(const std::string& s);
  // cmdTest_Click: toggles the switch from the state of its lines.
  void Probar();
  // Closes comRemote when it is open (mode changes, port or line changes).
  void Cerrar();
  bool Abierto() const { return p_.puerto && p_.puerto->Abierto(); }

 private:
  Partes p_;
  bool habilitado_ = false;
  std::string dispositivo_;
  LineasDelConmutador lineas_ = LineasDelConmutador::RTS;
  bool rts_ = false, dtr_ = false;  // the lines as the switch last set them
};

}  // namespace zirko
