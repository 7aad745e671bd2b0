// What the offscreen window tests share: a data folder that passes the
// start's installation check and a wait that runs the real event loop (for
// the tests on real devices). The application is the test main's.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace zirko::prueba {

// Runs the event loop until `hecho` or `ms` have passed; true when done.
template <typename F>
bool EsperarEventos(F hecho, int ms) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!hecho()) {
    if (std::chrono::steady_clock::now() >= limite) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// A data folder <tmp>/<nombre>-XXXXXX that passes the installation check
// (cty.dat and Flags/Rodudiri.ico), removed with its content. The country
// file holds one record whose only prefix no callsign starts with: the
// countries known are the built-in ones.
class CarpetaDatosPrueba : public CarpetaTemporal {
 public:
  explicit CarpetaDatosPrueba(const std::string& nombre) : CarpetaTemporal(nombre) {
    std::filesystem::create_directories(*this / "Flags");
    std::ofstream(*this / "cty.dat") << "Test Data:  00:  00:  EU:   0.00:     0.00:     0.0:  =:\n    =;\n";
    std::ofstream(*this / "Flags" / "Rodudiri.ico") << "x";
  }
};

}  // namespace zirko::prueba
