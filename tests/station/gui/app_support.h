// What the offscreen window tests share: one QApplication, a data folder
// that passes the start's installation check, and a wait that runs the real
// event loop (for the tests on real devices).
#pragma once

#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace zirko::prueba {

// The first call creates it under `nombre`; later calls find it.
inline void AsegurarAplicacion(const char* nombre = "station_gui_tests") {
  static int argc = 1;
  static std::string programa;
  static char* argv[] = {nullptr, nullptr};
  if (qApp) return;
  programa = nombre;
  argv[0] = programa.data();
  new QApplication(argc, argv);
}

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

// <temp>/<nombre>-<pid> with cty.dat and Flags/Rodudiri.ico.
inline std::filesystem::path CarpetaDatosPrueba(const std::string& nombre) {
  const auto dir = std::filesystem::temp_directory_path() / (nombre + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Flags");
  std::ofstream(dir / "cty.dat") << "x";
  std::ofstream(dir / "Flags" / "Rodudiri.ico") << "x";
  return dir;
}

}  // namespace zirko::prueba
