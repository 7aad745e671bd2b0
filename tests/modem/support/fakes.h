// Recording stand-ins for the modem: an output ring that plays when told and
// the modem's events, which write one journal line per call, and the modem's
// services as the station drives them, which write to a shared trace.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "modem/audio_io.h"
#include "modem/modem.h"
#include "modem/transmitter.h"
#include "modem/modem_api.h"
#include "tests/support/modem_de_prueba.h"
#include "tests/support/trace_order.h"

namespace zirko::prueba {

using Diario = std::vector<std::string>;

inline bool EsSilencio(const BloqueEstereo& b) {
  for (int16_t v : b)
    if (v != 0) return false;
  return true;
}

// The 20-buffer ring. Blocks are heard when Reproducir() is called (one
// played buffer, as the card does every 0.128 s). With `instantanea` every
// offered block is taken at once, as a file would.
class SalidaFalsa : public SalidaAudio {
 public:
  std::vector<DispositivoAudio> Dispositivos() const override { return {}; }
  uint64_t MonitorDescartados() const override { return 0; }
  explicit SalidaFalsa(Diario& d) : diario(d) {}
  int Abrir(int dispositivo) override {
    diario.push_back("Abrir " + std::to_string(dispositivo));
    if (falla_apertura) return -1;
    abierta = true;
    cola.assign(kBuffersSalida, 0);  // 20 silent buffers queued
    return dispositivo;
  }
  void Cerrar() override {
    diario.push_back("Cerrar");
    abierta = false;
    cola.clear();
  }
  bool Abierta() const override { return abierta; }
  bool EscribirBloque(const BloqueEstereo& b) override {
    ++ofrecidos;
    if (!abierta) {
      ++escritos_cerrada;
      return false;
    }
    if (!instantanea && static_cast<int>(cola.size()) >= kBuffersSalida) return false;
    const uint8_t tono = EsSilencio(b) ? 0 : 1;
    escritos.push_back(tono);
    if (tono && primer_tono.empty()) primer_tono.assign(b.begin(), b.end());
    if (tono && std::vector<int16_t>(b.begin(), b.end()) != primer_tono) ++tonos_distintos;
    if (!instantanea) cola.push_back(tono);
    return true;
  }
  void Reiniciar() override {
    diario.push_back("Reiniciar");
    cola.clear();
  }
  int BuffersPendientes() const override { return static_cast<int>(cola.size()); }
  void Monitor(const std::array<int16_t, kFramesBloque>&) override {}
  void SetAvisoBuffer(std::function<void()> a) override { aviso = std::move(a); }

  // One buffer finished playing.
  void Reproducir() {
    if (cola.empty()) return;
    oidos.push_back(cola.front());
    cola.pop_front();
    if (aviso) aviso();
  }

  Diario& diario;
  bool falla_apertura = false;
  bool instantanea = false;
  bool abierta = false;
  std::deque<uint8_t> cola;
  std::vector<uint8_t> escritos;  // key state of every block taken, in order
  std::vector<uint8_t> oidos;     // of every block played
  std::vector<int16_t> primer_tono;
  int tonos_distintos = 0;  // tone blocks that differ from the first one
  int ofrecidos = 0;
  int escritos_cerrada = 0;
  std::function<void()> aviso;
};

class VentanaModemGrabada : public NullEventosModem {
 public:
  explicit VentanaModemGrabada(Diario& d) : diario(d) {}
  void MostrarNivel(int32_t db) override { diario.push_back("MostrarNivel " + std::to_string(db)); }
  int32_t ColorIndicadorTX() const override { return color; }
  void SetColorIndicadorTX(int32_t c) override { color = c; }
  void IniciarCuentaAtras(int16_t m, int16_t s) override {
    diario.push_back("IniciarCuentaAtras " + std::to_string(m) + ":" + std::to_string(s));
  }
  void ValorProgreso(double v) override { progreso.push_back(v); }
  // "SalidaTerminada <reason> <tune>"
  void SalidaTerminada(const FinSalida& f) override {
    diario.push_back("SalidaTerminada " + std::to_string(f.motivo) + (f.tune ? " tune" : ""));
    transmitiendo_al_terminar = modem && modem->Transmitiendo();
  }

  Diario& diario;
  int32_t color = kColorRojo;  // the transmit button made it red and visible
  std::vector<double> progreso;
  const Modem* modem = nullptr;
  bool transmitiendo_al_terminar = false;
};

class ModemFalso : public NullModem {
 public:
  explicit ModemFalso(Traza& t) : t_(t) {}
  float pico = 0;
  int32_t vol_tx = 0, vol_rx = 0;
  void IniciarRecepcion() override { t_.push_back("IniciarRecepcion"); }
  void ActivarPasoRX(bool on) override { t_.push_back(on ? "ActivarPasoRX on" : "ActivarPasoRX off"); }
  void AbrirEntradaAudio() override { t_.push_back("AbrirEntradaAudio"); }
  void CerrarEntradaAudio() override { t_.push_back("CerrarEntradaAudio"); }
  void CerrarSalidaAudio() override { t_.push_back("CerrarSalidaAudio"); }
  float NivelPico() const override { return pico; }
  void BorrarNivelPico() override { pico = 0; }
  bool SilencioWaveOut() override { return false; }
  int32_t VolumenWaveOut() override { return 0; }
  void MostrarNivelTX(int32_t) override {}
  int32_t VolumenTX() const override { return vol_tx; }
  int32_t VolumenRX() const override { return vol_rx; }
  void PedirParada(uint8_t m) override { t_.push_back("PedirParada " + std::to_string(m)); }

 private:
  Traza& t_;
};

// The transmitter as the button sees it; like the real one it marks the
// modem transmitting when a start goes on.
class TransmisorFalso : public ModemFalso {
 public:
  explicit TransmisorFalso(Traza& t) : ModemFalso(t), t_(t) {}
  Modem* modem = nullptr;
  uint8_t tune = 0;
  uint8_t motivo = 0;
  bool lanza = false;  // IniciarTransmision throws
  bool rechaza = false;  // the transmitter refuses the start
  uint8_t ModoTune() const override { return tune; }
  void SetModoTune(uint8_t m) override { tune = m; }
  bool IniciarTransmision() override {
    t_.push_back("IniciarTransmision");
    if (lanza) throw std::runtime_error("Output device lost");
    return Empezar();
  }
  bool IniciarTonoTest() override {
    t_.push_back("IniciarTonoTest");
    return Empezar();
  }
  void CancelarTransmision() override {
    t_.push_back("CancelarTransmision");
    if (modem) ModemDePrueba::Transmitiendo(*modem, false);
  }
  void PrepararMixer() override { t_.push_back("PrepararMixer"); }
  void RestaurarMixer() override { t_.push_back("RestaurarMixer"); }
  void FijarNivelRX(int n) override { t_.push_back("FijarNivelRX " + std::to_string(n)); }
  void PedirParada(uint8_t m) override {
    motivo = m;
    ModemFalso::PedirParada(m);
  }

 private:
  bool Empezar() {
    if (modem) ModemDePrueba::Transmitiendo(*modem, !rechaza);
    return !rechaza;
  }
  Traza& t_;
};

}  // namespace zirko::prueba
