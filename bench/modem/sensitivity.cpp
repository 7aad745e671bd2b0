// Decode sensitivity sweep: for each sub-mode, transmissions of a callsign at
// sngUmbralSNR - 2, sngUmbralSNR and sngUmbralSNR + 2 dB (white noise, a new
// seed per transmission) through the real receive chain; then pure noise,
// counting every decode as false. Prints decode rates and false decodes per
// hour (the count over the hours run, scaled to one hour and to 24 hours).
//
//   modem_sensitivity [--modes Zk05,Zk1,...] [--runs N] [--runs-slow N] [--noise-hours H]
//                     [--offsets -2,0,2]   (dB from sngUmbralSNR)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/modem/args.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/synth.h"

namespace {

using namespace zirko;
using bench::Arg;

// Zk32 and Zk4H run for half an hour and four hours of audio per transmission.
bool Lento(const prueba::CasoModo& c) { return std::string(c.nombre) == "Zk32" || std::string(c.nombre) == "Zk4H"; }

}  // namespace

int main(int argc, char** argv) {
  const std::string modos = Arg(argc, argv, "--modes", "Zk05,Zk1,Zk2,Zk4,Zk8");
  std::vector<double> desvios;
  for (std::string t = Arg(argc, argv, "--offsets", "-2,0,2") + ","; !t.empty();) {
    const size_t coma = t.find(',');
    if (coma > 0) desvios.push_back(Val(t.substr(0, coma)));
    t.erase(0, coma + 1);
  }
  const int runs = static_cast<int>(Val(Arg(argc, argv, "--runs", "20")));
  const int runs_lentos = static_cast<int>(Val(Arg(argc, argv, "--runs-slow", "2")));
  const double horas_ruido = Val(Arg(argc, argv, "--noise-hours", "1"));
  const std::string indicativo = "EA4XYZ";

  for (const prueba::CasoModo& c : prueba::kCasosModo) {
    if (("," + modos + ",").find("," + std::string(c.nombre) + ",") == std::string::npos) continue;
    const EleccionModo e = ElegirModo(c.dial, !c.largo);
    const float umbral = e.modo.sngUmbralSNR;
    const int n = Lento(c) ? runs_lentos : runs;
    for (double d : desvios) {
      const double snr = umbral + d;
      int ok = 0, falsos = 0;
      double error_snr = 0;
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < n; ++r) {
        prueba::OpcionesSintesis o;
        o.indicativo = indicativo;
        o.dial = c.dial;
        o.largo = c.largo;
        o.snr_db = snr;
        o.semilla = static_cast<uint32_t>(std::lround(1000 * (d + 10)) + r + 1);
        prueba::Sintetizador s(o);
        prueba::RecepcionPrueba rx(c.dial, c.largo);
        rx.Alimentar(s);
        bool bien = false;
        for (const auto& x : rx.decodificados) {
          if (x.indicativo == indicativo && !bien) {
            bien = true;
            error_snr += x.snr - snr;
          } else if (x.indicativo != indicativo) {
            ++falsos;
          }
        }
        ok += bien;
      }
      const double seg = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::printf("%-5s snr %6.1f dB (threshold %+.1f): decoded %2d of %2d (%5.1f %%), wrong calls %d, mean SNR error %s dB  [%.0f s]\n",
                  c.nombre, snr, d, ok, n, n ? 100.0 * ok / n : 0.0, falsos,
                  ok ? Formato(error_snr / ok, 1, 1).c_str() : "-", seg);
      std::fflush(stdout);
    }
    if (horas_ruido > 0 && !Lento(c)) {
      prueba::OpcionesSintesis o;
      o.dial = c.dial;
      o.largo = c.largo;
      o.solo_ruido = true;
      o.semilla = 77;
      o.entrada_s = 0;
      o.cola_s = horas_ruido * 3600.0;
      prueba::Sintetizador s(o);
      prueba::RecepcionPrueba rx(c.dial, c.largo);
      const auto t0 = std::chrono::steady_clock::now();
      rx.Alimentar(s);
      const double seg = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const double horas = static_cast<double>(rx.bloques) * 0.128 / 3600.0;
      const double por_hora = static_cast<double>(rx.decodificados.size()) / horas;
      std::printf("%-5s pure noise: %zu decodes in %.2f h (%.3f per hour, %.2f per 24 h)  [%.0f s]\n", c.nombre,
                  rx.decodificados.size(), horas, por_hora, por_hora * 24, seg);
      for (const auto& x : rx.decodificados)
        std::printf("      t=%.1f bin=%d snr=%.1f call=%s\n", x.t, x.bin, x.snr, x.indicativo.c_str());
      std::fflush(stdout);
    }
  }
  return 0;
}
