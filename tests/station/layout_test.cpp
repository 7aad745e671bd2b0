#include <gtest/gtest.h>

#include "station/layout.h"

namespace zirko {
namespace {

struct Tamano {
  int iResolucion, offset, vu, transmitting, cursor, wf_top, wf_alto, tx, paneles;
};

class Disposiciones : public ::testing::TestWithParam<Tamano> {};

TEST_P(Disposiciones, AnchorsOfTheLayout) {
  const Tamano& s = GetParam();
  Disposicion d;
  d.iResolucion = s.iResolucion;
  d.AjustarResolucion();
  EXPECT_EQ(d.iOffsetWaterfallY, s.offset);
  EXPECT_EQ(d.AnchoTwips, 15330);
  EXPECT_EQ(d.AltoTwips, 11490);
  EXPECT_EQ(d["pctVumetro"], (Rect{4, s.vu, 147, 75}));
  EXPECT_EQ(d["pctCPU"].Top, s.vu);
  EXPECT_EQ(d["pctCPU"].Left, 4 + 147 + 8);
  EXPECT_EQ(d["txtVU"].Top, s.vu + 75);
  EXPECT_EQ(d["txtCPU"].Left, d["pctCPU"].Left);
  EXPECT_EQ(d["txtTransmitting"].Top, s.transmitting);
  EXPECT_EQ(d["txtTransmitting"].Left, 394);
  EXPECT_EQ(d["txtPosicionCursor"].Top, s.cursor);
  EXPECT_EQ(d["pctWaterfall"].Top, s.wf_top);
  EXPECT_EQ(d["pctWaterfall"].Height, s.wf_alto);
  EXPECT_EQ(d["pctWaterfall"].Width, 1001);
  EXPECT_EQ(d["pctWaterfall"].Bottom(), 681);
  EXPECT_EQ(d.iOffsetWaterfallY, d["pctWaterfall"].Top + 50);
  EXPECT_EQ(d["cmdTX_RX"].Top, s.tx);
  EXPECT_EQ(d["cmdTX_RX"].Left, 944);
  for (const char* p : {"rtfRecibidosSpots", "rtfRecibidosSpotsQSO", "rtfInternetSpots", "rtfInternetSpotsQSO"})
    EXPECT_EQ(d[p].Height, s.paneles) << p;
  EXPECT_EQ(d["rtfInternetSpots"].Left, 295);
  EXPECT_EQ(d["rtfInternetSpots"].Width, 714);
  EXPECT_EQ(d["rtfRecibidosSpots"].Width, 280);
  EXPECT_EQ(d["rtfRecibidosSpotsQSO"], d["rtfRecibidosSpots"]);
  EXPECT_EQ(d["rtfInternetSpotsQSO"], d["rtfInternetSpots"]);
  // Power column.
  const Rect& p = d["vsbPotencia"];
  EXPECT_EQ(p.Top, s.vu + 10);
  EXPECT_EQ(p.Left, 350);
  EXPECT_EQ(d["lblPotencia"].Top, p.Top + 30);
  EXPECT_EQ(d["lblPotencia"].Right(), p.Left - 5);
  EXPECT_EQ(d["lblPWR"].Left, p.Left - 6);
  EXPECT_EQ(d["lblPWR"].Top, p.Top - 14);
  EXPECT_EQ(d["cmdTune"].Right(), p.Left - 6);
  EXPECT_EQ(d["cmdTune"].Top, p.Top + 55);
  // Switch frames in a row after the power bar.
  int izquierda = p.Right() + 4;
  for (const char* m : {"fraTuner", "fraTune", "fraAlarma", "fraModo", "fraWaterFall", "FraBeacon"}) {
    EXPECT_EQ(d[m].Left, izquierda) << m;
    EXPECT_EQ(d[m].Top, p.Top) << m;
    izquierda = d[m].Right() + 4;
  }
  EXPECT_EQ(d["txtDestination"].Top, p.Top + 53);
  // Dial and status boxes.
  EXPECT_EQ(d["txtFrecuencia"].Left, 788);
  EXPECT_EQ(d["pctFlechaArriba"].Left, d["txtFrecuencia"].Right() + 1);
  EXPECT_EQ(d["pctFlechaAbajo"].Left, d["txtFrecuencia"].Right() + 1);
  EXPECT_EQ(d["txtCAT"].Left, 862);
  EXPECT_EQ(d["txtCAT"].Top, 42);
  EXPECT_EQ(d["txtRemote"].Top, 42);
  EXPECT_EQ(d["txtRemote"].Right(), 862 - 4);
  EXPECT_EQ(d["txtTemporizadorBeacon"].Right(), d["txtRemote"].Left - 5);
  // Overlays and the AF bars.
  EXPECT_EQ(d["txtMute"].Left, 4 + 56);
  EXPECT_EQ(d["txtMute"].Top, s.vu + 22);
  EXPECT_EQ(d["txtSquelch"].Left, 4 + 52);
  EXPECT_EQ(d["vsbAF"].Left, p.Left + 30);
  EXPECT_EQ(d["vsbAF"].Top, p.Top);
  EXPECT_EQ(d["lblAF"].Left, d["lblPWR"].Left + 34);
  EXPECT_EQ(d["vsbAFTenTec"].Left, d["vsbAF"].Left);
  EXPECT_EQ(d["vsbAFTenTec"].Top, d["vsbAF"].Top);
  // Cluster rows: widths and rows 2 and 3 aligned on row 1.
  EXPECT_EQ(d["rtfClusterComentario"].Width, 816);
  EXPECT_EQ(d["rtfClusterComentario2"].Width, 618);
  EXPECT_EQ(d["rtfClusterComentario3"].Width, 618);
  EXPECT_EQ(d["txtClusterFrecuencia2"].Left, d["txtClusterFrecuencia"].Left);
  EXPECT_EQ(d["txtClusterHora"].Left, d["txtClusterFrecuencia"].Right() + 816);
  EXPECT_EQ(d["txtClusterHora2"].Left, d["txtClusterHora3"].Left);
  // Every control stays inside the window's client area, but the two
  // background pieces placed beyond its right edge.
  for (const auto& [nombre, r] : d.Controles()) {
    if (nombre == "imgFondo(9)" || nombre == "imgFondo(11)") continue;
    if (nombre.rfind("imgFondo(", 0) == 0 && nombre != "imgFondo(8)") continue;  // inside the clock
    EXPECT_GE(r.Left, 0) << nombre;
    EXPECT_LE(r.Right(), 1014) << nombre;
    EXPECT_LE(r.Bottom(), 700) << nombre;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Disposiciones,
                         ::testing::Values(Tamano{1, 630, 480, 340, 588, 580, 101, 520, 400},
                                           Tamano{2, 570, 420, 280, 528, 520, 161, 460, 340}));

TEST(Disposicion, AnotherSizeRunsHeadAndTailOnlyAndPassesAreStable) {
  Disposicion d;
  d.iResolucion = 2;
  d.AjustarResolucion();
  auto despues_de_una = d.Controles();
  d.AjustarResolucion();
  EXPECT_EQ(d.Controles(), despues_de_una);
  d.iResolucion = 0;
  d.AjustarResolucion();
  EXPECT_EQ(d.iOffsetWaterfallY, 570);
  EXPECT_EQ(d["pctWaterfall"].Height, 161);
  EXPECT_EQ(d.AnchoTwips, 15330);
}

}  // namespace
}  // namespace zirko
