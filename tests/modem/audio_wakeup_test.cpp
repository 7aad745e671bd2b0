// The wake-up from PortAudio's thread: many signals from another thread
// make few avisos, each on the UI thread, and none is lost.
#include "modem/qt/audio_wakeup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

namespace zirko {
namespace {

TEST(DespertadorHilo, CoalescesSignalsFromAnotherThreadOntoTheUiThread) {
  int argc = 1;
  char nombre[] = "wakeup_test";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);
  DespertadorHilo d;
  ASSERT_TRUE(d.Valido());
  std::atomic<int> enviados{0};
  int avisos = 0;
  bool en_hilo_ui = true;
  d.SetAviso([&] {
    ++avisos;
    en_hilo_ui = en_hilo_ui && QThread::currentThread() == app.thread();
  });
  std::thread hilo([&] {
    for (int i = 0; i < 10000; ++i) {
      d.Senalar();
      ++enviados;
    }
  });
  hilo.join();
  QTimer::singleShot(200, &app, [&] { app.quit(); });
  app.exec();
  EXPECT_TRUE(en_hilo_ui);
  EXPECT_GE(avisos, 1);
  EXPECT_LT(avisos, 100);  // at most one pending at a time

  // A signal after the last aviso is delivered too.
  const int antes = avisos;
  d.Senalar();
  QTimer::singleShot(100, &app, [&] { app.quit(); });
  app.exec();
  EXPECT_EQ(avisos, antes + 1);
}

}  // namespace
}  // namespace zirko
