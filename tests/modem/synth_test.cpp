// The test signal's SNR convention, measured from the samples alone: the
// keyed tone's power over the noise power in 2500 Hz, the noise white over
// 0-24 kHz.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "tools/zirko-modem/synth.h"

namespace zirko::prueba {
namespace {

// DFT of one channel of a block at frequency f (Hz).
std::complex<double> Componente(const std::vector<double>& x, double f) {
  std::complex<double> s = 0;
  const double w = 2 * M_PI * f / kFrecuenciaAudio;
  for (size_t n = 0; n < x.size(); ++n) s += x[n] * std::polar(1.0, -w * static_cast<double>(n));
  return s;
}

TEST(Synthesizer, SnrIsKeyedTonePowerOverNoiseIn2500Hz) {
  for (double snr : {-5.0, -10.0}) {
    OpcionesSintesis o;
    o.indicativo = "EA4XYZ";
    o.dial = 144180000;
    o.snr_db = snr;
    o.semilla = 9;
    Sintetizador s(o);
    const double tono = TonoPorDefecto(ElegirModo(o.dial, true), o.dial);
    BloqueEstereo b;
    std::vector<double> x(kFramesBloque);
    double ruido = 0, banda = 0, tono_pot = 0;
    int bloques_ruido = 0, bloques_tono = 0;
    for (int k = 0; s.Siguiente(b); ++k) {
      for (size_t i = 0; i < kFramesBloque; ++i) x[i] = b[2 * i];
      if (k < 20) {
        // Lead-in: noise alone. Its power, and the part of it in 0-2500 Hz
        // (bins of 7.8125 Hz, both sides of the spectrum).
        double p = 0;
        for (double v : x) p += v * v;
        ruido += p / kFramesBloque;
        double pb = 0;
        for (int j = 0; j * 7.8125 < 2500; j += 4) pb += std::norm(Componente(x, j * 7.8125));
        banda += 4 * 2 * pb / (static_cast<double>(kFramesBloque) * kFramesBloque);
        ++bloques_ruido;
        continue;
      }
      // A keyed chip stands far out of the noise in its 7.8 Hz bin.
      const double a = 2 * std::abs(Componente(x, tono)) / kFramesBloque;
      if (a * a / 2 > 0.3 * std::pow(10, snr / 10) * 3000 * 3000 * 2500 / 24000) {
        tono_pot += a * a / 2;
        ++bloques_tono;
      }
    }
    ruido /= bloques_ruido;
    banda /= bloques_ruido;
    // Less the noise's share of the tone's bin: E |X|^2 = N sigma^2.
    tono_pot = tono_pot / bloques_tono - 2 * ruido / kFramesBloque;
    EXPECT_GT(bloques_tono, 50);
    EXPECT_NEAR(10 * std::log10(banda / ruido), 10 * std::log10(2500.0 / 24000.0), 0.3) << snr;
    EXPECT_NEAR(10 * std::log10(tono_pot / (ruido * 2500.0 / 24000.0)), snr, 0.3) << snr;
  }
}

}  // namespace
}  // namespace zirko::prueba
