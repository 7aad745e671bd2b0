#include "platform/timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace zirko {
namespace {

TEST(Timer, IntervalZeroNeverTicks) {
  RelojFalso reloj;
  int ticks = 0;
  Timer t(reloj, "tmr", [&] { ++ticks; });
  t.SetEnabled(true);
  reloj.Avanzar(10000);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(t.Corriendo());
  t.SetInterval(100);
  reloj.Avanzar(1000);
  EXPECT_EQ(ticks, 10);
}

TEST(Timer, EnablingARunningTimerKeepsItsRemainingTime) {
  RelojFalso reloj;
  std::vector<int64_t> ticks;
  Timer t(reloj, "tmr", [&] { ticks.push_back(reloj.Ahora()); });
  t.SetInterval(100);
  t.SetEnabled(true);
  reloj.Avanzar(60);
  t.SetEnabled(true);  // no effect on the count
  reloj.Avanzar(60);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0], 100);
  // Restart: the full interval counts from now.
  t.Reiniciar(100);  // at 120
  reloj.Avanzar(99);
  EXPECT_EQ(ticks.size(), 1u);
  reloj.Avanzar(1);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[1], 220);
}

TEST(Timer, OneShotDelayFlagAndOrder) {
  RelojFalso reloj;
  std::vector<std::string> orden;
  Timer retardo(reloj, "tmrRetardo");
  retardo.SetOnTick([&] {
    orden.push_back("retardo");
    retardo.SetEnabled(false);
  });
  Timer rapido(reloj, "tmrRapido", [&] { orden.push_back("rapido"); });
  retardo.Reiniciar(250);
  rapido.Reiniciar(100);
  reloj.Avanzar(149);
  EXPECT_TRUE(retardo.Corriendo());
  reloj.Avanzar(200);
  EXPECT_FALSE(retardo.Corriendo());
  EXPECT_EQ(orden, (std::vector<std::string>{"rapido", "rapido", "retardo", "rapido"}));
}

TEST(Timer, HandlerMayStopAndDestroyOtherTimers) {
  RelojFalso reloj;
  int b_ticks = 0;
  auto b = std::make_unique<Timer>(reloj, "b", [&] { ++b_ticks; });
  Timer a(reloj, "a", [&] { b.reset(); });
  a.Reiniciar(10);
  b->Reiniciar(10);
  reloj.Avanzar(50);
  EXPECT_EQ(b_ticks, 0);
}

}  // namespace
// A table's timers take their rows' states only once all exist, and each
// tick names its row.
TEST(TablaTimers, RowsGiveNamesStatesAndTickIndexes) {
  RelojFalso reloj;
  std::vector<size_t> ticks;
  const FilaTimer filas[] = {{"tmrA", 100, true}, {"tmrB", 0, true}, {"tmrC", 30, false}};
  TablaTimers t(reloj, filas, [&](size_t i) { ticks.push_back(i); });
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].Name(), "tmrA");
  EXPECT_TRUE(t[1].Enabled());
  EXPECT_FALSE(t[1].Corriendo());  // enabled with interval 0: asleep
  EXPECT_EQ(t[2].Interval(), 30);
  EXPECT_FALSE(t[2].Enabled());
  t[2].SetEnabled(true);
  reloj.Avanzar(100);
  EXPECT_EQ(ticks, (std::vector<size_t>{2, 2, 2, 0}));
}

}  // namespace zirko
