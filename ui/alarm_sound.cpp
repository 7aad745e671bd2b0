#include "ui/alarm_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/numbers.h"

namespace zirko {

namespace {

// The musical pitches of the event sequences are kept as the notes they are
// and sound at the nearest whole hertz, as the tone call takes them.
Tono Nota(double hz, int ms) { return {static_cast<int>(RedondearPar(hz)), ms}; }

}  // namespace

std::vector<Tono> TonosDe(SonidoAlarma s) {
  switch (s) {
    case SonidoAlarma::Principal:
      return {{440, 100}, {880, 300}, {440, 100}};
    case SonidoAlarma::ClusterSpot:
      return {Nota(587.4, 100), Nota(881.1, 100), Nota(1174.8, 100)};
    case SonidoAlarma::Callsign:
      return {Nota(349.2, 100), Nota(698.4, 100), Nota(1047.6, 100), Nota(698.4, 100)};
    case SonidoAlarma::DXCC: {
      std::vector<Tono> t = TonosDe(SonidoAlarma::Callsign);
      t.insert(t.end(), {{440, 100}, {880, 100}, {1320, 100}, {440, 100}});
      return t;
    }
    case SonidoAlarma::HiSWR: {
      std::vector<Tono> t;
      for (int i = 0; i < 8; ++i) t.insert(t.end(), {{1320, 100}, {440, 100}});
      return t;
    }
  }
  return {};
}

SonidoPCM SintetizarTonos(const std::vector<Tono>& tonos, int frecuencia) {
  SonidoPCM s;
  s.frecuencia = frecuencia;
  s.canales = 1;
  int64_t total = 0;
  for (const Tono& t : tonos) total += static_cast<int64_t>(std::max(0, t.ms)) * frecuencia / 1000;
  s.muestras.reserve(static_cast<size_t>(total));
  for (const Tono& t : tonos) {
    const int64_t n = static_cast<int64_t>(std::max(0, t.ms)) * frecuencia / 1000;
    const int64_t fundido = std::min<int64_t>(static_cast<int64_t>(kFundidoTonosMs) * frecuencia / 1000, n / 2);
    const double paso = 2.0 * std::numbers::pi * t.hz / frecuencia;
    for (int64_t i = 0; i < n; ++i) {
      double g = 1.0;
      const int64_t borde = std::min(i, n - 1 - i);
      if (borde < fundido) g = 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(borde) + 0.5) / fundido);
      s.muestras.push_back(static_cast<float>(kAmplitudTonos * g * std::sin(paso * static_cast<double>(i))));
    }
  }
  return s;
}

}  // namespace zirko
