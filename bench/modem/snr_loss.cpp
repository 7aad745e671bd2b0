// Signal-to-noise loss of the receive chain: a steady tone plus white noise
// (SNR in 2500 Hz, noise over 0-24 kHz) goes through the real receive chain;
// from the normalised levels of the spectra it prints, per sub-mode, the
// per-bin SNR measured at the spectrum against the ideal one for a symbol of
// iLongitudFFT / 2 samples at sngFrecuenciaMuestreo (SNR x 2500 Hz x the
// symbol length), and the SNR the decoder would state for the tone
// (20 log10 of its mean normalised level + sngCorreccionSNR). A tone between
// two bins loses up to 0.9 dB in its bin (the transform spans twice the
// symbol); the fractional bin is printed.
//
//   modem_snr_loss [--snr DB] [--seconds S]
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "bench/modem/args.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/synth.h"

namespace {

using namespace zirko;
using bench::Arg;

}  // namespace

int main(int argc, char** argv) {
  const double snr = Val(Arg(argc, argv, "--snr", "-10"));
  const double segundos = Val(Arg(argc, argv, "--seconds", "300"));
  for (const prueba::CasoModo& c : prueba::kCasosModo) {
    if (std::string(c.nombre) == "Zk4H") continue;
    const EleccionModo e = ElegirModo(c.dial, !c.largo);
    const TipoModo& m = e.modo;
    const double ancho = m.sngFrecuenciaMuestreo / m.iLongitudFFT;
    const double tono = prueba::TonoPorDefecto(e, c.dial);
    const double bin_exacto = (tono - m.sngFrecuenciaInferior) / ancho;
    const int bin_tono = static_cast<int>(std::lround(bin_exacto));
    const double sigma = 3000;
    const double amp = std::sqrt(2.0 * sigma * sigma * (2500.0 / 24000.0) * std::pow(10.0, snr / 10.0));
    const double simbolo = (m.iLongitudFFT / 2) / m.sngFrecuenciaMuestreo;
    const int bloques = static_cast<int>(std::max(segundos, 1.2 * simbolo * 280) / 0.128);
    // Mean square normalised level at bins b0..b1 over the whole tables
    // (one code length), after the tone of amplitude a plus noise.
    auto Nivel = [&](double a, int b0, int b1, double* media) {
      std::mt19937 rng(5);
      std::normal_distribution<double> normal;
      prueba::RecepcionPrueba rx(c.dial, c.largo);
      double fase = 0;
      const double paso = 2 * M_PI * tono / kFrecuenciaAudio;
      BloqueEstereo b;
      for (int k = 0; k < bloques; ++k) {
        for (size_t i = 0; i < kFramesBloque; ++i) {
          const double v = a * std::cos(fase) + sigma * normal(rng);
          fase += paso;
          if (fase > 2 * M_PI) fase -= 2 * M_PI;
          const auto x = static_cast<int16_t>(RedondearPar(std::clamp(v, -32767.0, 32767.0)));
          b[2 * i] = x;
          b[2 * i + 1] = x;
        }
        rx.Bloque(b);
      }
      TablasAnalisis& t = rx.modem.Tablas;
      double pot = 0, mag = 0;
      long n = 0;
      for (int s = 1; s <= t.Pasos(); ++s) {
        const float* fila = t.FilaNormalizados(s);
        for (int bb = b0; bb <= b1; ++bb) {
          pot += fila[bb] * fila[bb];
          mag += fila[bb];
          ++n;
        }
      }
      *media = mag / static_cast<double>(n);
      return pot / static_cast<double>(n);
    };
    // The noise at the tone's own bins (same noise, no tone): the chain's
    // pass band then treats both alike, and the tone's leakage is absent.
    double tono_mag = 0, nada = 0;
    const double tono_pot = Nivel(amp, bin_tono, bin_tono, &tono_mag);
    const double ruido_pot = Nivel(0, bin_tono - 3, bin_tono + 3, &nada);
    const double medido = 10 * std::log10((tono_pot - ruido_pot) / ruido_pot);
    const double ideal = snr + 10 * std::log10(2500.0 * simbolo);
    const double estado = 20 * std::log10(tono_mag) + m.sngCorreccionSNR;
    std::printf(
        "%-5s tone %.2f Hz (bin %.2f): per-bin SNR %.2f dB, ideal %.2f dB, loss %.2f dB; "
        "stated SNR %.2f dB for %.1f dB injected (%+.2f)\n",
        c.nombre, tono, bin_exacto, medido, ideal, ideal - medido, estado, snr, estado - snr);
    std::fflush(stdout);
  }
  return 0;
}
