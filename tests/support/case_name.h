// Names for the cases of a value-parameterised table, so that a case can be
// picked with `ctest -R` and two runs compared by name:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, Values(...),
//                            [](const auto& i) { return prueba::NombreCaso({i.param.a, i.param.b}); });
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zirko::prueba {

// The parts joined by '_', each cut to 24 characters, in the characters a
// test name may hold: letters and digits stay, '-' reads "minus", an empty
// part "empty", and any other character becomes '_'.
inline std::string NombreCaso(std::initializer_list<std::string_view> partes) {
  std::string nombre;
  for (std::string_view parte : partes) {
    if (!nombre.empty()) nombre += '_';
    if (parte.empty()) nombre += "empty";
    for (char c : parte.substr(0, 24)) {
      const bool alfanumerico = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      nombre += alfanumerico ? std::string(1, c) : c == '-' ? "minus" : "_";
    }
  }
  return nombre;
}

}  // namespace zirko::prueba
