// The one QApplication of the spots window and socket tests, created at the
// first call.
#pragma once

#include <QApplication>

namespace zirko::prueba {

inline void Aplicacion() {
  static int argc = 1;
  static char nombre[] = "spots_psk_qt_tests";
  static char* argv[] = {nombre, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

}  // namespace zirko::prueba
