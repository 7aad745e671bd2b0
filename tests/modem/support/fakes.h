// Recording stand-ins for the transmission's neighbours: an output ring that
// plays when told, and the station's events and the rig's key line, which
// write one journal line per call.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "modem/audio_io.h"
#include "modem/modem.h"
#include "modem/transmitter.h"
#include "modem/modem_api.h"
#include "platform/timer.h"
#include "rig/rig.h"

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

class VentanaGrabadora : public NullEventosModem {
 public:
  explicit VentanaGrabadora(Diario& d) : diario(d) {}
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

class RigGrabador : public NullRig {
 public:
  explicit RigGrabador(Diario& d) : diario(d) {}
  bool ActivarPTT() override { return true; }
  void DesactivarPTT() override { diario.push_back("DesactivarPTT"); }
  bool PTTActivo() const override { return false; }
  bool PulsarCW() override {
    ++pulsaciones;
    diario.push_back("PulsarCW");
    if (bloques) pulsar_en.push_back(bloques());
    return pulsaciones != falla_pulsacion;
  }
  void SoltarCW() override {
    diario.push_back("SoltarCW");
    if (bloques) soltar_en.push_back(bloques());
  }
  void FrecuenciaSDR(int32_t hz, uint8_t flag) override {
    diario.push_back("FrecuenciaSDR " + std::to_string(hz) + " " + std::to_string(flag));
  }
  bool SDRSeleccionado() const override { return sdr; }
  void BloquearControles(bool) override {}
  void DesbloquearControles() override { diario.push_back("DesbloquearControles"); }
  void ComprobarLineasPuertos() override { diario.push_back("ComprobarLineasPuertos"); }
  EstadoEnlace EstadoCAT() const override { return EstadoEnlace::NoUsado; }
  void CerrarPuertosTransmision() override { diario.push_back("CerrarPuertosTransmision"); }
  bool CWPorLinea() const override { return cw_linea; }
  bool EnlaceActivo() const override { return enlace; }
  void BorrarContadorSWRAlto() override { diario.push_back("BorrarContadorSWRAlto"); }

  Diario& diario;
  bool sdr = false, cw_linea = false, enlace = false;
  int pulsaciones = 0;
  int falla_pulsacion = 0;  // this press (1 = the first) fails; 0 never
  std::function<int()> bloques;  // blocks taken by the ring so far
  std::vector<int> pulsar_en, soltar_en;
};

// A station around one transmitter: a configured modem, the fake ring and
// every recording neighbour, on a fake clock.
struct Estacion {
  explicit Estacion(int32_t dial, bool corto = true, const std::string& indicativo = "EA4ABC")
      : salida(diario), ventana(diario), rig(diario), tx(modem, salida, reloj) {
    datos.indicativo = indicativo;
    datos.locator = "IN80DK";
    ventana_modem.corto = corto;
    modem.SetWindow(&ventana_modem);
    modem.SetFuenteIndicativo([this] { return datos.indicativo; });
    if (dial != 0) modem.ConfigurarModo(dial);
    tx.SetRig(&rig);
    tx.SetEventos(&ventana);
    ventana.modem = &modem;
    tx.SetAzar([this] { return azar; });
    rig.bloques = [this] { return static_cast<int>(salida.escritos.size()); };
  }

  // Real time: every 128 ms the card plays one buffer.
  void Correr(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 128) {
      reloj.Avanzar(128);
      salida.Reproducir();
    }
  }
  // Until the station is back to receive (or the limit).
  void CorrerHastaRecepcion(int64_t limite_ms = 24LL * 3600 * 1000) {
    for (int64_t t = 0; t < limite_ms && modem.Transmitiendo(); t += 128) {
      reloj.Avanzar(128);
      salida.Reproducir();
    }
  }
  // The journal from the given line on.
  Diario Desde(size_t i) const { return Diario(diario.begin() + static_cast<long>(i), diario.end()); }

  Diario diario;
  FakeClock reloj;
  NullModemWindow ventana_modem;
  Modem modem;
  SalidaFalsa salida;
  VentanaGrabadora ventana;
  RigGrabador rig;
  DatosOperador& datos = ventana.datos;
  float azar = 0.5f;
  Transmisor tx;
};

}  // namespace zirko::prueba
