// Reading tones back from samples, for the alarm tests: the Goertzel power
// of one pitch, the tone sequence a mono signal holds, and a wait on the
// wall clock for the player's thread.
#pragma once

#include <chrono>
#include <cmath>
#include <numbers>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

#include "ui/alarm_sound.h"

namespace zirko {

inline void PrintTo(const Tono& t, std::ostream* os) { *os << t.hz << " Hz/" << t.ms << " ms"; }

namespace prueba {

inline double Goertzel(const float* x, size_t n, double hz, int frecuencia = kFrecuenciaTonos) {
  const double c = 2.0 * std::cos(2.0 * std::numbers::pi * hz / frecuencia);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double s0 = x[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The tones a mono signal holds: each 10 ms frame is given the loudest of
// the alarm pitches, equal frames make a tone, and the tone's own samples
// give its whole-hertz frequency (the largest Goertzel power within 6 Hz).
inline std::vector<Tono> TonosMedidos(const std::vector<float>& x, int frecuencia = kFrecuenciaTonos) {
  const std::vector<int> candidatos = {349, 440, 587, 698, 880, 1048, 1175, 1320};
  const size_t trama = static_cast<size_t>(frecuencia / 100);
  std::vector<std::pair<int, size_t>> tramos;  // pitch, first sample
  for (size_t i = 0; i + trama <= x.size(); i += trama) {
    int mejor = 0;
    double p = -1;
    for (int c : candidatos) {
      const double q = Goertzel(&x[i], trama, c, frecuencia);
      if (q > p) p = q, mejor = c;
    }
    if (tramos.empty() || tramos.back().first != mejor) tramos.push_back({mejor, i});
  }
  std::vector<Tono> tonos;
  for (size_t k = 0; k < tramos.size(); ++k) {
    const size_t desde = tramos[k].second, hasta = k + 1 < tramos.size() ? tramos[k + 1].second : x.size();
    int hz = 0;
    double p = -1;
    for (int f = tramos[k].first - 6; f <= tramos[k].first + 6; ++f) {
      const double q = Goertzel(&x[desde], hasta - desde, f, frecuencia);
      if (q > p) p = q, hz = f;
    }
    tonos.push_back({hz, static_cast<int>((hasta - desde) * 1000 / static_cast<size_t>(frecuencia))});
  }
  return tonos;
}

// The sequences as they sound one after another: neighbouring tones of one
// pitch sound as one.
inline std::vector<Tono> SecuenciaOida(std::initializer_list<SonidoAlarma> sonidos) {
  std::vector<Tono> r;
  for (SonidoAlarma s : sonidos)
    for (const Tono& t : TonosDe(s)) {
      if (!r.empty() && r.back().hz == t.hz)
        r.back().ms += t.ms;
      else
        r.push_back(t);
    }
  return r;
}

// Waits up to `ms` of wall-clock time for `hecho`.
template <typename F>
bool EsperarHasta(F hecho, int ms = 5000) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!hecho()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace prueba
}  // namespace zirko
