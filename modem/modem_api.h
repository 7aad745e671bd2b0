// The sound-card modem as the rest of the station sees it: the receive
// step and the sound devices, the transmitter and the mixer (`ServiciosModem`,
// the commands), and what a transmission raises back to the station
// (`EventosModem`: the window during a transmission and at its end, the
// operator's data). `NullModem` and `NullEventosModem` stand in where one side
// is not attached (tests, the encode harness).
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

inline constexpr int32_t kColorRojo = 255;          // &HFF
inline constexpr int32_t kColorBlanco = 0xFFFFFF;   // &HFFFFFF

// The operator's station data as a transmission uses them.
struct DatosOperador {
  std::string indicativo;  // txtCallsign
  std::string locator;     // txtLocator
  bool cw_id = false;      // chkCWID = 1
  bool cw_locator = false; // chkCWLocator = 1
};

// How a transmission's output ended: bMotivoParadaTX when the end began
// (1 complete, 2 stop requested, 3 SWR protection) and whether it was the
// tune tone.
struct FinSalida {
  uint8_t motivo = 0;
  bool tune = false;
};

// The modem's steps that the station's timers and start run.
class ServiciosModem {
 public:
  virtual ~ServiciosModem() = default;
  virtual void AbrirEntradaAudio() = 0;
  virtual void CerrarEntradaAudio() = 0;
  virtual void CerrarSalidaAudio() = 0;
  virtual float NivelPico() const = 0;     // sngNivelPico
  virtual void BorrarNivelPico() = 0;
  virtual bool SilencioWaveOut() = 0;      // LeerSilencioWaveOut(0)
  virtual int32_t VolumenWaveOut() = 0;    // LeerVolumenWaveOut(0)
  virtual void MostrarNivelTX(int32_t v) = 0;
  virtual int32_t VolumenTX() const = 0;   // lVolumenTX
  virtual int32_t VolumenRX() const = 0;   // lVolumenRX
  // bMotivoParadaTX := motivo (2 stop requested, 3 SWR protection).
  virtual void PedirParada(uint8_t motivo) = 0;
  // The receive chain runs its step on timers of its own: starting reception
  // (the first step a second later) and switching the step (tmrRX).
  virtual void IniciarRecepcion() = 0;
  virtual void ActivarPasoRX(bool on) = 0;
  // The transmitter: bModoTune, the start of a message or of the tune tone
  // (false when it could not start: nothing is sent and the station returns
  // to receive), a start cancelled by the station (steps stopped, output
  // closed, no end reported), and the mixer before and after.
  virtual uint8_t ModoTune() const = 0;
  virtual void SetModoTune(uint8_t modo) = 0;
  virtual bool IniciarTransmision() = 0;
  virtual bool IniciarTonoTest() = 0;
  virtual void CancelarTransmision() = 0;
  virtual void PrepararMixer() = 0;             // PrepararMixer(0)
  virtual void RestaurarMixer() = 0;
  virtual void FijarNivelRX(int nivel) = 0;
  virtual void QuitarSilencioWaveOut() = 0;
};

class NullModem : public ServiciosModem {
 public:
  void AbrirEntradaAudio() override {}
  void CerrarEntradaAudio() override {}
  void CerrarSalidaAudio() override {}
  float NivelPico() const override { return 0; }
  void BorrarNivelPico() override {}
  bool SilencioWaveOut() override { return false; }
  int32_t VolumenWaveOut() override { return 0; }
  void MostrarNivelTX(int32_t) override {}
  int32_t VolumenTX() const override { return 0; }
  int32_t VolumenRX() const override { return 0; }
  void PedirParada(uint8_t) override {}
  void IniciarRecepcion() override {}
  void ActivarPasoRX(bool) override {}
  uint8_t ModoTune() const override { return 0; }
  void SetModoTune(uint8_t) override {}
  bool IniciarTransmision() override { return false; }
  bool IniciarTonoTest() override { return false; }
  void CancelarTransmision() override {}
  void PrepararMixer() override {}
  void RestaurarMixer() override {}
  void FijarNivelRX(int) override {}
  void QuitarSilencioWaveOut() override {}
};


// What a transmission raises back to the station: the window while it runs,
// the operator's data it sends, and, once per transmission that started, that
// its output has played out and closed (`SalidaTerminada`), after which the
// station returns to receive.
class EventosModem {
 public:
  virtual ~EventosModem() = default;
  virtual void MostrarNivel(int32_t db) = 0;            // the level display
  // Back colour of txtTransmitting: red while the key is down, white while up.
  virtual int32_t ColorIndicadorTX() const = 0;
  virtual void SetColorIndicadorTX(int32_t color) = 0;
  // iCuentaAtrasMin/Seg loaded, lblCuentaAtras shows them "00:00"-style and
  // becomes visible, tmrCuentaAtras on.
  virtual void IniciarCuentaAtras(int16_t minutos, int16_t segundos) = 0;
  virtual void ValorProgreso(double valor) = 0;          // ProgressBar value
  // The operator's station data (frmDatosEstacion) as they stand.
  virtual DatosOperador DatosEstacion() const = 0;
  virtual void SalidaTerminada(const FinSalida& fin) = 0;
};

class NullEventosModem : public EventosModem {
 public:
  void MostrarNivel(int32_t) override {}
  int32_t ColorIndicadorTX() const override { return color_; }
  void SetColorIndicadorTX(int32_t c) override { color_ = c; }
  void IniciarCuentaAtras(int16_t, int16_t) override {}
  void ValorProgreso(double) override {}
  DatosOperador DatosEstacion() const override { return datos; }
  void SalidaTerminada(const FinSalida&) override {}
  DatosOperador datos;

 private:
  int32_t color_ = kColorRojo;
};

}  // namespace zirko
