// Section "VOACAP" of the settings file, shared by every profile: the texts
// of the VOACAP window's boxes. The reader sets a box only from a key that
// is not empty; the writer stores every box as it stands.
#pragma once

#include <array>
#include <string>

namespace zirko {

class Instantanea;
class Lote;

inline constexpr const char* kSeccionVoacap = "VOACAP";

struct TextosVoacap {
  std::array<std::string, 9> ganancia, swr;  // rows 1 to 9
  std::string potencia, longitud1, longitud2;
};

// The boxes as the window loads them, before the settings.
TextosVoacap TextosInicialesVoacap();
void LeerVOACAP(const Instantanea& archivo, TextosVoacap& t);
void GuardarVOACAP(Lote& lote, const TextosVoacap& t);

}  // namespace zirko
