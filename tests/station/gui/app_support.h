// What the offscreen window tests share: one QApplication, and a data folder
// that passes the start's installation check.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

namespace zirko::prueba {

inline void AsegurarAplicacion() {
  static int argc = 1;
  static char nombre[] = "station_gui_tests";
  static char* argv[] = {nombre, nullptr};
  if (!qApp) new QApplication(argc, argv);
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
