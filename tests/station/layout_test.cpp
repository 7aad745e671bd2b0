#include <gtest/gtest.h>

#include "station/layout.h"

namespace zirko {
namespace {

using C = ControlPrincipal;

struct Tamano {
  int iResolucion, offset, vu, transmitting, cursor, wf_top, wf_alto, tx, paneles;
};

class Layouts : public ::testing::TestWithParam<Tamano> {};

TEST_P(Layouts, AnchorsOfTheLayout) {
  const Tamano& s = GetParam();
  Disposicion d;
  d.iResolucion = s.iResolucion;
  d.AjustarResolucion();
  EXPECT_EQ(d.iOffsetWaterfallY, s.offset);
  EXPECT_EQ(d.AnchoTwips, 15330);
  EXPECT_EQ(d.AltoTwips, 11490);
  EXPECT_EQ(d[C::pctVumetro], (Rect{4, s.vu, 147, 75}));
  EXPECT_EQ(d[C::pctCPU].Top, s.vu);
  EXPECT_EQ(d[C::pctCPU].Left, 4 + 147 + 8);
  EXPECT_EQ(d[C::txtVU].Top, s.vu + 75);
  EXPECT_EQ(d[C::txtCPU].Left, d[C::pctCPU].Left);
  EXPECT_EQ(d[C::txtTransmitting].Top, s.transmitting);
  EXPECT_EQ(d[C::txtTransmitting].Left, 394);
  EXPECT_EQ(d[C::txtPosicionCursor].Top, s.cursor);
  EXPECT_EQ(d[C::pctWaterfall].Top, s.wf_top);
  EXPECT_EQ(d[C::pctWaterfall].Height, s.wf_alto);
  EXPECT_EQ(d[C::pctWaterfall].Width, 1001);
  EXPECT_EQ(d[C::pctWaterfall].Bottom(), 681);
  EXPECT_EQ(d.iOffsetWaterfallY, d[C::pctWaterfall].Top + 50);
  EXPECT_EQ(d[C::cmdTX_RX].Top, s.tx);
  EXPECT_EQ(d[C::cmdTX_RX].Left, 944);
  for (C p : {C::rtfRecibidosSpots, C::rtfRecibidosSpotsQSO, C::rtfInternetSpots, C::rtfInternetSpotsQSO})
    EXPECT_EQ(d[p].Height, s.paneles) << NombreControl(p);
  EXPECT_EQ(d[C::rtfInternetSpots].Left, 295);
  EXPECT_EQ(d[C::rtfInternetSpots].Width, 714);
  EXPECT_EQ(d[C::rtfRecibidosSpots].Width, 280);
  EXPECT_EQ(d[C::rtfRecibidosSpotsQSO], d[C::rtfRecibidosSpots]);
  EXPECT_EQ(d[C::rtfInternetSpotsQSO], d[C::rtfInternetSpots]);
  // Power column.
  const Rect& p = d[C::vsbPotencia];
  EXPECT_EQ(p.Top, s.vu + 10);
  EXPECT_EQ(p.Left, 350);
  EXPECT_EQ(d[C::lblPotencia].Top, p.Top + 30);
  EXPECT_EQ(d[C::lblPotencia].Right(), p.Left - 5);
  EXPECT_EQ(d[C::lblPWR].Left, p.Left - 6);
  EXPECT_EQ(d[C::lblPWR].Top, p.Top - 14);
  EXPECT_EQ(d[C::cmdTune].Right(), p.Left - 6);
  EXPECT_EQ(d[C::cmdTune].Top, p.Top + 55);
  // Switch frames in a row after the power bar.
  int izquierda = p.Right() + 4;
  for (C m : {C::fraTuner, C::fraTune, C::fraAlarma, C::fraModo, C::fraWaterFall, C::FraBeacon}) {
    EXPECT_EQ(d[m].Left, izquierda) << NombreControl(m);
    EXPECT_EQ(d[m].Top, p.Top) << NombreControl(m);
    izquierda = d[m].Right() + 4;
  }
  EXPECT_EQ(d[C::txtDestination].Top, p.Top + 53);
  // Dial and status boxes.
  EXPECT_EQ(d[C::txtFrecuencia].Left, 788);
  EXPECT_EQ(d[C::pctFlechaArriba].Left, d[C::txtFrecuencia].Right() + 1);
  EXPECT_EQ(d[C::pctFlechaAbajo].Left, d[C::txtFrecuencia].Right() + 1);
  EXPECT_EQ(d[C::txtCAT].Left, 862);
  EXPECT_EQ(d[C::txtCAT].Top, 42);
  EXPECT_EQ(d[C::txtRemote].Top, 42);
  EXPECT_EQ(d[C::txtRemote].Right(), 862 - 4);
  EXPECT_EQ(d[C::txtTemporizadorBeacon].Right(), d[C::txtRemote].Left - 5);
  // Overlays and the AF bars.
  EXPECT_EQ(d[C::txtMute].Left, 4 + 56);
  EXPECT_EQ(d[C::txtMute].Top, s.vu + 22);
  EXPECT_EQ(d[C::txtSquelch].Left, 4 + 52);
  EXPECT_EQ(d[C::vsbAF].Left, p.Left + 30);
  EXPECT_EQ(d[C::vsbAF].Top, p.Top);
  EXPECT_EQ(d[C::lblAF].Left, d[C::lblPWR].Left + 34);
  EXPECT_EQ(d[C::vsbAFTenTec].Left, d[C::vsbAF].Left);
  EXPECT_EQ(d[C::vsbAFTenTec].Top, d[C::vsbAF].Top);
  // Cluster rows: widths and rows 2 and 3 aligned on row 1.
  EXPECT_EQ(d[C::rtfClusterComentario].Width, 816);
  EXPECT_EQ(d[C::rtfClusterComentario2].Width, 618);
  EXPECT_EQ(d[C::rtfClusterComentario3].Width, 618);
  EXPECT_EQ(d[C::txtClusterFrecuencia2].Left, d[C::txtClusterFrecuencia].Left);
  EXPECT_EQ(d[C::txtClusterHora].Left, d[C::txtClusterFrecuencia].Right() + 816);
  EXPECT_EQ(d[C::txtClusterHora2].Left, d[C::txtClusterHora3].Left);
  // Every control stays inside the window's client area, but the two
  // background pieces placed beyond its right edge.
  for (const auto& [id, r] : d.Controles()) {
    if (id == IdControl{C::imgFondo, 9} || id == IdControl{C::imgFondo, 11}) continue;
    if (id.control == C::imgFondo && id.indice != 8) continue;  // inside the clock
    EXPECT_GE(r.Left, 0) << NombreControl(id);
    EXPECT_LE(r.Right(), 1014) << NombreControl(id);
    EXPECT_LE(r.Bottom(), 700) << NombreControl(id);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layouts,
                         ::testing::Values(Tamano{1, 630, 480, 340, 588, 580, 101, 520, 400},
                                           Tamano{2, 570, 420, 280, 528, 520, 161, 460, 340}),
                         [](const auto& i) { return "Resolution" + std::to_string(i.param.iResolucion); });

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
  EXPECT_EQ(d[C::pctWaterfall].Height, 161);
  EXPECT_EQ(d.AnchoTwips, 15330);
}

}  // namespace
}  // namespace zirko
