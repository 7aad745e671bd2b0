// The rate monitor: KB/s per one-second report from the socket's running
// totals, its counters from the start, and the restart past 99000000 bytes.
#include "remote/rate_monitor.h"

#include <gtest/gtest.h>

namespace zirko {
namespace {

TEST(MonitorVelocidad, ReportsKilobytesPerSecondSinceThePreviousReport) {
  MonitorVelocidad m;
  m.Iniciar(5000, 70000);  // the socket had carried bytes before the link came up
  EXPECT_EQ(m.Informe(5000, 70000), "Send: 0 KB/s   Recv: 0 KB/s");
  EXPECT_EQ(m.Informe(5000 + 3 * 1024, 70000 + 12 * 1024 + 1023), "Send: 3 KB/s   Recv: 12 KB/s");
  EXPECT_EQ(m.Enviados(), 3 * 1024);
  EXPECT_EQ(m.Recibidos(), 12 * 1024 + 1023);
  // A new socket counts from zero: no negative rate.
  EXPECT_EQ(m.Informe(2048, 0), "Send: 0 KB/s   Recv: 0 KB/s");
  EXPECT_EQ(m.Informe(4096, 1024), "Send: 2 KB/s   Recv: 1 KB/s");
}

TEST(MonitorVelocidad, ACounterPast99000000StartsAgain) {
  struct Caso {
    int64_t enviados, recibidos;
    bool reinicia;
  };
  for (const Caso& c : {Caso{99000000, 0, false}, Caso{99000001, 0, true}, Caso{0, 99000001, true}}) {
    MonitorVelocidad m;
    m.Iniciar(0, 0);
    m.Informe(c.enviados, c.recibidos);
    EXPECT_EQ(m.Enviados() == 0 && m.Recibidos() == 0, c.reinicia) << c.enviados << " " << c.recibidos;
    EXPECT_TRUE(m.Activo());
  }
}

}  // namespace
}  // namespace zirko
