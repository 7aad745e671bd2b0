// Rig control as the rest of the station sees it: keying (PTT, the CW key line,
// the serial lines around a transmission), the CAT link (dial, antenna, tuner,
// power, the received bytes, the polls at shutdown) and the capability record
// of the chosen model. Rig control implements `Rig` and raises `EventosRig`
// (given to it when it is built) back to the station; `NullRig` stands in where
// none is given (VOX: PTT always succeeds, nothing is sent).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "rig/protocol_family.h"

namespace zirko {

// A serial port that cannot be opened or driven (keying by RTS/DTR, CAT).
class ErrorPuerto : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class EstadoEnlace { NoUsado, Buscando, Activo, Perdido };  // dark green, yellow, green, red

// What the chosen model offers (all false/empty when none is chosen).
struct CapacidadesRig {
  int modelo = 0;  // bEmisoraSeleccionada, 0 none
  FamiliaProtocolo familia = FamiliaProtocolo::Ninguna;
  bool antenas = false;                 // the model's first antenna code is set
  bool potencia_en_porcentaje = false;  // the model's power-unit flag = 1
  std::string letra_ganancia_af;        // the model's AF-gain command letter
  bool ganancia_af_mitad = false;       // the model halves its AF-gain byte
  bool sdr_de_transmision = false;      // bTiposSDR(cboTipoSDR.ListIndex) = 2
  bool sintonizador = false;            // the model has a tuner (its tuner-on command is set)
  bool boton_tune = false;              // the model shows the main window's tune button by itself
};

// What a keying did: refused (its message shown), keyed now, or keyed once a
// request still under way answers (a USB board's transmit request).
enum class InicioPTT { Rechazado, Manipulado, Pendiente };

// PTT, the CW key and the serial lines around a transmission.
class ManipulacionRig {
 public:
  virtual ~ManipulacionRig() = default;
  // ActivarPTT: keys the transmitter by the selected method; true when keyed
  // (or keying). A failing check shows its own message box.
  virtual bool ActivarPTT() = 0;
  // ActivarPTT for a start that goes on once the transmitter is keyed. For
  // Pendiente, `listo` runs once, later, from the event loop: true when the
  // transmitter is keyed, false when the request failed or PTT was released
  // meanwhile (nothing is left keyed). It never runs for the other results.
  virtual InicioPTT ActivarPTTYSeguir(std::function<void(bool)> listo) = 0;
  // DesactivarPTT: releases PTT at once and restarts the rig polls.
  virtual void DesactivarPTT() = 0;
  virtual bool PTTActivo() const = 0;  // bPTTActivo
  // PulsarCW / SoltarCW: the CW key line; PulsarCW false on failure (message shown).
  virtual bool PulsarCW() = 0;
  virtual void SoltarCW() = 0;
  virtual bool CWPorLinea() const = 0;  // frmRig.chkON: CW keyed by serial line
  // ComprobarLineasPuertos and the rig window's choices locked during a transmission.
  virtual void BloquearControles(bool mensaje) = 0;
  virtual void DesbloquearControles() = 0;
  virtual void ComprobarLineasPuertos() = 0;
  virtual void CerrarPuertosTransmision() = 0;  // PTT and CW ports, closed after each transmission
  virtual void BorrarContadorSWRAlto() = 0;     // bContadorSWRAlto := 0
  virtual bool ProteccionSWR() const = 0;       // frmRig.chkSWRProtection
};

// The CAT link (frmRig.lblStatus) and a USB SDR.
class EnlaceCAT {
 public:
  virtual ~EnlaceCAT() = default;
  virtual EstadoEnlace EstadoCAT() const = 0;
  virtual bool CATSeleccionado() const = 0;  // frmRig.optCAT
  virtual bool SDRSeleccionado() const = 0;  // frmRig.optSDR
  // CAT chosen with its link up, or a USB SDR chosen with its link up.
  virtual bool EnlaceActivo() const = 0;
  // FrecuenciaSDR(dial Hz, flag): tunes a USB SDR when one is selected.
  virtual void FrecuenciaSDR(int32_t dial_hz, uint8_t flag) = 0;
  virtual int32_t FrecuenciaHaciaTransverter(int32_t hz) const = 0;
  // The dial hook accepted a new dial frequency (typed, menu, cluster, rig):
  // what the rig commands read as the dial from now on. Sends nothing.
  virtual void DialCambiado(int32_t hz) = 0;
  virtual void SeleccionarAntena(const std::string& banda) = 0;
  virtual void EstablecerFrecuencia(int32_t hz) = 0;
  virtual void SintonizadorOn() = 0;
  virtual void SintonizadorOff() = 0;
  // The model's tune command into the tune slot (by its protocol family).
  virtual void Sintonizar() = 0;
  // The AF gain bar's value (0..255, top = loudest) as the model's AF-gain command.
  virtual void GananciaAF(int valor_barra) = 0;
  virtual void EstablecerPotencia(int valor) = 0;
  // frmRig.tmrMargenCambioPotencia runs: the hold-off after a power change.
  virtual bool PotenciaRetenida() const = 0;
  // Shutdown: the model's exit command into its slot (when it has one), the
  // PTT-off command queued (DesactivarPTTCAT), bCerrandoPrograma := 1, and
  // whether any of the four poll timers still runs.
  virtual void PonerComandoSalida() = 0;
  virtual void DesactivarPTTCAT() = 0;
  virtual void SetCerrandoPrograma() = 0;
  virtual bool SondeosActivos() const = 0;
  virtual void DetenerTemporizadores() = 0;  // polls, protocol time-outs, link watchdog
};

// What rig control tells the station.
struct FrecuenciaRig {
  int32_t hz = 0;  // the rig's dial, before the transverter offset
};
struct CambioEnlace {
  EstadoEnlace estado = EstadoEnlace::NoUsado;
  // A scan starts or the link is dropped: what the rig's readings showed
  // (the power bar, the squelch and SWR warnings) goes. A connection to the
  // saved candidate, though also searching, leaves them.
  bool lecturas_fuera = false;
};
struct AvisoSWR {
  float swr = 0;
};
// A busy answer: the main window's squelch warning shown (the rig reports its
// squelch closed, nothing is keyed, the hold-off after a transmission is
// over and the model shows the warning at all) or hidden.
struct AvisoSquelch {
  bool mostrar = false;
};
// Keying was refused (its message shown): the tune images go back to off,
// and a port refusal switches the beacon off. Keying lost under a running
// transmission (its rig's link went down) ends the transmission as its STOP
// does, before the operator is told why.
struct RechazoPTT {
  bool puerto = false;
  bool perdida = false;
};

class EventosRig {
 public:
  virtual ~EventosRig() = default;
  // The polls read a new dial frequency from the rig.
  virtual void FrecuenciaLeida(const FrecuenciaRig& f) = 0;
  // The CAT link changed state (the CAT box's colour).
  virtual void EnlaceCambiado(const CambioEnlace& c) = 0;
  // Two high SWR readings in a row while keyed.
  virtual void SWRAlto(const AvisoSWR& a) = 0;
  // Every busy answer of the rig's polls.
  virtual void SquelchLeido(const AvisoSquelch& a) = 0;
  virtual void ManipulacionRechazada(const RechazoPTT& r) = 0;
};

// The PTT methods as remote operation keeps them (bRigActual).
enum class MetodoRemoto { Ninguno = 0, CAT = 1, VOX = 2, Lineas = 3 };

class Rig : public ManipulacionRig, public EnlaceCAT {
 public:
  virtual CapacidadesRig Capacidades() const = 0;
  virtual void MostrarVentana() = 0;  // frmRig, modeless
  // The rig window's PTT method (optCAT, optVOX, optNOCAT; Ninguno for the
  // SDR or none), and that method's option clicked (optCAT_Click...).
  virtual MetodoRemoto MetodoActual() const = 0;
  virtual void ElegirMetodoPTT(MetodoRemoto m) = 0;
};

class NullRig : public Rig {
 public:
  bool ActivarPTT() override { ptt_ = true; return true; }
  // Keys at once, as a rig without a USB board does.
  InicioPTT ActivarPTTYSeguir(std::function<void(bool)>) override {
    return ActivarPTT() ? InicioPTT::Manipulado : InicioPTT::Rechazado;
  }
  void DesactivarPTT() override { ptt_ = false; }
  bool PTTActivo() const override { return ptt_; }
  bool PulsarCW() override { return true; }
  void SoltarCW() override {}
  bool CWPorLinea() const override { return false; }
  void BloquearControles(bool) override {}
  void DesbloquearControles() override {}
  void ComprobarLineasPuertos() override {}
  void CerrarPuertosTransmision() override {}
  void BorrarContadorSWRAlto() override {}
  bool ProteccionSWR() const override { return false; }

  EstadoEnlace EstadoCAT() const override { return EstadoEnlace::NoUsado; }
  bool CATSeleccionado() const override { return false; }
  bool SDRSeleccionado() const override { return false; }
  bool EnlaceActivo() const override { return false; }
  void FrecuenciaSDR(int32_t, uint8_t) override {}
  int32_t FrecuenciaHaciaTransverter(int32_t hz) const override { return hz; }
  void DialCambiado(int32_t) override {}
  void SeleccionarAntena(const std::string&) override {}
  void EstablecerFrecuencia(int32_t) override {}
  void SintonizadorOn() override {}
  void SintonizadorOff() override {}
  void Sintonizar() override {}
  void GananciaAF(int) override {}
  void EstablecerPotencia(int) override {}
  bool PotenciaRetenida() const override { return false; }
  void PonerComandoSalida() override {}
  void DesactivarPTTCAT() override {}
  void SetCerrandoPrograma() override {}
  bool SondeosActivos() const override { return false; }
  void DetenerTemporizadores() override {}

  CapacidadesRig Capacidades() const override { return {}; }
  void MostrarVentana() override {}
  MetodoRemoto MetodoActual() const override { return metodo_; }
  void ElegirMetodoPTT(MetodoRemoto m) override { metodo_ = m; }

 private:
  bool ptt_ = false;
  MetodoRemoto metodo_ = MetodoRemoto::VOX;
};

}  // namespace zirko
