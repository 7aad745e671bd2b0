// The two translations between the dial and the rig: the VFO compensation
// (parts per million added to every frequency sent and divided out of every
// frequency read) and the transverter bands, whose dial shows the band
// frequency while the rig tunes an intermediate frequency.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zirko {

// The six transverter bands, in the order of the settings and the window.
enum BandaTransverter : int { kTvLF = 0, kTvMF, kTv6m, kTv4m, kTv2m, kTv70cm, kBandasTransverter };

// Local oscillator of each band in Hz; 0 = the band is not converted.
using Osciladores = std::array<int32_t, kBandasTransverter>;

struct RangoTransverter {
  const char* nombre;
  int64_t desde;  // Hz, both ends included
  int64_t hasta;
};

// The sending range of each band; readings are translated back over the same
// range (the 4 m band reads back over its whole 70..80 MHz, as it sends).
const std::array<RangoTransverter, kBandasTransverter>& RangosTransverter();

// The band whose range holds `hz`, if any.
std::optional<int> BandaDeTransverter(int64_t hz);

// A frequency in Hz rounded to seven significant digits, the resolution of a
// single-precision value: exact below 10 MHz, to 10 Hz from 10 MHz, to 100 Hz
// from 100 MHz.
int64_t SieteCifras(double hz);

// FrecuenciaHaciaTransverter: band (dial) frequency to rig frequency. Below
// the oscillator it is added (up-conversion), otherwise subtracted; formed in
// single precision and rounded to seven significant digits, translated or not.
int64_t FrecuenciaHaciaTransverter(int64_t hz, const Osciladores& lo);

// FrecuenciaDesdeTransverter: a rig reading back to the band frequency. The
// band is decided by the dial (`dial_hz`), not by the reading.
int64_t FrecuenciaDesdeTransverter(int64_t rig_hz, int64_t dial_hz, const Osciladores& lo);

// The compensation in Hz of a frequency: f x ppm / 1e6 in single precision,
// rounded halves to even.
int64_t CompensacionHz(int64_t hz, float ppm);

// The dial frequency of a reading already translated back, in Hz to the
// dial's 100 Hz: y / (1 + ppm / 1e6), to one decimal of kHz.
int64_t DialDeLectura(int64_t hz, float ppm);

// The dial text of a frequency in Hz: kHz with one decimal, "." separator.

// The compensation in force: the imported calibration when the check box is
// ticked and it belongs to the selected model, 0 when it belongs to another;
// the slider's whole ppm when the box is clear.
float CompensacionVigente(bool usar_calibracion, float ppm_calibracion, float modelo_calibracion, int modelo,
                          int deslizador);

// The check box caption: "QEL VFO Compensation (+1.3 ppm)", "(-0.4 ppm)", "(0.0 ppm)".
std::string TextoCompensacion(float ppm_calibracion);


}  // namespace zirko
