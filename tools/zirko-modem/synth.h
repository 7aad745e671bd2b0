// A test signal built directly from the chips of a callsign's code: one
// 0.128 s block of a tone or of silence per chip, repeated for the symbol
// length, between a lead-in and a tail of silence, plus white Gaussian noise
// when an SNR is asked for. SNR: the keyed tone's power over the noise power
// in 2500 Hz, the noise spreading over 0-24 kHz. Shared by the tests, the
// zirko-modem harness and the benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include <vector>

#include "modem/audio_io.h"
#include "modem/code.h"
#include "modem/decoder_output.h"
#include "modem/modem.h"
#include "modem/receiver.h"
#include "modem/submodes.h"
#include "platform/message_box.h"
#include "platform/timer.h"

namespace zirko::prueba {

struct OpcionesSintesis {
  std::string indicativo;
  int32_t dial = 14065000;
  bool largo = false;                 // the Long sub-mode of the dial's pair
  std::optional<double> snr_db;       // noise only when set
  uint32_t semilla = 1;
  double tono_hz = 0;                 // 0: the centre of the band's central part
  double entrada_s = 3.0;             // silence before the code
  double cola_s = 3.0;                // silence after it (at least 6 chips)
  double deriva_hz = 0;               // the tone moves by this much ...
  int chip_deriva = 0;                // ... from this chip on (0: never)
  double amplitud = 8000;             // tone amplitude without noise
  double sigma_ruido = 3000;          // noise deviation when snr_db is set
  bool solo_ruido = false;            // no tone at all
};

// A dial and switch position for each sub-mode.
struct CasoModo {
  const char* nombre;
  int32_t dial;
  bool largo;
};
inline constexpr CasoModo kCasosModo[] = {
    {"Zk05", 144180000, false}, {"Zk1", 144180000, true}, {"Zk2", 14065000, false}, {"Zk4", 14065000, true},
    {"Zk8", 1836000, true},     {"Zk32", 136000, true},   {"Zk4H", 8000, false},
};

// The audio tone of the centre of the sub-mode's central part, a multiple of
// 7.8125 Hz (the 1-10 kHz band lies 8 kHz higher at the input).
double TonoPorDefecto(const EleccionModo& e, int32_t dial);

class Sintetizador {
 public:
  explicit Sintetizador(const OpcionesSintesis& o);

  bool Valido() const { return chips_ > 0 || o_.solo_ruido; }
  const std::string& Error() const { return error_; }
  const EleccionModo& Modo() const { return eleccion_; }
  double TonoHz() const { return tono_; }
  double Amplitud() const { return amp_; }
  int64_t BloquesTotales() const { return total_; }
  int64_t BloquesEntrada() const { return entrada_; }   // blocks before the first chip
  int64_t BloquesCodigo() const { return static_cast<int64_t>(chips_) * bloques_chip_; }
  // Next block (both channels the same); false after the last.
  bool Siguiente(BloqueEstereo& b);

 private:
  OpcionesSintesis o_;
  EleccionModo eleccion_;
  Composicion code_;
  std::string error_;
  int chips_ = 0;
  int bloques_chip_ = 1;
  int64_t entrada_ = 0, total_ = 0, actual_ = 0;
  double tono_ = 0, amp_ = 0, sigma_ = 0, fase_ = 0;
  std::mt19937_64 rng_;
  std::normal_distribution<double> normal_{0.0, 1.0};
};

// An input ring fed from a synthesizer (or any block source) without
// real-time pacing: every read finds the next block ready.
class EntradaSintetica : public EntradaAudio {
 public:
  std::vector<DispositivoAudio> Dispositivos() const override { return {}; }
  explicit EntradaSintetica(std::function<bool(BloqueEstereo&)> fuente) : fuente_(std::move(fuente)) {}
  int Abrir(int) override {
    abierta_ = true;
    return 0;
  }
  void Cerrar() override { abierta_ = false; }
  bool Abierta() const override { return abierta_; }
  bool LeerBloque(BloqueEstereo& destino) override {
    if (!abierta_ || !fuente_(destino)) return false;
    ++leidos_;
    return true;
  }
  bool BloqueEsperando() const override { return abierta_ && (!esperando || esperando()); }
  uint64_t BloquesPerdidos() const override { return 0; }
  void SetAvisoBloque(std::function<void()> aviso) override { aviso_ = std::move(aviso); }
  bool AvisoEnEventoPropio() const override { return aviso_propio; }
  void Avisar() {
    if (aviso_) aviso_();
  }
  int64_t Leidos() const { return leidos_; }
  bool aviso_propio = false;  // the notice comes as a device thread's hand-off
  std::function<bool()> esperando;  // whether a block waits; unset: one may

 private:
  std::function<bool(BloqueEstereo&)> fuente_;
  std::function<void()> aviso_;
  bool abierta_ = true;
  int64_t leidos_ = 0;
};

// One decode as the harness prints it.
struct Decodificado {
  double t = 0;  // seconds into the input when reported
  int bin = 0;
  float snr = 0;
  float calidad = 0;
  int desvio_bin = 0;
  std::string indicativo;
};

// The real receive chain on a dial, fed block by block from memory, with a
// report that records every decode (and clears the decoder's tables around
// it, as the station's report does last).
class RecepcionPrueba : public InformeDecodificacion {
 public:
  bool InformePendiente() const override { return false; }
  RecepcionPrueba(int32_t dial, bool largo);
  ~RecepcionPrueba() override;

  // One recorded block through one receive step.
  void Bloque(const BloqueEstereo& b);
  // Every block of a synthesizer.
  void Alimentar(Sintetizador& s);

  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override;

  Modem modem;
  NullModemWindow ventana;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  Receptor rx;
  EntradaSintetica entrada;
  std::vector<Decodificado> decodificados;
  int64_t bloques = 0;

 private:
  const BloqueEstereo* pendiente_ = nullptr;
};

}  // namespace zirko::prueba
