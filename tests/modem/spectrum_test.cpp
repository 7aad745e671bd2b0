/*
 * Fills the modem's ring of complex samples by hand, runs the spectrum analyser over it and checks
 * the normalised levels left in the modem's tables. The modem has to be configured first, since
 * the tables and the ring belong to the chosen sub-mode. Each analysis then moves a step counter
 * on by one and writes its results under that step, wrapping at the end of the code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modem/fft.h"
#include "modem/modem.h"
#include "modem/spectrum.h"
#include "platform/message_box.h"

namespace zirko {
namespace {

class SpectrumTest : public ::testing::Test {
 protected:
  SpectrumTest() {
    ventana.corto = true;
    modem.SetWindow(&ventana);
    modem.ConfigurarModo(144180000);  // Zk05: 256-point FFT, bins 0..103
  }
  std::vector<TipoComplejo>& Anillo() { return modem.Tablas.MuestrasAnalisis(); }
  void Analizar() { an.AnalizarEspectro(modem.ModoActual); }

  NullModemWindow ventana;
  Modem modem;
  PlanesFFT fft;
  CajasMensajeGrabadas cajas;
  // Declared last because it is built from the members above, which must exist before it and
  // outlive it.
  AnalizadorEspectro an{modem, fft, &cajas};
};

// The floor is 0 here, so a plain division would give NaN, which would fail these equalities.
TEST_F(SpectrumTest, EmptyRingGivesZeroLevels) {
  Analizar();
  EXPECT_EQ(an.iPasoAnalisis[1], 1);
  EXPECT_EQ(an.UltimoSuelo(), 0.0f);
  for (int b = 0; b <= 103; ++b) EXPECT_EQ(modem.Tablas.sngNivelesNormalizados(b, 1), 0.0f);
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST_F(SpectrumTest, FlatSpectrumNormalisesToOne) {
  // An impulse at the ring's oldest entry: every bin has magnitude 1.
  modem.ModoActual.iIndiceAnalisis = 37;
  Anillo()[37] = {1.0f, 0.0f};
  Analizar();
  for (int b = 0; b <= 103; ++b) EXPECT_NEAR(modem.Tablas.sngNivelesNormalizados(b, 1), 1.0f, 1e-6) << b;
}

TEST_F(SpectrumTest, ToneStandsAboveTheFloorOfTheQuietBins) {
  uint32_t semilla = 12345;
  auto ruido = [&] {
    // Unsigned overflow wraps by definition, so the sequence is the same on every run; the top 24
    // bits scale to -0.5 up to just under 0.5.
    semilla = semilla * 1664525u + 1013904223u;
    return static_cast<float>(semilla >> 8) / 16777216.0f - 0.5f;
  };
  for (int m = 0; m < 128; ++m) {
    // 40 turns per 256 samples puts the tone exactly on bin 40.
    const float fase = 2.0f * static_cast<float>(M_PI) * 40.0f * m / 256.0f;
    Anillo()[static_cast<size_t>(m)] = {3.0f * std::cos(fase) + ruido(), 3.0f * std::sin(fase) + ruido()};
  }
  Analizar();
  const float suelo = an.UltimoSuelo();
  // The tone bin: 128 x 3 over a floor of a few units.
  const float tono = modem.Tablas.sngNivelesNormalizados(40, 1);
  EXPECT_GT(tono, 40.0f);
  EXPECT_NEAR(tono * suelo, 384.0f, 10.0f);
  // Bins well away from the tone sit around 1.
  float media = 0;
  for (int b = 60; b <= 103; ++b) media += modem.Tablas.sngNivelesNormalizados(b, 1);
  EXPECT_NEAR(media / 44.0f, 1.0f, 0.3f);
}

TEST_F(SpectrumTest, StepCounterWrapsAndComparesWithOneChipEarlier) {
  TablasAnalisis& t = modem.Tablas;
  an.iPasoAnalisis[1] = 1904;  // the next step is 1, one chip earlier is 1897
  t.sngNivelesNormalizados(5, 1897) = 4.0f;
  t.sngNivelesChip(1, 5, 1897) = 7.0f;
  modem.ModoActual.iIndiceAnalisis = 0;
  Anillo()[0] = {1.0f, 0.0f};
  Analizar();
  EXPECT_EQ(an.iPasoAnalisis[1], 1);
  // The difference is the older level minus the new one.
  EXPECT_FLOAT_EQ(t.sngDiferencias(5, 1), 4.0f - 1.0f);
  EXPECT_EQ(t.sngNivelesChip(0, 5, 1), 7.0f);
  EXPECT_FLOAT_EQ(t.sngNivelesChip(1, 5, 1), 1.0f);
  for (int k = 2; k <= 8; ++k) Analizar();
  EXPECT_EQ(an.iPasoAnalisis[1], 8);
  EXPECT_EQ(an.iPasoAnalisis[2], 0);
}

}  // namespace
}  // namespace zirko
