#include "settings/beacon_timer.h"

#include <gtest/gtest.h>

#include "tests/settings/support/fakes.h"

namespace zirko {
namespace {

struct CasoPausa {
  int posicion, minutos, segundos;
  int tiempo;
  const char* x;
  const char* reloj;
};

TEST(BeaconPause, MultiplierCycleAndClock) {
  const CasoPausa casos[] = {
      {1, 0, 31, 0, "0X", "00:00"},      // position 1 is no pause
      {2, 0, 31, 62, "2X", "01:02"},     // Zk05 at 2X
      {2, 0, 30, 60, "2X", "00:60"},     // 60 s still counts as seconds
      {2, 0, 48, 96, "2X", "01:36"},
      {4, 0, 31, 124, "4X", "02:04"},
      {12, 11, 0, 7920, "12X", "59:59"},  // 132 min: the clock stops at 59:59
      {12, 44, 0, 31680, "12X", "59:59"},
      {12, 46, 0, kTiempoBeaconMaximo, "12X", "59:59"},  // 33120 s cut to the 16-bit range
      // Cycles of an hour or more: a real pause and a clock that shows it.
      {2, 262, 0, 31440, "2X", "524:00"},
      {3, 262, 0, kTiempoBeaconMaximo, "3X", "546:07"},
      {1, 262, 0, 0, "0X", "00:00"},
      {2, 60, 0, 7200, "2X", "120:00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.posicion) + " x " + std::to_string(c.minutos) + ":" + std::to_string(c.segundos));
    CalculoBeacon r = CalcularPausaBeacon(c.posicion, c.minutos, c.segundos);
    EXPECT_EQ(r.tiempo, c.tiempo);
    EXPECT_EQ(r.lblX, c.x);
    EXPECT_EQ(r.lblReloj, c.reloj);
  }
}

TEST(BeaconPause, CountdownBox) {
  const std::pair<int, const char*> casos[] = {{60, "60"}, {61, "1"}, {119, "1"}, {120, "2"},
                                               {3599, "59"}, {-3, "-3"}, {0, "0"}};
  for (auto [n, texto] : casos) EXPECT_EQ(TextoTiempoBeacon(n), texto) << n;
}

TEST(BeaconPause, FollowsTheCycleAndRestartsOnlyARunningBeacon) {
  RegistroLlamadas log;
  prueba::InterruptorGrabado interruptor(log);
  CicloModo ciclo{0, 31};
  TemporizadorBeacon t([&] { return ciclo; }, &interruptor);
  t.CalcularTiempoBeacon(2);
  EXPECT_EQ(t.TiempoBeacon(), 62);
  ciclo = {262, 0};
  t.CalcularTiempoBeacon(2);
  EXPECT_EQ(t.TiempoBeacon(), 31440);  // never the stale 62
  EXPECT_EQ(t.lblReloj(), "524:00");
  t.MostrarTiempoBeacon(125);
  EXPECT_EQ(interruptor.caja, "2");

  t.ReiniciarBeaconActivo();
  EXPECT_TRUE(log.empty());
  interruptor.activo = true;
  t.ReiniciarBeaconActivo();
  EXPECT_EQ(log, (RegistroLlamadas{"imgONBeacon_Click", "imgOFFBeacon_Click"}));
  EXPECT_TRUE(interruptor.activo);
}

}  // namespace
}  // namespace zirko
