// The band table: the name, colour and index of the band a frequency lies in.
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

// Band of a frequency in MHz.
struct TipoBanda {
  std::string Nombre;
  int32_t Color = 0;  // red + 256 green + 65536 blue
  uint8_t Indice = 0;
};
TipoBanda BandaDeFrecuencia(double mhz);

}  // namespace zirko
