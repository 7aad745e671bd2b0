// What the offscreen window tests share: one QApplication, and a data folder
// that passes the start's installation check.
#pragma once

#include <unistd.h>

#include <QApplication>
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

// <temp>/<nombre>-<pid> with cty.dat and Flags/Rodudiri.ico.
inline std::filesystem::path CarpetaDatosPrueba(const std::string& nombre) {
  const auto dir = std::filesystem::temp_directory_path() / (nombre + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Flags");
  std::ofstream(dir / "cty.dat") << "x";
  std::ofstream(dir / "Flags" / "Rodudiri.ico") << "x";
  return dir;
}

}  // namespace zirko::prueba
