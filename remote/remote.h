// Remote operation as the rest of the station sees it: which side of a link
// this station is, the frames it sends to the base station (as a remote client)
// or to the client (as a base station), and the link's timers. The remote
// subsystem implements `Remoto` and raises `EventosRemoto` (given to it when it
// is built) back to the station; `NullRemoto` (a local station, no link) stands
// in where none is given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rig/serial_port.h"

namespace zirko {

// The line choices of the band-switch port (frmRemoto.optRTS, optDTR,
// optRTSDTR): which are enabled and which one is selected (0 none, 1 RTS,
// 2 DTR, 3 both).
struct LineasConmutador {
  std::array<bool, 3> habilitada{true, true, true};
  int elegida = 0;
  bool operator==(const LineasConmutador&) const = default;
};

class Remoto {
 public:
  virtual ~Remoto() = default;
  virtual bool RemotoCliente() const = 0;   // bRemotoCliente: this station operates a base station
  virtual bool RemotoServidor() const = 0;  // bRemotoServidor: a remote client operates this station
  // While this station operates a base station: the base's locator ("" until it sent it).
  virtual std::string LocatorRemoto() const = 0;
  // optLocal selected and the link LED imgLedVerde hidden.
  virtual bool ClienteSinEnlace() const = 0;
  virtual std::string UsuarioRemoto() const = 0;  // sUsuarioRemoto
  virtual int UnidadPotenciaRemota() const = 0;   // bUnidadPotenciaRemota
  virtual bool BandaPermitidaRemoteSwitch() const = 0;

  // --- the band-relay switch and its serial port, shared with keying ---
  virtual bool ConmutadorEnUso() const = 0;            // frmRemoto.chkRemote
  virtual std::string PuertoConmutador() const = 0;    // sPuertoConmutadorRemoto
  // comRemote's lines while it is open, else null.
  virtual LineasModem* LineasConmutadorAbierto() = 0;
  virtual LineasConmutador EleccionLineasConmutador() const = 0;
  // The line check's result; a new selection runs the remote window's own
  // handler for it.
  virtual void PonerEleccionLineasConmutador(const LineasConmutador& l) = 0;
  virtual void CerrarConmutador() = 0;       // comRemote closed when open
  virtual bool BaseRemota() const = 0;       // frmRemoto.optRemote
  virtual void EncenderBandas() = 0;         // frmRemoto.EncenderBandas(sBandasRemotas)
  virtual void ApagarBandas() = 0;           // frmRemoto.ApagarBandas

  // --- to the base station ---
  virtual void EnviarPTTAlServidor(const std::string& t) = 0;
  virtual void EnviarTXRXAlServidor() = 0;
  virtual void EnviarFrecuenciaAlServidor(const std::string& khz) = 0;
  virtual void EnviarPulsacionAlServidor(const std::string& codigo, const std::string& s) = 0;
  virtual void EnviarPotenciaAlServidor(int valor) = 0;
  virtual void EnviarTuneAlServidor() = 0;
  // frmRemoto.tmrEnviarUsuarioAlServidor: interval 500 ms, enabled.
  virtual void ReenviarUsuarioAlServidor() = 0;

  // --- to the client ---
  // Frame "#09" + text + "$": "20" transmit begins, "30" ends.
  virtual void EnviarMedidasAlCliente(const std::string& t) = 0;
  virtual void EnviarValorIndicadorAlCliente(int k, float v) = 0;
  virtual void EnviarTextoIndicadorAlCliente(int k, const std::string& t) = 0;
  virtual void EnviarColorIndicadorAlCliente(int k, int codigo) = 0;
  virtual void EnviarPulsacionAlCliente(const std::string& codigo, const std::string& s) = 0;
  // Message 10: the power bar's maximum ("1"), minimum ("2") and value ("3").
  virtual void EnviarMensaje10AlCliente(const std::string& texto, uint8_t valor) = 0;
  // "1": the frame with the QTH, "2": the frame with the locator.
  virtual void EnviarConmutadorBandasAlCliente(const std::string& parte) = 0;
  // tmrMargenEnvioFrecuenciaAlCliente: 600 ms, restarted.
  virtual void ReiniciarEnvioFrecuenciaAlCliente() = 0;
  // Frame "#13" + code + "$": keying refused, "1" CAT, "2" port.
  virtual void EnviarErrorTXAlCliente(const std::string& codigo) = 0;

  // --- the link ---
  virtual void DetenerVigilancia() = 0;  // tmrControlarConexionCliente/Servidor off
  virtual void CerrarSockets() = 0;      // server, client, address lookup, two port tests
};

// What remote operation tells the station (a base station's client asks).
struct FrecuenciaRemota {
  std::string khz;  // the dial asked for
};

class EventosRemoto {
 public:
  virtual ~EventosRemoto() = default;
  // The client pressed the transmit button.
  virtual void TXRXPedido() = 0;
  // The client moved the dial.
  virtual void FrecuenciaPedida(const FrecuenciaRemota& f) = 0;
};

class NullRemoto : public Remoto {
 public:
  bool RemotoCliente() const override { return cliente; }
  bool RemotoServidor() const override { return servidor; }
  std::string LocatorRemoto() const override { return {}; }
  bool ClienteSinEnlace() const override { return false; }
  std::string UsuarioRemoto() const override { return {}; }
  int UnidadPotenciaRemota() const override { return 0; }
  bool BandaPermitidaRemoteSwitch() const override { return true; }
  bool ConmutadorEnUso() const override { return false; }
  std::string PuertoConmutador() const override { return {}; }
  LineasModem* LineasConmutadorAbierto() override { return nullptr; }
  LineasConmutador EleccionLineasConmutador() const override { return {}; }
  void PonerEleccionLineasConmutador(const LineasConmutador&) override {}
  void CerrarConmutador() override {}
  bool BaseRemota() const override { return false; }
  void EncenderBandas() override {}
  void ApagarBandas() override {}
  void EnviarPTTAlServidor(const std::string&) override {}
  void EnviarTXRXAlServidor() override {}
  void EnviarFrecuenciaAlServidor(const std::string&) override {}
  void EnviarPulsacionAlServidor(const std::string&, const std::string&) override {}
  void EnviarPotenciaAlServidor(int) override {}
  void EnviarTuneAlServidor() override {}
  void ReenviarUsuarioAlServidor() override {}
  void EnviarMedidasAlCliente(const std::string&) override {}
  void EnviarValorIndicadorAlCliente(int, float) override {}
  void EnviarTextoIndicadorAlCliente(int, const std::string&) override {}
  void EnviarColorIndicadorAlCliente(int, int) override {}
  void EnviarPulsacionAlCliente(const std::string&, const std::string&) override {}
  void EnviarMensaje10AlCliente(const std::string&, uint8_t) override {}
  void EnviarConmutadorBandasAlCliente(const std::string&) override {}
  void ReiniciarEnvioFrecuenciaAlCliente() override {}
  void EnviarErrorTXAlCliente(const std::string&) override {}
  void DetenerVigilancia() override {}
  void CerrarSockets() override {}
  bool cliente = false, servidor = false;
};

}  // namespace zirko
