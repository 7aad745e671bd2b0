// The main of the test executables that need a Qt application: it exists
// before the first test and lives to the end of the process (windows a test
// leaves behind may still refer to it). Windows are offscreen unless the
// environment chose a platform, also when ctest lists the tests.
#include <gtest/gtest.h>

#ifdef ZIRKO_TEST_WIDGETS
#include <QApplication>
using Aplicacion = QApplication;
#else
#include <QCoreApplication>
using Aplicacion = QCoreApplication;
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  static int argc_qt = 1;
  static char* argv_qt[] = {argv[0], nullptr};
  new Aplicacion(argc_qt, argv_qt);
  return RUN_ALL_TESTS();
}
