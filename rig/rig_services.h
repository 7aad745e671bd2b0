// What the rest of the station asks of rig control: keying, the CW key, SDR
// tuning, the CAT link state and its command slots. Rig control implements
// it; NullRigServices stands in until a rig subsystem is attached (VOX: PTT
// always succeeds and nothing is sent).
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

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
  // ComprobarLineasPuertos and the rig window's choices locked during a transmission.
  virtual void BloquearControles(bool mensaje) = 0;
  virtual void DesbloquearControles() = 0;
  virtual void ComprobarLineasPuertos() = 0;
  // The CAT link (frmRig.lblStatus).
  virtual EstadoEnlace EstadoCAT() const = 0;
  virtual void CerrarPuertosTransmision() = 0;  // PTT and CW ports, closed after each transmission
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
