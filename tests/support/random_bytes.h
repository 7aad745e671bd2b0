// Bytes that are no file of any kind, the same for the same seed: what a
// damaged or foreign file holds where a test needs one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zirko::prueba {

inline std::string BytesAlAzar(size_t n, uint32_t semilla) {
  std::string bytes(n, '\0');
  for (char& c : bytes) {
    semilla = semilla * 1103515245u + 12345u;
    c = static_cast<char>(semilla >> 24);
  }
  return bytes;
}

}  // namespace zirko::prueba
