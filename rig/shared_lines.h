// The serial lines keying shares with the remote band switch: the switch is
// a relay on RTS/DTR of a port that may also be the CAT, PTT or CW port.
// Keying offers this service (`SharedLines`); the switch registers itself with
// it (`BandSwitch`), so keying raises its lines on the switch's open port and
// keeps the switch's line choice clear of its own, and the switch drives the
// CAT port's lines when its port is the CAT port, and takes the PTT port only
// between transmissions.
#pragma once

#include <array>
#include <string>

#include "rig/serial/serial_port.h"

namespace zirko {

// The band switch's line choices (frmRemoto.optRTS, optDTR, optRTSDTR):
// which are enabled and which one is selected (0 none, 1 RTS, 2 DTR, 3 both).
struct LineasConmutador {
  std::array<bool, 3> habilitada{true, true, true};
  int elegida = 0;
  bool operator==(const LineasConmutador&) const = default;
};

// The band switch as keying sees it.
class BandSwitch {
 public:
  virtual ~BandSwitch() = default;
  virtual bool ConmutadorEnUso() const = 0;          // frmRemoto.chkRemote
  virtual std::string PuertoConmutador() const = 0;  // sPuertoConmutadorRemoto
  // comRemote's lines while it is open, else null.
  virtual LineasModem* LineasConmutadorAbierto() = 0;
  virtual LineasConmutador EleccionLineasConmutador() const = 0;
  // The line check's result; a new selection runs the remote window's own
  // handler for it.
  virtual void PonerEleccionLineasConmutador(const LineasConmutador& l) = 0;
  virtual void CerrarConmutador() = 0;  // comRemote closed when open
  // The rig window chose a PTT method: under CAT or SDR the station knows its
  // dial, and a base station shows its operating bands; otherwise it hides them.
  virtual void MetodoElegido(bool dial_conocido) = 0;
};

class NullBandSwitch : public BandSwitch {
 public:
  bool ConmutadorEnUso() const override { return false; }
  std::string PuertoConmutador() const override { return {}; }
  LineasModem* LineasConmutadorAbierto() override { return nullptr; }
  LineasConmutador EleccionLineasConmutador() const override { return {}; }
  void PonerEleccionLineasConmutador(const LineasConmutador&) override {}
  void CerrarConmutador() override {}
  void MetodoElegido(bool) override {}
};

// What keying offers the band switch.
class SharedLines {
 public:
  virtual ~SharedLines() = default;
  // The switch that shares the station's ports; null: none.
  virtual void SetBandSwitch(BandSwitch* s) = 0;
  // The CAT port's lines when `device` is the CAT port in use (CAT selected
  // and the port open), else null.
  virtual LineasModem* CatLines(const std::string& device) = 0;
  // Closes the PTT port when it is open on `device` (between transmissions).
  virtual void ReleasePttPort(const std::string& device) = 0;
};

}  // namespace zirko
