/*
 * Makes each test folder with mkdtemp, removes it recursively on destruction, and reads or writes
 * whole files as raw bytes without reporting failed streams.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zirko::prueba {

CarpetaTemporal::CarpetaTemporal(const std::string& nombre) {
  std::string plantilla = (std::filesystem::temp_directory_path() / (nombre + "-XXXXXX")).string();
  // mkdtemp swaps the six X's for a unique suffix in place, so plantilla then holds the real
  // folder name.
  if (!::mkdtemp(plantilla.data())) throw std::runtime_error("cannot create a temporary folder " + plantilla);
  ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
  // A test may have taken the folder's rights away; give them back first.
  std::error_code ec;
  std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all, ec);
  // Passing ec keeps a filesystem error from throwing out of the destructor.
  std::filesystem::remove_all(ruta_, ec);
}

std::string LeerBytes(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void EscribirBytes(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}

}  // namespace zirko::prueba
