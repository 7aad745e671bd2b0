#include <gtest/gtest.h>

#include <cmath>

#include "modem/decimation.h"
#include "modem/fft.h"
#include "modem/modem.h"
#include "modem/spectrum.h"
#include "modem/waterfall.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko {
namespace {

class DecimationTest : public ::testing::Test {
 protected:
  void Configurar(int32_t dial, bool corto = true) {
    ventana.corto = corto;
    modem.SetWindow(&ventana);
    modem.ConfigurarModo(dial);
  }
  // Blocks of a cosine at f Hz through the chain.
  void Tono(double f, double amplitud, int bloques) {
    BloqueRecepcion b;
    for (int n = 0; n < bloques; ++n) {
      for (auto& par : b) {
        par.primero = static_cast<int16_t>(std::lround(amplitud * std::cos(fase_)));
        fase_ += 2 * M_PI * f / 48000;
      }
      cadena.ProcesarSubbloque(b, true);
      for (int k = 0; k < 8; ++k) cadena.ProcesarSubbloque(b, false);
    }
  }

  NullModemWindow ventana;
  Modem modem;
  PlanesFFT fft;
  CadenaDecimacion cadena{modem};
  double fase_ = 0;
};

TEST_F(DecimationTest, HighBandToneLandsAt1kHzOfThe8kHzStream) {
  Configurar(8000);  // Zk4H: the 1-10 kHz band
  Waterfall w(fft, modem.iMarcasBanda);
  cadena.SetWaterfall(&w);
  Tono(9000, 10000, 4);
  // 1000 Hz / 3.90625 Hz per column: the darkest columns lie around 256.
  int peor = 1;
  for (int x = 1; x <= kColumnasWaterfall; ++x)
    if (x != modem.iMarcasBanda[1] && x != modem.iMarcasBanda[2] && w.Pixeles()[static_cast<size_t>(x)] < w.Pixeles()[static_cast<size_t>(peor)])
      peor = x;
  int ultimo = peor;
  for (int x = peor; x <= kColumnasWaterfall; ++x)
    if (x != modem.iMarcasBanda[1] && x != modem.iMarcasBanda[2] && w.Pixeles()[static_cast<size_t>(x)] == w.Pixeles()[static_cast<size_t>(peor)])
      ultimo = x;
  EXPECT_EQ((peor + ultimo) / 2, 256) << peor << ".." << ultimo;
  EXPECT_LE(ultimo - peor, 8);
  // The level is the magnitude: half the real tone's amplitude (times the
  // stage-1 gain near 1 kHz of the shifted stream).
  EXPECT_GT(cadena.sngNivelPico, 4700.0f);
  EXPECT_LT(cadena.sngNivelPico, 6000.0f);
}

TEST_F(DecimationTest, ToneAboveTheLowerEdgeIsAtPositiveFrequency) {
  Configurar(144180000);  // Zk05, lower edge 1601.5625 Hz, 3.90625 Hz per bin
  AnalizadorEspectro an(modem, fft);
  for (double desvio : {+101.5625, -101.5625}) {
    Configurar(144180000);
    Tono(1601.5625 + desvio, 8000, 3);
    an.AnalizarEspectro(modem.ModoActual);
    int mejor = 0;
    const int s = an.iPasoAnalisis[1];
    for (int b = 0; b <= 103; ++b)
      if (modem.Tablas.sngNivelesNormalizados(b, s) > modem.Tablas.sngNivelesNormalizados(mejor, s)) mejor = b;
    if (desvio > 0) {
      EXPECT_EQ(mejor, 26);
      EXPECT_GT(modem.Tablas.sngNivelesNormalizados(26, s), 20.0f);
    } else {
      EXPECT_LT(modem.Tablas.sngNivelesNormalizados(26, s), 2.0f) << "the mirror of a tone below the edge";
    }
  }
}

TEST_F(DecimationTest, AnalysisRingWrapsAtHalfTheFFTLength) {
  Configurar(144180000);  // Zk05: 128 entries
  for (int k = 0; k < 130; ++k) cadena.GuardarMuestra(modem.ModoActual, {static_cast<float>(k), 0.0f});
  EXPECT_EQ(modem.ModoActual.iIndiceAnalisis, 2);
  EXPECT_EQ(modem.Tablas.MuestrasAnalisis()[1].Re, 129.0f);
  EXPECT_EQ(modem.Tablas.MuestrasAnalisis()[2].Re, 2.0f);
}

TEST_F(DecimationTest, MixerTurnsByTwoPiFOverFs) {
  for (int n = 0; n < 40; ++n) {
    const TipoComplejo y = cadena.DesplazarFrecuencia({1.0f, 0.0f}, 1000.0f, 8000.0f, 1);
    EXPECT_NEAR(y.Re, std::cos(2 * M_PI * n / 8), 1e-5) << n;
    EXPECT_NEAR(y.Im, std::sin(2 * M_PI * n / 8), 1e-5) << n;
  }
  // Channels keep their own phases.
  const TipoComplejo z = cadena.DesplazarFrecuencia({0.0f, 2.0f}, 1000.0f, 8000.0f, 2);
  EXPECT_FLOAT_EQ(z.Re, 0.0f);
  EXPECT_FLOAT_EQ(z.Im, 2.0f);
}

TEST_F(DecimationTest, WhileTransmittingTheRingFillsWithTheFiltersDecay) {
  Configurar(14065000, false);  // Zk4: the 500 Hz stream, 512 entries
  Tono(1500, 8000, 2);
  ModemDePrueba::Transmitiendo(modem, true);
  BloqueRecepcion b{};
  cadena.ProcesarSubbloque(b, true);
  cadena.ProcesarSubbloque(b, false);  // 16 ms: stages 2 to 4 still ring
  const int escritas = modem.ModoActual.iIndiceAnalisis;
  float ultimo = 0;
  for (int k = 1; k <= 8; ++k) {
    const auto& x = modem.Tablas.MuestrasAnalisis()[static_cast<size_t>((escritas - k + 512) % 512)];
    ultimo = std::max(ultimo, std::hypot(x.Re, x.Im));
  }
  EXPECT_GT(ultimo, 1.0f);
  for (int k = 0; k < 150; ++k) cadena.ProcesarSubbloque(b, k % 9 == 0);
  for (const auto& x : modem.Tablas.MuestrasAnalisis()) EXPECT_LT(std::hypot(x.Re, x.Im), 1e-3f);
  EXPECT_TRUE(modem.Transmitiendo());
}


TEST_F(DecimationTest, SDRInputDelaysIOrQ) {
  Configurar(144180000);
  AjustesSDR a;
  a.bSDRRXActivo = 1;
  a.iRetardoRX = 2;
  cadena.SetAjustesSDR(a);
  TipoComplejo y{};
  for (int16_t k = 1; k <= 6; ++k) y = cadena.ProcesarIQ({static_cast<int16_t>(10 * k), static_cast<int16_t>(k)}, 0.0f, 48000.0f);
  EXPECT_FLOAT_EQ(y.Re, 40.0f);  // I of two pairs before the newest
  EXPECT_FLOAT_EQ(y.Im, 6.0f);
  a.iRetardoRX = -1;
  cadena.SetAjustesSDR(a);
  y = cadena.ProcesarIQ({70, 7}, 0.0f, 48000.0f);
  EXPECT_FLOAT_EQ(y.Re, 70.0f);
  EXPECT_FLOAT_EQ(y.Im, 6.0f);  // Q of the pair before
}

}  // namespace
}  // namespace zirko
