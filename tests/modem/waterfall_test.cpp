#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modem/fft.h"
#include "modem/modem.h"
#include "modem/qt/waterfall_image.h"
#include "modem/waterfall.h"
#include "tools/zirko-modem/synth.h"

namespace zirko::waterfall_test {
namespace {

// The remote link as the station state shows it to the waterfall: whether a
// client operates this station, and the lines published for it.
struct EnlaceWaterfallGrabado : RemoteSide, StationObserver {
  EnlaceWaterfallGrabado() {
    estado.SetRemoteSide(this);
    estado.Observe(this);
  }
  bool RemotoCliente() const override { return false; }
  bool RemotoServidor() const override { return servidor; }
  std::string LocatorRemoto() const override { return {}; }
  std::string UsuarioRemoto() const override { return {}; }
  bool BandaPermitidaRemoteSwitch() const override { return true; }
  void PowerBarChanged(const PowerBar&) override {}
  void ControlShown(ShownControl, bool) override {}
  void MeterNeedle(Meter, float) override {}
  void MeterText(Meter, const std::string&, int) override {}
  void KeyingRefused(KeyingFault) override {}
  void StationDataChanged() override {}
  void SwitchFlipped(StationSwitch, bool) override {}
  void TransmitPressed() override {}
  void PttRequested(bool) override {}
  void PowerSet(int) override {}
  void TunePressed() override {}
  void OperatorChanged() override {}
  void DialMoved(const std::string&) override {}
  void WaterfallLine(const std::string& t) override { textos.push_back(t); }

  StationState estado;
  bool servidor = false;
  std::vector<std::string> textos;
};

class WaterfallTest : public ::testing::Test {
 protected:
  WaterfallTest() {
    ventana.corto = true;
    modem.SetWindow(&ventana);
    modem.ConfigurarModo(14065000);  // Zk2 short: marks at 409 and 512
    w.SetEstado(&enlace.estado);
    w.SetLienzo(&imagen);
  }
  // n samples of the sum of complex tones (column, amplitude).
  void Muestras(int n, std::vector<std::pair<int, float>> tonos = {}) {
    for (int k = 0; k < n; ++k, ++reloj_) {
      TipoComplejo s{};
      for (auto [col, a] : tonos) {
        const double f = 2 * M_PI * col * static_cast<double>(reloj_) / kMuestrasWaterfall;
        s.Re += a * static_cast<float>(std::cos(f));
        s.Im += a * static_cast<float>(std::sin(f));
      }
      w.DibujarWaterfall(s);
    }
  }

  NullModemWindow ventana;
  Modem modem;
  PlanesFFT fft;
  Waterfall w{fft, modem.iMarcasBanda};
  EnlaceWaterfallGrabado enlace;
  WaterfallImage imagen{kColumnasWaterfall, 20};
  int64_t reloj_ = 0;
};

TEST_F(WaterfallTest, SilentLineIsWhiteInGreyAndBlackInGreenWithRedMarks) {
  ASSERT_EQ(modem.iMarcasBanda[1], 409);
  ASSERT_EQ(modem.iMarcasBanda[2], 512);
  Muestras(kMuestrasWaterfall - 1);
  EXPECT_EQ(w.Lineas(), 0);
  Muestras(1);
  ASSERT_EQ(w.Lineas(), 1);
  EXPECT_EQ(w.UltimaEscala(), 2000.0f);
  for (int x = 1; x <= kColumnasWaterfall; ++x) {
    const uint32_t esperado = (x == 409 || x == 512) ? RGB(255, 0, 0) : RGB(255, 255, 255);
    ASSERT_EQ(w.Colores()[static_cast<size_t>(x)], esperado) << x;
  }
  // The image: the line drawn 2 pixels high at the top, then scrolled by
  // one row at the same sample count.
  EXPECT_EQ(imagen.Imagen().pixel(0, 1), qRgb(255, 255, 255));
  EXPECT_EQ(imagen.Imagen().pixel(0, 2), qRgb(255, 255, 255));
  EXPECT_EQ(imagen.Imagen().pixel(408, 1), qRgb(255, 0, 0));
  EXPECT_EQ(imagen.Imagen().pixel(408, 2), qRgb(255, 0, 0));

  w.bColorWaterfall = 2;
  Muestras(kMuestrasWaterfall);
  EXPECT_EQ(w.UltimaEscala(), 2000.0f) << "a silent line leaves the scale at 2000";
  EXPECT_EQ(w.Colores()[1], RGB(0, 0, 0));
  EXPECT_EQ(w.Colores()[409], RGB(255, 0, 0));
  // Two scrolls per line: the green line above the grey one, no gap.
  for (int y = 0; y <= 2; ++y) EXPECT_EQ(imagen.Imagen().pixel(100, y), qRgb(0, 0, 0)) << y;
  EXPECT_EQ(imagen.Imagen().pixel(100, 3), qRgb(255, 255, 255));
  EXPECT_EQ(imagen.Imagen().pixel(100, 4), qRgb(255, 255, 255));
  EXPECT_TRUE(enlace.textos.empty()) << "no remote client";
}

TEST_F(WaterfallTest, ScaleFollowsThePreviousLine) {
  // Column 100 at magnitude 2048 x 100: v = 102.4 on the first line.
  Muestras(kMuestrasWaterfall, {{100, 100.0f}});
  EXPECT_EQ(w.Pixeles()[100], 255 - 102);
  Muestras(kMuestrasWaterfall, {{100, 100.0f}});
  // The window spreads the tone over columns 97..103, whose magnitudes add up
  // to 204800 / 0.35875 (the window's coefficients sum to 1):
  // s = 570871 x 0.04 / 2048 = 11.15, v = 18368 > 255: black.
  EXPECT_NEAR(w.UltimaEscala(), 204800.0f / 0.35875f * 0.04f / 2048.0f, 1e-3);
  EXPECT_EQ(w.Pixeles()[100], 0);
}

TEST_F(WaterfallTest, RemoteLinkGetsPiecesScrollsAndNoDelimiters) {
  enlace.servidor = true;
  // Pixel values 35 and 36 at columns 100 and 200 (v = 220 and 219 on the
  // first line's scale 2000).
  Muestras(kMuestrasWaterfall, {{100, 220.0f * 2000.0f / 2048.0f}, {200, 219.0f * 2000.0f / 2048.0f}});
  ASSERT_EQ(w.Pixeles()[100], 35);
  ASSERT_EQ(w.Pixeles()[200], 36);
  std::vector<std::string> piezas;
  int scrolls = 0;
  for (const auto& t : enlace.textos) (t == "R" ? (void)++scrolls : piezas.push_back(t));
  EXPECT_EQ(scrolls, 2);
  ASSERT_EQ(piezas.size(), 24u);
  EXPECT_EQ(piezas[0].substr(0, 2), "01");
  EXPECT_EQ(piezas[9].substr(0, 2), "10");
  EXPECT_EQ(piezas[23].substr(0, 2), "24");
  // Every piece carries 32 columns, the last one included: 24 frames of 38 bytes.
  for (size_t n = 0; n < 24; ++n) EXPECT_EQ(piezas[n].size(), 2u + 32u) << n;
  // Column x (1..768) of piece n (1..24) sits at 2 + x - 1 - 32 (n - 1).
  EXPECT_EQ(static_cast<uint8_t>(piezas[3][2 + 100 - 1 - 96]), 39);
  EXPECT_EQ(static_cast<uint8_t>(piezas[6][2 + 200 - 1 - 192]), 40);
  EXPECT_EQ(static_cast<uint8_t>(piezas[12][2 + 409 - 1 - 384]), 255);  // a mark
  EXPECT_EQ(static_cast<uint8_t>(piezas[0][2]), 255);               // silence: white
  for (const auto& p : piezas) {
    EXPECT_EQ(p.find('#', 2), std::string::npos);
    EXPECT_EQ(p.find('$', 2), std::string::npos);
  }
  EXPECT_EQ(Waterfall::CaracterEnlace(34), 34);
  EXPECT_EQ(Waterfall::CaracterEnlace(37), 37);
}

// A steady tone through the whole receive chain, on a column's centre and
// between two columns: the strong part of the line is that tone's column and
// its close neighbours, the rest of the line stays near white.
TEST(ChainWaterfall, OneToneLightsItsColumnAndNothingElse) {
  for (double hz : {1500.0, 1234.5, 2200.0}) {
    SCOPED_TRACE(hz);
    prueba::RecepcionPrueba r(14065000, false);  // the line shows 0..3 kHz of the audio
    int64_t n = 0;
    for (int b = 0; b < 20; ++b) {
      BloqueEstereo bloque;
      for (size_t k = 0; k < kFramesBloque; ++k, ++n) {
        const auto v = static_cast<int16_t>(std::lround(8000 * std::sin(2 * M_PI * hz * static_cast<double>(n) / 48000)));
        bloque[2 * k] = bloque[2 * k + 1] = v;
      }
      r.Bloque(bloque);
    }
    ASSERT_GT(r.rx.WaterfallLinea().Lineas(), 5);
    const auto& p = r.rx.WaterfallLinea().Pixeles();
    const int columna = static_cast<int>(std::lround(hz / 3.90625));
    const auto& marcas = r.modem.iMarcasBanda;
    int mas_oscuro = 255;
    for (int x = 1; x <= kColumnasWaterfall; ++x)
      if (x != marcas[1] && x != marcas[2]) mas_oscuro = std::min<int>(mas_oscuro, p[static_cast<size_t>(x)]);
    EXPECT_EQ(mas_oscuro, 0);
    for (int x = 1; x <= kColumnasWaterfall; ++x) {
      if (x == marcas[1] || x == marcas[2]) continue;
      const int v = p[static_cast<size_t>(x)];
      if (std::abs(x - columna) <= 4) continue;
      EXPECT_GE(v, 240) << "column " << x << ", the tone at " << columna;
    }
  }
}

}  // namespace
}  // namespace zirko::waterfall_test
