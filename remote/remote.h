// Remote operation as the station sees it: which side of a link this station
// is (`RemoteSide`, which the station state answers through) and the link's
// timers and sockets. The link follows the station through the station state
// (radio/station_state.h) and serialises what it observes onto the wire; what
// the other side asks of this station (the transmit button, the dial) reaches
// the station through the functions the program gives the link when it builds
// it. `NullRemoto` (a local station, no link) stands in where none is given.
#pragma once

#include <string>

#include "radio/station_state.h"

namespace zirko {

class Remoto : public RemoteSide {
 public:
  // optLocal selected and the link LED imgLedVerde hidden.
  virtual bool ClienteSinEnlace() const = 0;
  virtual int UnidadPotenciaRemota() const = 0;   // bUnidadPotenciaRemota

  // --- the link ---
  virtual void DetenerVigilancia() = 0;  // tmrControlarConexionCliente/Servidor off
  virtual void CerrarSockets() = 0;      // server, client, address lookup, two port tests
};

class NullRemoto : public Remoto {
 public:
  bool RemotoCliente() const override { return cliente; }
  bool RemotoServidor() const override { return servidor; }
  std::string LocatorRemoto() const override { return {}; }
  std::string UsuarioRemoto() const override { return {}; }
  bool BandaPermitidaRemoteSwitch() const override { return true; }
  bool ClienteSinEnlace() const override { return false; }
  int UnidadPotenciaRemota() const override { return 0; }
  void DetenerVigilancia() override {}
  void CerrarSockets() override {}
  bool cliente = false, servidor = false;
};

}  // namespace zirko
