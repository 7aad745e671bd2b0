#include "radio/callsign.h"

#include <algorithm>

namespace zirko {

namespace {

std::string Minusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool CajaMixta(std::string_view p) { return Mayusculas(p) != p && Minusculas(p) != p; }

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsLetra(char c) { return c >= 'A' && c <= 'Z'; }

// Character at 1-based position k, or '\0' past the end (fails every test).
char En(const std::string& s, size_t k) { return k >= 1 && k <= s.size() ? s[k - 1] : '\0'; }

bool SoloLetrasYDigitos(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return EsDigito(c) || EsLetra(c); });
}

}  // namespace

std::string Mayusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string ComprobarIndicativo(std::string_view p) {
  if (CajaMixta(p)) return "";
  std::string s = Mayusculas(p);
  if (!SoloLetrasYDigitos(s)) return "";
  if (s.size() < 4 || s.size() > 9) return "";
  char c1 = En(s, 1);
  if (c1 < '1' || c1 > '9') return "";
  size_t n;
  if (EsDigito(En(s, 2)) && EsDigito(En(s, 3)))
    n = 4;
  else if (EsDigito(En(s, 2)))
    n = 3;
  else
    n = 2;
  if (!EsLetra(En(s, n)) || !EsLetra(En(s, n + 1))) return "";
  if (!EsDigito(En(s, n + 3))) return "";
  return s;
}

std::string ValidarIndicativo(std::string_view p) {
  std::string cb = ComprobarIndicativo(p);
  if (!cb.empty()) return cb;
  if (CajaMixta(p)) return "";
  std::string s = Mayusculas(p);
  if (!SoloLetrasYDigitos(s)) return "";
  if (s.size() < 4 || s.size() > 7) return "";
  if (std::count_if(s.begin(), s.begin() + 3, EsDigito) == 0) return "";
  if (std::count_if(s.begin(), s.end(), EsDigito) > 2) return "";
  return s;
}

std::string IndicativoBase(std::string_view p) { return Mayusculas(ParteBase(p)); }

std::string_view ParteBase(std::string_view p) {
  if (p.find('#') != std::string_view::npos || p.size() > 20) return {};
  size_t barras = static_cast<size_t>(std::count(p.begin(), p.end(), '/'));
  if (barras == 0) return p;
  if (barras == 1) {
    size_t k = p.find('/') + 1;  // 1-based position
    return k > 4 ? p.substr(0, k - 1) : p.substr(k);
  }
  if (barras == 2) {
    size_t a = p.find('/');
    size_t b = p.find('/', a + 1);
    return p.substr(a + 1, b - a - 1);
  }
  return {};
}

std::string PrefijoBusqueda(std::string_view p) {
  size_t k = p.find('/');
  if (k != std::string_view::npos) return std::string(p.substr(0, k + 1));
  return IndicativoBase(p);
}

uint8_t TienePrefijoCorto(std::string_view p) {
  auto pos = [&](char c) -> unsigned {
    size_t k = p.find(c);
    return k == std::string_view::npos ? 0u : static_cast<unsigned>(k + 1);
  };
  uint8_t suma = static_cast<uint8_t>(pos('\\') + pos('/'));
  return (suma == 3 || suma == 4) ? 1 : 0;
}

}  // namespace zirko
