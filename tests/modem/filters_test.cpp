// The fixed tables: their values where they are given, their symmetry, and
// their measured responses at the checkpoints of each table (spectral mask).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "modem/filter_tables.h"

namespace zirko {
namespace {

template <size_t N>
double RespuestaDb(const std::array<float, N>& h, double f) {
  double re = 0, im = 0;
  for (size_t i = 0; i < N; ++i) {
    re += h[i] * std::cos(2 * M_PI * f * static_cast<double>(i));
    im -= h[i] * std::sin(2 * M_PI * f * static_cast<double>(i));
  }
  return 20 * std::log10(std::max(1e-12, std::hypot(re, im)));
}

template <size_t N>
void Simetrica(const std::array<float, N>& h, int signo) {
  for (size_t i = 0; i < N; ++i) EXPECT_EQ(h[i], signo * h[N - 1 - i]) << i;
}

struct Punto {
  double f;       // fraction of the input rate
  double min_db;  // the response lies in [min_db, max_db]
  double max_db;
};

template <size_t N>
void Mascara(const char* nombre, const std::array<float, N>& h, std::initializer_list<Punto> puntos) {
  for (const Punto& p : puntos) {
    const double r = RespuestaDb(h, p.f);
    EXPECT_GE(r, p.min_db) << nombre << " at " << p.f;
    EXPECT_LE(r, p.max_db) << nombre << " at " << p.f;
  }
}

// The largest response from f0 to f1.
template <size_t N>
double Maximo(const std::array<float, N>& h, double f0, double f1) {
  double m = -1e9;
  for (double f = f0; f <= f1; f += 0.0005) m = std::max(m, RespuestaDb(h, f));
  return m;
}

// The smallest response from f0 to f1.
template <size_t N>
double Minimo(const std::array<float, N>& h, double f0, double f1) {
  double m = 1e9;
  for (double f = f0; f <= f1; f += 0.0005) m = std::min(m, RespuestaDb(h, f));
  return m;
}

TEST(FilterTables, LowPassStages) {
  Simetrica(sngCoefEtapa1, 1);
  Simetrica(sngCoefEtapa2, 1);
  Simetrica(sngCoefEtapa3, 1);
  EXPECT_EQ(&sngCoefEtapa5, &sngCoefEtapa2);
  EXPECT_EQ(&sngCoefEtapa4, &sngCoefEtapa3);
  EXPECT_EQ(&sngCoefEtapa6, &sngCoefEtapa3);
  const float dado[8] = {0.0397f, 0.035449f, -0.023022f, -0.0752f, -0.03837f, 0.106349f, 0.277905f, 0.354375f};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sngCoefEtapa3[static_cast<size_t>(i)], dado[i]) << i;

  // Gain 1 at 0 Hz.
  for (double g : {RespuestaDb(sngCoefEtapa1, 0), RespuestaDb(sngCoefEtapa2, 0)}) EXPECT_NEAR(g, 0.0, 0.01);
  EXPECT_NEAR(RespuestaDb(sngCoefEtapa3, 0), 0.0, 0.02);

  // Stage 1 (48 kHz): the given taps; a rise to +1.8 dB near 1.5 kHz, -3 dB
  // at 3 kHz, -20 dB at 4 kHz; the aliases of the 8 kHz output held down.
  EXPECT_EQ(sngCoefEtapa1[15], 0.149822f);
  EXPECT_EQ(sngCoefEtapa1[0], 0.00293f);
  Mascara("stage 1", sngCoefEtapa1, {{0.031, 1.75, 1.85}, {0.0625, -3.05, -2.95}, {0.083, -20.05, -19.95}});
  EXPECT_LE(Maximo(sngCoefEtapa1, 0.0, 0.0625), 1.9);
  EXPECT_LE(Maximo(sngCoefEtapa1, 0.083, 0.125), -19.0);
  EXPECT_LE(Maximo(sngCoefEtapa1, 0.125, 0.5), -27.0);
  // Stages 2 and 5: the given taps, flat within 1.1 dB to 0.075 fs.
  EXPECT_EQ(sngCoefEtapa2[15], 0.176185f);
  EXPECT_EQ(sngCoefEtapa2[0], 0.011078f);
  Mascara("stage 2", sngCoefEtapa2, {{0.0875, -3.85, -3.75}, {0.125, -23.05, -22.95}});
  EXPECT_LE(Maximo(sngCoefEtapa2, 0.0, 0.075), 1.1);
  EXPECT_GE(Minimo(sngCoefEtapa2, 0.0, 0.075), -1.1);
  EXPECT_LE(Maximo(sngCoefEtapa2, 0.19, 0.5), -32.0);
  // Stages 3, 4 and 6.
  Mascara("stage 3", sngCoefEtapa3, {{0.15, -1.0, 1.0}, {0.175, -4.7, -2.7}});
  EXPECT_LE(Maximo(sngCoefEtapa3, 0.25, 0.5), -21.9);
}

TEST(FilterTables, SDRBandPass) {
  Simetrica(sngCoefAudioSDR, 1);
  EXPECT_EQ(sngCoefAudioSDR[15], 0.602677f);
  const double fs = 8000;
  Mascara("SDR band-pass", sngCoefAudioSDR,
          {{0 / fs, -16.05, -15.95}, {100 / fs, -24.05, -23.95}, {300 / fs, -5.55, -5.45}, {400 / fs, -1.55, -1.45},
           {2800 / fs, -16.05, -15.95}, {3000 / fs, -20.05, -19.95}, {4000 / fs, -26.05, -25.95}});
  // 31 taps that meet the edge points above overshoot by 0.8 dB just above
  // 500 Hz; from there the pass band is flat.
  EXPECT_LE(Maximo(sngCoefAudioSDR, 500 / fs, 2500 / fs), 0.8);
  EXPECT_GE(Minimo(sngCoefAudioSDR, 500 / fs, 2500 / fs), -0.5);
  EXPECT_LE(Maximo(sngCoefAudioSDR, 3000 / fs, 0.5), -20.0 + 0.05);
}

TEST(FilterTables, HilbertTransformer) {
  Simetrica(sngCoefHilbert, -1);
  for (size_t i = 0; i <= 100; i += 2) EXPECT_EQ(sngCoefHilbert[i], 0.0f) << i;
  EXPECT_EQ(sngCoefHilbert[51], 0.617008f);
  EXPECT_EQ(sngCoefHilbert[53], 0.155932f);
  EXPECT_EQ(sngCoefHilbert[55], 0.041604f);
  EXPECT_EQ(sngCoefHilbert[49], -0.617008f);
  auto mag = [](double hz) { return std::pow(10, RespuestaDb(sngCoefHilbert, hz / 8000) / 20); };
  for (double f = 400; f <= 3600; f += 10) {
    EXPECT_GT(mag(f), 0.99) << f;
    EXPECT_LT(mag(f), 1.01) << f;
  }
  EXPECT_NEAR(mag(300), 0.38, 0.002);
  EXPECT_NEAR(mag(3700), 0.38, 0.002);
  for (double f = 0; f <= 200; f += 10) EXPECT_LT(mag(f), 0.01) << f;
  for (double f = 3800; f <= 4000; f += 10) EXPECT_LT(mag(f), 0.01) << f;
}

}  // namespace
}  // namespace zirko
