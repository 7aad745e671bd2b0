// The decimation chain: the 48 kHz receive block down to the 8 kHz stream
// (waterfall, level meter), the shift of the sub-mode's band to 0 Hz and the
// slow complex streams at 1 kHz, 500 Hz and 62.5 Hz that feed the analysis
// ring. For a USB SDR the input is I and Q, corrected, shifted and
// demodulated to one sideband before the 8 kHz stream goes on.
//
// Every stage computes its convolution only on the calls that want an output;
// nothing here allocates after construction.
#pragma once

#include <array>
#include <cstdint>

#include "modem/analysis_tables.h"
#include "modem/audio_io.h"
#include "modem/submodes.h"
#include "radio/iq_settings.h"

namespace zirko {

class Modem;
class Waterfall;

// One pair of the receive block: the mono sample (or I), and Q for an SDR.
struct ParRX {
  int16_t primero = 0;
  int16_t segundo = 0;
};
using BloqueRecepcion = std::array<ParRX, kFramesBloque>;

// The dot product of a stage: coefficient 0 meets x[0] (the oldest sample).
float ProductoFIR(const float* coef, const float* x, int n);

// A FIR ring of N samples (real or complex) with its write position. The
// ring is kept twice over so that the oldest-to-newest run is contiguous.
template <int N>
class AnilloFIR {
 public:
  void Guardar(float v) {
    datos_[p_] = v;
    datos_[p_ + N] = v;
    if (++p_ == N) p_ = 0;
  }
  // After Guardar: oldest first.
  const float* Orden() const { return &datos_[p_]; }
  float Filtrar(const std::array<float, N>& coef) const { return ProductoFIR(coef.data(), Orden(), N); }
  // The ring as if the N samples from x (oldest first) had just been stored.
  void Cargar(const float* x) {
    for (int k = 0; k < N; ++k) datos_[k] = datos_[k + N] = x[k];
    p_ = 0;
  }

 private:
  std::array<float, 2 * N> datos_{};
  int p_ = 0;
};

// A complex low-pass stage of the chain (stages 1 to 6).
template <int N>
class EtapaFIR {
 public:
  explicit EtapaFIR(const std::array<float, N>& coef) : coef_(coef) {}
  TipoComplejo Filtrar(TipoComplejo x, bool salida) {
    re_.Guardar(x.Re);
    im_.Guardar(x.Im);
    if (!salida) return {};
    return {re_.Filtrar(coef_), im_.Filtrar(coef_)};
  }
  AnilloFIR<N>& Re() { return re_; }
  AnilloFIR<N>& Im() { return im_; }

 private:
  const std::array<float, N>& coef_;
  AnilloFIR<N> re_, im_;
};

class CadenaDecimacion {
 public:
  explicit CadenaDecimacion(Modem& modem);

  void SetAjustesSDR(const AjustesSDR& a) { sdr_ = a; }
  const AjustesSDR& Ajustes() const { return sdr_; }
  // The waterfall that gets every 8 kHz sample (none: nothing drawn).
  void SetWaterfall(Waterfall* w) { waterfall_ = w; }
  // frmPrincipal.imgONWaterFall visible
  void SetWaterfallVisible(bool v) { waterfall_visible_ = v; }

  // The restart flag only sets iPosicionBloque to 1; otherwise the next
  // 768 pairs of the block go through the chain.
  void ProcesarSubbloque(const BloqueRecepcion& bloque, bool reinicio);

  // The SDR monitor's audio filter and the Hilbert demodulator at 8 kHz.
  float FiltroEtapa7(float x);
  float FiltroHilbert(TipoComplejo x);
  // canal 1: baseband shift at 8 kHz; 2: the 1-10 kHz band at 48 kHz.
  TipoComplejo DesplazarFrecuencia(TipoComplejo x, float f, float fs, int canal);
  TipoComplejo ProcesarIQ(ParRX par, float f, float fs);
  void GuardarMuestra(TipoModo& modo, TipoComplejo x);

  int iPosicionBloque = 1;
  float sngNivelPico = 0;  // the level meter reads and clears it
  std::array<int16_t, kFramesBloque + 1> iAudioSDR{};  // SDR monitor ring, 1..6144
  int iPosicionMonitor = 0;

 private:
  static constexpr int kSubbloque = kFramesBloque / 8;  // 768 pairs at 48 kHz
  static constexpr int kSalidas1 = kSubbloque / 6;     // 128 samples at 8 kHz
  TipoComplejo Muestra8k(TipoComplejo s);
  // Stage 1 over the next sub-block: its input from the block (through the
  // SDR correction or the -8 kHz shift), filtered from one contiguous run
  // of the ring's history and the new samples, into salida1_.
  void Etapa1Subbloque(const BloqueRecepcion& bloque, bool sdr, bool banda_baja);
  // The -8 kHz shift of the 1-10 kHz band at 48 kHz (mixer channel 2).
  TipoComplejo Desplazar8k(TipoComplejo x);

  Modem& modem_;
  AjustesSDR sdr_;
  Waterfall* waterfall_ = nullptr;
  bool waterfall_visible_ = true;

  // Real stage-1 input (the usual case) keeps its own ring.
  AnilloFIR<31> e1_real_;
  EtapaFIR<31> e1_;
  EtapaFIR<31> e2_;
  EtapaFIR<15> e3_;
  EtapaFIR<15> e4_;
  EtapaFIR<31> e5_;
  EtapaFIR<15> e6_;
  AnilloFIR<31> e7_;
  AnilloFIR<101> hilbert_im_;
  AnilloFIR<101> hilbert_re_;

  std::array<float, 3> fase_{};  // mixer channels 1 and 2
  int ciclo8k_ = -1;             // channel 2's place in its repeating phases (-1: not there yet)
  // Stage 1's history (30 samples) followed by the sub-block's 768.
  std::array<float, 30 + kSubbloque> lineal_re_{}, lineal_im_{};
  std::array<TipoComplejo, kSalidas1> salida1_{};
  float fase_sdr_ = 0;
  std::array<ParRX, 5> retardo_{};  // SDR delay line, newest last
};

}  // namespace zirko
