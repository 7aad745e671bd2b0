/*
 * Turns a click in a spot pane or cluster row into values the caller can act on, without touching
 * a widget. A click in text takes two steps that need the same text and rule: BuscarPalabra finds
 * the word's bounds, then AccionDePalabra decides where the word goes and, for rule B, looks again
 * at what follows it. The row addressee and the row frequency are separate calculations, and
 * nothing here keeps state between calls.
 */
#include "station/spot_panes.h"

#include "radio/callsign.h"
#include "platform/numbers.h"

namespace zirko {

namespace {
bool Blanco(char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == 0x2029; }
bool Separador(char16_t c, ReglaPalabra r) {
  if (r == ReglaPalabra::B) return c == u':';
  return Blanco(c) || c == u',' || c == u'.';
}
std::string Utf8(const std::u16string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      r.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      r.push_back(static_cast<char>(0xC0 | (c >> 6)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      r.push_back(static_cast<char>(0xE0 | (c >> 12)));
      r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      r.push_back(static_cast<char>(0xF0 | (c >> 18)));
      r.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return r;
}
}  // namespace

// The start is sought backwards over blanks only, the end forwards over the rule's separators. In
// "CQ EA1ABC, 73" with p = 5, the blank at 2 gives inicio 3 and the comma at 9 gives fin 9.
Eleccion BuscarPalabra(const std::u16string& texto, int p, ReglaPalabra regla) {
  const int n = static_cast<int>(texto.size());
  if (p < 0) p = 0;
  if (p > n) p = n;
  Eleccion e;
  e.inicio = 0;
  for (int i = p; i >= 0; --i)
    if (i < n && Blanco(texto[static_cast<size_t>(i)])) {
      e.inicio = i + 1;
      break;
    }
  // A caret behind a final blank, or an empty text, ends here with an empty word and inicio equal
  // to fin.
  if (e.inicio + 1 > n) {
    e.fin = e.inicio;
    return e;
  }
  e.fin = n;
  for (int i = e.inicio + 1; i < n; ++i)
    if (Separador(texto[static_cast<size_t>(i)], regla)) {
      e.fin = i;
      break;
    }
  e.palabra = texto.substr(static_cast<size_t>(e.inicio), static_cast<size_t>(e.fin - e.inicio));
  return e;
}

bool ValidarNombre(const std::string& nombre) {
  for (char c : Mayusculas(nombre))
    if (c < 'A' || c > 'Z') return false;
  return true;
}

AccionPalabra AccionDePalabra(const std::u16string& texto, const Eleccion& e, ReglaPalabra regla) {
  AccionPalabra a;
  std::string palabra = Utf8(e.palabra);
  switch (regla) {
    case ReglaPalabra::A:
      if (!ValidarIndicativo(palabra).empty()) {
        a = {Objetivo::Destino, palabra};
      } else if (ValidarNombre(palabra)) {
        a = {Objetivo::NombreQSO, palabra};
      }
      break;
    case ReglaPalabra::B:
      // A word at the very end of the text has nothing left to compare and fails the match.
      // compare throws when fin lies beyond the text, so e must come from this same text.
      if (texto.compare(static_cast<size_t>(e.fin), 2, u": ") == 0 && static_cast<size_t>(e.fin) + 2 <= texto.size())
        a = {Objetivo::Destino, palabra};
      break;
    case ReglaPalabra::C:
      // "SWL-123" leaves "123"; four characters or fewer leave an empty text.
      if (palabra.rfind("SWL", 0) == 0) palabra = palabra.size() > 4 ? palabra.substr(4) : std::string();
      a = {Objetivo::Destino, palabra};
      break;
  }
  return a;
}

std::string DestinatarioFila(int fila, const std::string& indicativo, const std::string& otro,
                             const std::string& base_propia) {
  if (fila == 1) return indicativo;
  return indicativo == base_propia ? otro : indicativo;
}

std::optional<Sintonia> SintoniaFila(const std::string& fila_khz, int32_t dial_hz, bool transmitiendo) {
  // "7074.5" becomes 7074500, so the dial is compared as a number and "7074.50" counts as the same
  // frequency.
  const int64_t hz = RedondearPar(Val(fila_khz) * 1000.0);
  if (transmitiendo || hz == dial_hz) return std::nullopt;
  Sintonia s;
  s.hz = static_cast<int32_t>(hz);
  s.dial = fila_khz.find('.') == std::string::npos ? fila_khz + ".0" : fila_khz;
  return s;
}

}  // namespace zirko
