// The one QCoreApplication of the remote loopback tests.
#pragma once

#include <QCoreApplication>

namespace zirko::prueba {

inline void AsegurarNucleo() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char nombre[] = "remote_loopback_tests";
  static char* argv[] = {nombre, nullptr};
  new QCoreApplication(argc, argv);
}

}  // namespace zirko::prueba
