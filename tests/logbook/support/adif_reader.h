// A reader of ADIF files written here from the format's rules, apart from
// the program's own: a file that does not begin with "<" has a header up to
// "<EOH>"; a field is "<NAME:LENGTH[:TYPE]>" followed by exactly LENGTH
// bytes; "<EOR>" ends a record; text between fields is skipped. A record
// still open at the end of the file is handed back marked cut.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zirko::prueba {

struct RegistroLeido {
  std::map<std::string, std::string> campos;  // names in upper case
  bool cortado = false;                       // no "<EOR>", or a value past the end
};

inline std::vector<RegistroLeido> LeerADIFIndependiente(std::string_view t) {
  auto Mayus = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
  };
  std::vector<RegistroLeido> r;
  size_t p = 0;
  if (!t.empty() && t[0] != '<') {
    // The header: everything up to its "<EOH>", whatever the case.
    const std::string todo = Mayus(std::string(t));
    const size_t eoh = todo.find("<EOH>");
    if (eoh == std::string::npos) return r;
    p = eoh + 5;
  }
  RegistroLeido actual;
  bool abierto = false;
  while ((p = t.find('<', p)) != std::string_view::npos) {
    const size_t g = t.find('>', p);
    if (g == std::string_view::npos) {
      actual.cortado = true;
      abierto = true;
      break;
    }
    const std::string etiqueta = Mayus(std::string(t.substr(p + 1, g - p - 1)));
    p = g + 1;
    if (etiqueta == "EOR") {
      r.push_back(actual);
      actual = RegistroLeido{};
      abierto = false;
      continue;
    }
    const size_t dos = etiqueta.find(':');
    if (dos == std::string::npos) continue;
    const std::string nombre = etiqueta.substr(0, dos);
    std::string largo = etiqueta.substr(dos + 1);
    largo = largo.substr(0, largo.find(':'));
    size_t n = 0;
    bool numero = !largo.empty() && largo.size() < 12;
    for (char c : largo) {
      if (c < '0' || c > '9') numero = false;
      if (numero) n = n * 10 + static_cast<size_t>(c - '0');
    }
    if (!numero) continue;
    abierto = true;
    if (n > t.size() - p) {
      actual.campos[nombre] = std::string(t.substr(p));
      actual.cortado = true;
      p = t.size();
      break;
    }
    actual.campos[nombre] = std::string(t.substr(p, n));
    p += n;
  }
  if (abierto) {
    actual.cortado = true;
    r.push_back(actual);
  }
  return r;
}

}  // namespace zirko::prueba
