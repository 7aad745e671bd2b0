/*
 * Converts between dial and rig frequencies with free functions whose only shared data is a
 * constant table of bands. Both directions pick the band and the sign of the shift from the dial
 * frequency, so a reading undoes the shift that sending applied. The ppm correction stands apart:
 * one function returns an offset in Hz, another divides the correction out of a reading.
 */
#include "rig/transverter.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/numbers.h"

namespace zirko {

const std::array<RangoTransverter, kBandasTransverter>& RangosTransverter() {
  static const std::array<RangoTransverter, kBandasTransverter> rangos = {{
      {"LF", 135'000, 140'000},
      {"MF", 400'000, 504'000},
      {"6m", 50'000'000, 60'000'000},
      {"4m", 70'000'000, 80'000'000},
      {"2m", 100'000'000, 200'000'000},
      {"70cm", 400'000'000, 500'000'000},
  }};
  return rangos;
}

// The ranges do not overlap, so the first match is the only one; 7,074,000 lies in none and is
// sent without a shift.
std::optional<int> BandaDeTransverter(int64_t hz) {
  const auto& r = RangosTransverter();
  for (int i = 0; i < kBandasTransverter; ++i) {
    if (hz >= r[i].desde && hz <= r[i].hasta) return i;
  }
  return std::nullopt;
}

int64_t SieteCifras(double hz) {
  const double a = std::fabs(hz);
  if (a < 10'000'000.0) return RedondearPar(hz);
  // 144,174,050 needs a step of 100: 1,441,740.5 rounds to the even 1,441,740, giving 144,174,000.
  double paso = 1.0;
  while (a / paso >= 10'000'000.0) paso *= 10.0;
  return RedondearPar(hz / paso) * static_cast<int64_t>(paso);
}

int64_t FrecuenciaHaciaTransverter(int64_t hz, const Osciladores& lo) {
  float f = static_cast<float>(hz);
  if (auto b = BandaDeTransverter(hz)) {
    const float o = static_cast<float>(lo[*b]);
    // With a 116 MHz oscillator, 144,174,000 becomes 28,174,000; with 5 MHz, 137,000 becomes
    // 5,137,000.
    if (lo[*b] != 0) f = hz < lo[*b] ? f + o : f - o;
  }
  return SieteCifras(f);
}

int64_t FrecuenciaDesdeTransverter(int64_t rig_hz, int64_t dial_hz, const Osciladores& lo) {
  auto b = BandaDeTransverter(dial_hz);
  if (!b || lo[*b] == 0) return rig_hz;
  return dial_hz < lo[*b] ? rig_hz - lo[*b] : rig_hz + lo[*b];
}

int64_t CompensacionHz(int64_t hz, float ppm) {
  const float c = static_cast<float>(hz) * ppm / 1'000'000.0f;
  return RedondearPar(c);
}

int64_t DialDeLectura(int64_t hz, float ppm) {
  const double khz = static_cast<double>(hz) / (1.0 + static_cast<double>(ppm) / 1'000'000.0) / 1000.0;
  // The decimal text does the rounding: 14,074,060 Hz at 0 ppm becomes "14074.1", then 140741
  // tenths, then 14,074,100.
  return static_cast<int64_t>(std::llround(Val(Formato(khz, 1, 1)) * 10.0)) * 100;
}


float CompensacionVigente(bool usar_calibracion, float ppm_calibracion, float modelo_calibracion, int modelo,
                          int deslizador) {
  if (!usar_calibracion) return static_cast<float>(deslizador);
  return static_cast<float>(modelo) == modelo_calibracion ? ppm_calibracion : 0.0f;
}

std::string TextoCompensacion(float ppm_calibracion) {
  std::string numero = Formato(ppm_calibracion, 1, 1);
  // A small negative value such as -0.04 rounds to "-0.0", so its sign is dropped.
  if (numero == "-0.0") numero = "0.0";
  return std::string("QEL VFO Compensation (") + (ppm_calibracion > 0 ? "+" : "") + numero + " ppm)";
}

}  // namespace zirko
