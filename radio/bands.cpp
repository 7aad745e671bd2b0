#include "radio/bands.h"

namespace zirko {

TipoBanda BandaDeFrecuencia(double m) {
  struct Fila {
    double hasta;  // upper bound, exclusive
    const char* nombre;
    int r, g, b;
    uint8_t indice;
  };
  static constexpr Fila kBandas[] = {
      {0.1, "ELF", 84, 84, 84, 1},     {0.3, "LF", 255, 51, 0, 2},
      {1, "MF", 0, 153, 255, 3},       {3, "160M", 102, 255, 51, 4},
      {5, "80M", 204, 51, 204, 5},     {6, "60M", 51, 51, 204, 6},
      {9, "40M", 51, 102, 204, 7},     {13, "30M", 102, 204, 102, 8},
      {17, "20M", 255, 204, 0, 9},     {20, "17M", 255, 255, 51, 10},
      {23, "15M", 204, 153, 102, 11},  {25, "12M", 142, 35, 35, 12},
      {28, "11M", 255, 102, 255, 13},  {40, "10M", 255, 102, 255, 14},
      {60, "6M", 255, 0, 0, 15},       {100, "4M", 204, 0, 0, 16},
      {200, "2M", 255, 51, 102, 17},
  };
  for (const Fila& f : kBandas)
    if (m < f.hasta) return TipoBanda{f.nombre, f.r + 256 * f.g + 65536 * f.b, f.indice};
  return TipoBanda{"70CM", 119 + 256 * 119 + 65536 * 0, 17};
}

}  // namespace zirko
