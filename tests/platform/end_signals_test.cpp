#include "platform/qt/end_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>

namespace zirko {
namespace {

// Runs the event loop until `hecho` or 2 s.
template <typename F>
void Esperar(F hecho) {
  QElapsedTimer t;
  t.start();
  while (!hecho() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(SenalesDeFin, TermAndIntReachTheEventLoopAndTheProcessLivesOn) {
  int argc = 1;
  char nombre[] = "platform_qt_tests";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);
  int llamadas = 0;
  {
    SenalesDeFin fin([&] { ++llamadas; });
    ASSERT_TRUE(fin.Activas());
    for (int senal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(senal);
      const int antes = llamadas;
      ::raise(senal);
      EXPECT_EQ(llamadas, antes) << "never from inside the handler";
      Esperar([&] { return llamadas > antes; });
      EXPECT_EQ(llamadas, antes + 1);
    }
  }
  // Gone: the default action is back (checked without dying).
  struct sigaction sa {};
  ::sigaction(SIGTERM, nullptr, &sa);
  EXPECT_EQ(sa.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace zirko
