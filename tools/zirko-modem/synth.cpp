/*
 * Turns a callsign's code into keyed audio and runs audio through a receive chain in memory. The
 * Sintetizador constructor settles sub-mode, chips, length, tone and noise level; Siguiente then
 * makes one block per call, carrying the block count, phase and random state forward.
 * RecepcionPrueba offers each block to one receive step and collects the decodes reported back to
 * it.
 */
#include "tools/zirko-modem/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace zirko::prueba {

double TonoPorDefecto(const EleccionModo& e, int32_t dial) {
  const TipoModo& m = e.modo;
  const double ancho = m.sngFrecuenciaMuestreo / m.iLongitudFFT;
  const double centro = (m.iPrimerBinCentral + m.iUltimoBinCentral) / 2.0;
  double f = m.sngFrecuenciaInferior + centro * ancho;
  if (m.sngFrecuenciaMuestreo < 100) f += 8000.0;  // the 1-10 kHz band
  (void)dial;
  // Rounds to the nearest multiple of 7.8125 Hz: 1003 Hz is 128.4 steps, so it becomes 1000 Hz.
  return std::round(f / 7.8125) * 7.8125;
}

Sintetizador::Sintetizador(const OpcionesSintesis& o) : o_(o), rng_(o.semilla) {
  eleccion_ = ElegirModo(o.dial, !o.largo);
  bloques_chip_ = eleccion_.modo.iBloquesSimbolo;
  if (!o.solo_ruido) {
    code_ = ComponerCodigo(o.indicativo);
    // Both early returns leave chips_ and total_ at 0, so Valido is false and Siguiente yields
    // nothing.
    if (!code_.ok) {
      error_ = code_.lblCodigo;
      return;
    }
    if ((code_.chips == kChipsCB) != (eleccion_.variante.bVarianteCodigo == 2)) {
      error_ = "the callsign's code does not fit the dial's code variant";
      return;
    }
    chips_ = code_.chips;
  }
  tono_ = o.tono_hz > 0 ? o.tono_hz : TonoPorDefecto(eleccion_, o.dial);
  const double seg_bloque = static_cast<double>(kFramesBloque) / kFrecuenciaAudio;
  // Times are rounded up to whole blocks: 3 s at 0.128 s a block gives 24.
  entrada_ = static_cast<int64_t>(std::ceil(o.entrada_s / seg_bloque));
  const int64_t cola =
      std::max<int64_t>(static_cast<int64_t>(std::ceil(o.cola_s / seg_bloque)), 6LL * bloques_chip_);
  total_ = entrada_ + static_cast<int64_t>(chips_) * bloques_chip_ + cola;
  if (o.snr_db) {
    // With a deviation of 3000 and 0 dB the amplitude comes to about 1369.
    sigma_ = o.sigma_ruido;
    // (A^2 / 2) / (sigma^2 * 2500 / 24000) = 10^(snr / 10)
    amp_ = std::sqrt(2.0 * sigma_ * sigma_ * (2500.0 / 24000.0) * std::pow(10.0, *o.snr_db / 10.0));
  } else {
    amp_ = o.amplitud;
  }
  // Overrides both branches above, so noise alone needs no SNR.
  if (o.solo_ruido) {
    amp_ = 0;
    sigma_ = o.sigma_ruido;
  }
}

bool Sintetizador::Siguiente(BloqueEstereo& b) {
  if (actual_ >= total_) return false;
  const int64_t rel = actual_ - entrada_;
  int chip = 0;  // 1..chips_ while the code runs
  // Chips count from 1: with 4 blocks a chip, blocks 0 to 3 are chip 1 and block 4 starts chip 2.
  if (rel >= 0 && rel < static_cast<int64_t>(chips_) * bloques_chip_) chip = static_cast<int>(rel / bloques_chip_) + 1;
  const bool tono = chip > 0 && code_.bChips[static_cast<size_t>(chip)] != 0;
  double f = tono_;
  if (o_.chip_deriva > 0 && chip >= o_.chip_deriva) f += o_.deriva_hz;
  const double paso = 2.0 * M_PI * f / kFrecuenciaAudio;
  for (size_t k = 0; k < kFramesBloque; ++k) {
    double v = 0;
    if (tono) v = amp_ * std::cos(fase_);
    // The phase also advances through silence, so the tone resumes as if it had never stopped.
    fase_ += paso;
    if (fase_ > 2.0 * M_PI) fase_ -= 2.0 * M_PI;
    if (sigma_ > 0) v += sigma_ * normal_(rng_);
    // Keeps the sum of tone and noise within what int16_t holds.
    v = std::clamp(v, -32767.0, 32767.0);
    const auto s = static_cast<int16_t>(RedondearPar(v));
    b[2 * k] = s;
    b[2 * k + 1] = s;
  }
  ++actual_;
  return true;
}

RecepcionPrueba::RecepcionPrueba(int32_t dial, bool largo)
    : rx(modem, reloj, cajas), entrada([this](BloqueEstereo& b) {
        if (!pendiente_) return false;
        b = *pendiente_;
        pendiente_ = nullptr;
        return true;
      }) {
  ventana.corto = !largo;
  modem.SetWindow(&ventana);
  modem.ConfigurarModo(dial);
  rx.SetEntrada(&entrada);
  rx.SetInforme(this);
}

// entrada is declared after rx and so destroyed first; rx must let go of it before that.
RecepcionPrueba::~RecepcionPrueba() { rx.SetEntrada(nullptr); }

void RecepcionPrueba::Bloque(const BloqueEstereo& b) {
  // Borrowed for this step only, then cleared even if the step did not read it.
  pendiente_ = &b;
  rx.CicloRX();
  pendiente_ = nullptr;
  ++bloques;
}

void RecepcionPrueba::Alimentar(Sintetizador& s) {
  BloqueEstereo b;
  while (s.Siguiente(b)) Bloque(b);
}

void RecepcionPrueba::InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) {
  Decodificado r;
  // bloques grows only after the step, so the 1 adds the block in progress.
  r.t = static_cast<double>(bloques + 1) * kFramesBloque / kFrecuenciaAudio;
  r.bin = bin;
  r.snr = d.sngSNR;
  r.calidad = d.sngCalidad;
  r.desvio_bin = d.iDesvioBin;
  r.indicativo = d.sIndicativo;
  decodificados.push_back(r);
  modem.ForgetDecoded(modo, bin);
}

}  // namespace zirko::prueba
