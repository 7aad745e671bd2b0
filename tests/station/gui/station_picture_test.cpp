// The whole station keeps its picture (what a remote link mirrors) up to date
// with what its main window shows, whichever path changed it: a click, a
// part that shows or hides a control itself, the rig moving the power bar
// with its signals blocked, the dial, the remote link's lamp.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>

#include "station/qt/program.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

TEST(StationPicture, FollowsWhatTheMainWindowShowsWhoeverChangesIt) {
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  prueba::ProgramaPrueba estacion("zirko-station-picture");
  estacion.p.datos = &datos;
  ASSERT_EQ(estacion.Arrancar(), 0);
  Programa& programa = *estacion.programa;
  MainWindow& ventana = programa.ventana();
  const StationPicture& foto = programa.estado().Picture();
  using C = ControlPrincipal;
  EXPECT_EQ(foto.callsign, "EA8XYZ");
  EXPECT_EQ(foto.locator, "IL18qi");

  // The waterfall switch, clicked as the operator does, both ways.
  const bool waterfall = ventana.imgONWaterFallVisible();
  ASSERT_EQ(foto.waterfall, waterfall);
  QTest::mouseClick(ventana.Control(waterfall ? C::imgONWaterFall : C::imgOFFWaterFall), Qt::LeftButton);
  EXPECT_EQ(foto.waterfall, !waterfall);
  QTest::mouseClick(ventana.Control(waterfall ? C::imgOFFWaterFall : C::imgONWaterFall), Qt::LeftButton);
  EXPECT_EQ(foto.waterfall, waterfall);

  // Controls shown and hidden by the parts that reach the widgets directly.
  for (auto [control, campo] : {std::pair{C::txtSquelch, &StationPicture::squelch_shown},
                                std::pair{C::fraTuner, &StationPicture::tuner_shown},
                                std::pair{C::lblPotencia, &StationPicture::power_shown}}) {
    for (bool on : {true, false, true}) {
      ventana.Control(control)->setVisible(on);
      EXPECT_EQ(foto.*campo, on) << NombreControl(control);
    }
  }

  // The rig's own power setting, shown without telling the bar's handlers.
  auto* barra = qobject_cast<QScrollBar*>(ventana.Control(C::vsbPotencia));
  ASSERT_NE(barra, nullptr);
  {
    const QSignalBlocker bloqueo(barra);
    barra->setRange(5, 200);
    barra->setValue(120);
  }
  EXPECT_EQ(foto.power_minimum, 5);
  EXPECT_EQ(foto.power_maximum, 200);
  EXPECT_EQ(foto.power_value, 120);

  ventana.EscribirDial("7038.6");
  EXPECT_EQ(foto.dial, "7038.6");
  EXPECT_EQ(foto.dial_hz, 7038600);

  // A base that cannot listen (no password) shows its lamp red.
  EXPECT_FALSE(programa.remoto().IniciarServidor("7800", ""));
  EXPECT_EQ(foto.link_colour, 255);
}

}  // namespace
}  // namespace zirko
