#include "rig/transverter.h"

#include "radio/dial.h"

#include <gtest/gtest.h>

namespace zirko {
namespace {

Osciladores Con(int banda, int32_t lo) {
  Osciladores o{};
  o[banda] = lo;
  return o;
}

TEST(Transverter, SendingTranslationAndSevenDigitRounding) {
  struct Caso {
    int64_t dial;
    Osciladores lo;
    int64_t rig;
  };
  const Caso casos[] = {
      {14'076'123, {}, 14'076'120},                        // 10 Hz from 10 MHz
      {144'050'060, {}, 144'050'100},                      // 100 Hz from 100 MHz
      {7'039'965, {}, 7'039'965},                          // exact below 10 MHz
      {144'050'000, Con(kTv2m, 116'000'000), 28'050'000},  // down-conversion
      {136'000, Con(kTvLF, 10'000'000), 10'136'000},       // below the oscillator: up-conversion
      {75'000'000, Con(kTv4m, 42'000'000), 33'000'000},
      {50'313'000, Con(kTv6m, 0), 50'313'000},             // oscillator 0: unchanged
      {432'100'000, Con(kTv70cm, 404'000'000), 28'100'000},
      {3'573'000, Con(kTv2m, 116'000'000), 3'573'000},     // outside every band
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FrecuenciaHaciaTransverter(c.dial, c.lo), c.rig) << c.dial;
  }
}

TEST(Transverter, ReadingBackDecidedByTheDial) {
  EXPECT_EQ(FrecuenciaDesdeTransverter(28'050'000, 144'050'000, Con(kTv2m, 116'000'000)), 144'050'000);
  EXPECT_EQ(FrecuenciaDesdeTransverter(10'136'000, 136'000, Con(kTvLF, 10'000'000)), 136'000);
  // The 4 m band reads back over its whole sending range (75 MHz included).
  EXPECT_EQ(FrecuenciaDesdeTransverter(33'000'000, 75'000'000, Con(kTv4m, 42'000'000)), 75'000'000);
  // A dial outside the bands leaves the reading as it is.
  EXPECT_EQ(FrecuenciaDesdeTransverter(28'050'000, 28'050'000, Con(kTv2m, 116'000'000)), 28'050'000);
}

TEST(Transverter, CompensationSentAndReadBack) {
  // +2 ppm at 14,076.0 kHz: +28 Hz, then seven digits: 14,076,030 is sent.
  EXPECT_EQ(CompensacionHz(14'076'000, 2.0f), 28);
  EXPECT_EQ(FrecuenciaHaciaTransverter(14'076'000 + CompensacionHz(14'076'000, 2.0f), {}), 14'076'030);
  EXPECT_EQ(DialDeLectura(14'076'030, 2.0f), 14'076'000);
  EXPECT_EQ(TextoDialDeHz(DialDeLectura(14'076'030, 2.0f)), "14076.0");
  // -5 ppm at 7,040.0 kHz: -35.2 rounds to -35.
  EXPECT_EQ(7'040'000 + CompensacionHz(7'040'000, -5.0f), 7'039'965);
  EXPECT_EQ(DialDeLectura(7'039'965, -5.0f), 7'040'000);
}

TEST(Transverter, CompensationSourceAndCaption) {
  // The calibration belongs to one model: another model gets 0.
  EXPECT_EQ(CompensacionVigente(true, 3.5f, 12.0f, 14, 7), 0.0f);
  EXPECT_EQ(CompensacionVigente(true, 3.5f, 12.0f, 12, 7), 3.5f);
  EXPECT_EQ(CompensacionVigente(false, 3.5f, 12.0f, 12, 7), 7.0f);
  EXPECT_EQ(TextoCompensacion(1.26f), "QEL VFO Compensation (+1.3 ppm)");
  EXPECT_EQ(TextoCompensacion(-0.4f), "QEL VFO Compensation (-0.4 ppm)");
  EXPECT_EQ(TextoCompensacion(0.0f), "QEL VFO Compensation (0.0 ppm)");
  EXPECT_EQ(TextoCompensacion(3.5f), "QEL VFO Compensation (+3.5 ppm)");
}

}  // namespace
}  // namespace zirko
