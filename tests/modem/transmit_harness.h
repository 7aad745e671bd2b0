// Running the zirko-modem harness from a test: it is built beside the test
// executables.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace zirko::prueba {

// bin/zirko-modem of this build.
inline std::string ProgramaHarness() {
  char ruta[4096];
  const ssize_t n = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
  if (n <= 0) return {};
  std::string s(ruta, static_cast<size_t>(n));
  return s.substr(0, s.rfind('/') + 1) + "zirko-modem";
}

// Runs a command and returns its standard output; its exit status in `rc`.
inline std::string Ejecutar(const std::string& cmd, int& rc) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) {
    rc = -1;
    return out;
  }
  char buf[512];
  while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
  rc = pclose(p);
  return out;
}

}  // namespace zirko::prueba
