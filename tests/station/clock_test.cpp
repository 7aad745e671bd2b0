/*
 * Checks how a system time becomes the banners, digits and date on the screen. The text functions
 * are tested alone, then RelojUTC is updated by hand, and last a started station lets its own
 * timer do the updates. The clock tests set the fake time first and update afterwards, because a
 * new banner depends on the day read at that update.
 */
#include <gtest/gtest.h>

#include "tests/station/station_fixture.h"

namespace zirko::prueba {
namespace {

TEST(ClockTexts, BannerDigitsAndDate) {
  // The third number is the weekday and the fourth the day of the month; both are 5 here, a
  // Friday.
  TiempoSistema t{2027, 3, 5, 5, 9, 7, 0, 0};
  EXPECT_EQ(BannerRecibidos(t), "    ***********  05/03/2027  ***********  \r\n");
  EXPECT_EQ(BannerInternet(t), std::string(53, ' ') + "***********  05/03/2027  ***********  \r\n");
  EXPECT_EQ(DigitosReloj(t), (std::array<int, 4>{0, 9, 0, 7}));
  EXPECT_EQ(TextoFecha(t), "05/03/2027");
}

TEST(RelojUTC, ABannerAtStartAndAnotherAtMidnight) {
  Traza traza;
  VentanaPrincipalFalsa v(traza);
  LogGrabado log(traza);
  HoraFalsa hora;
  hora.t = {2026, 12, 4, 31, 23, 59, 59, 0};
  RelojUTC reloj(hora, v, log);
  reloj.ActualizarRelojUTC();
  reloj.ActualizarRelojUTC();  // same day: no second banner
  EXPECT_EQ(v.banners[0].size(), 1u);
  EXPECT_EQ(v.digitos, (std::array<int, 4>{2, 3, 5, 9}));
  hora.t = {2027, 1, 5, 1, 0, 0, 0, 0};
  reloj.ActualizarRelojUTC();
  ASSERT_EQ(v.banners[0].size(), 2u);
  ASSERT_EQ(v.banners[1].size(), 2u);
  // The new day's banner stands above the old one.
  EXPECT_NE(v.banners[0][0].find("01/01/2027"), std::string::npos);
  EXPECT_NE(v.banners[0][1].find("31/12/2026"), std::string::npos);
  EXPECT_NE(v.banners[1][0].find("01/01/2027"), std::string::npos);
  EXPECT_EQ(v.digitos, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(traza.back(), "frmQSO.txtFecha=01/01/2027");
  EXPECT_EQ(reloj.UTCActual.wYear, 2027);
}

using StationClock = EstacionPrueba;

TEST_F(StationClock, TheClockTicksEverySecondFromTheLoad) {
  Instalar();
  hora.t = {2026, 12, 4, 31, 23, 59, 59, 0};
  ASSERT_EQ(Crear().Main(), 0);
  EXPECT_EQ(ventana.banners[0].size(), 1u);
  hora.t = {2027, 1, 5, 1, 0, 0, 0, 0};
  // One second is one tick, and that tick reads the time set just above.
  reloj.Avanzar(1000);
  EXPECT_EQ(ventana.banners[0].size(), 2u);
  EXPECT_EQ(ventana.banners[1].size(), 2u);
}

}  // namespace
}  // namespace zirko::prueba
