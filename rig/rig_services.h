// What the rest of the station asks of rig control: keying, the CW key, SDR
// tuning, the CAT link state and its command slots. Rig control implements
// it; NullRigServices stands in until a rig subsystem is attached (VOX: PTT
// always succeeds and nothing is sent).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zirko {

// A serial port that cannot be opened or driven (keying by RTS/DTR, CAT).
class ErrorPuerto : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class EstadoEnlace { NoUsado, Buscando, Activo, Perdido };  // dark green, yellow, green, red

class RigServices {
 public:
  virtual ~RigServices() = default;
  // ActivarPTT: keys the transmitter by the selected method; true when keyed.
  // A failing check shows its own message box.
  virtual bool ActivarPTT() = 0;
  // DesactivarPTT: releases PTT at once and restarts the rig polls.
  virtual void DesactivarPTT() = 0;
  virtual bool PTTActivo() const = 0;  // bPTTActivo
  // PulsarCW / SoltarCW: the CW key line; PulsarCW false on failure (message shown).
  virtual bool PulsarCW() = 0;
  virtual void SoltarCW() = 0;
  // FrecuenciaSDR(dial Hz, flag): tunes a USB SDR when one is selected.
  virtual void FrecuenciaSDR(int32_t dial_hz, uint8_t flag) = 0;
  virtual bool SDRSeleccionado() const = 0;  // frmRig.optSDR
  virtual bool CWPorLinea() const { return false; }  // frmRig.chkON: CW keyed by serial line
  // CAT chosen with its link up, or a USB SDR chosen with its link up.
  virtual bool EnlaceActivo() const { return false; }
  virtual void BorrarContadorSWRAlto() {}  // bContadorSWRAlto := 0
  // ComprobarLineasPuertos and the rig window's choices locked during a transmission.
  virtual void BloquearControles(bool mensaje) = 0;
  virtual void DesbloquearControles() = 0;
  virtual void ComprobarLineasPuertos() = 0;
  // The CAT link (frmRig.lblStatus).
  virtual EstadoEnlace EstadoCAT() const = 0;
  virtual void CerrarPuertosTransmision() = 0;  // PTT and CW ports, closed after each transmission
  // Shutdown: the model's exit command into its slot (when it has one), the
  // PTT-off command queued (DesactivarPTTCAT), bCerrandoPrograma := 1, and
  // whether any of the four poll timers still runs.
  virtual void PonerComandoSalida() {}
  virtual void DesactivarPTTCAT() {}
  virtual void SetCerrandoPrograma() {}
  virtual bool SondeosActivos() const { return false; }
  virtual void DetenerTemporizadores() {}  // polls, protocol time-outs, link watchdog
  virtual bool ProteccionSWR() const { return false; }  // frmRig.chkSWRProtection
  // The dial and the controls of the main window.
  virtual bool CATSeleccionado() const { return false; }  // frmRig.optCAT
  virtual bool TieneAntenas() const { return false; }     // the chosen model's first antenna code is set
  virtual int32_t FrecuenciaHaciaTransverter(int32_t hz) const { return hz; }
  virtual void SeleccionarAntena(const std::string& /*banda*/) {}
  virtual void EstablecerFrecuencia(int32_t /*hz*/) {}
  virtual void SintonizadorOn() {}
  virtual void SintonizadorOff() {}
  virtual int Protocolo() const { return 0; }  // the chosen model's protocol family (1 CI-V)
  virtual void ComandoSintonizarTexto() {}      // the model's tune command into the tune slot
  virtual void ComandoSintonizarIcom() {}
  virtual int ModeloSeleccionado() const { return 0; }  // bEmisoraSeleccionada, 0 none
  virtual bool PotenciaEnPorcentaje() const { return false; }  // the model's power-unit flag = 1
  virtual std::string LetraGananciaAF() const { return {}; }  // the model's AF-gain command letter
  virtual void PonerComandoCAT(int /*ranura*/, const std::string& /*comando*/) {}  // sComandosCAT(ranura)
  virtual bool SDRDeTransmision() const { return false; }  // bTiposSDR(cboTipoSDR.ListIndex) = 2
  virtual void EstablecerPotencia(int /*valor*/) {}
  // frmRig.tmrMargenCambioPotencia runs: the hold-off after a power change.
  virtual bool PotenciaRetenida() const { return false; }
  virtual void MostrarVentana() {}  // frmRig, modeless
};

class NullRigServices : public RigServices {
 public:
  bool ActivarPTT() override { ptt_ = true; return true; }
  void DesactivarPTT() override { ptt_ = false; }
  bool PTTActivo() const override { return ptt_; }
  bool PulsarCW() override { return true; }
  void SoltarCW() override {}
  void FrecuenciaSDR(int32_t, uint8_t) override {}
  bool SDRSeleccionado() const override { return false; }
  void BloquearControles(bool) override {}
  void DesbloquearControles() override {}
  void ComprobarLineasPuertos() override {}
  EstadoEnlace EstadoCAT() const override { return EstadoEnlace::NoUsado; }
  void CerrarPuertosTransmision() override {}

 private:
  bool ptt_ = false;
};

}  // namespace zirko
