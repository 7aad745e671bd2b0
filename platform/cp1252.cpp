#include "platform/cp1252.h"

#include <cstdint>

namespace zirko {

namespace {

// Code points of bytes 0x80..0x9F.
constexpr char32_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void PonerUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
size_t LeerUtf8(std::string_view s, size_t i, char32_t& cp) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  if (c < 0x80) { cp = c; return 1; }
  size_t n;
  char32_t min;
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; min = 0x80; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; min = 0x800; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; min = 0x10000; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Letters of U+0100..U+017F without their diacritic.
constexpr char kSinDiacritico[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Russian letters А..Я in Latin letters (capitals; the hard and soft signs
// have none).
constexpr const char* kCirilico[32] = {
    "A", "B", "V", "G", "D", "E", "ZH", "Z", "I", "I", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "KH", "TS", "CH", "SH", "SHCH", "", "Y", "", "E", "IU", "IA"};

// The Windows-1252 byte of a code point, or 0 when it has none.
char ByteCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int k = 0; k < 32; ++k)
    if (kAltos[k] == cp) return static_cast<char>(0x80 + k);
  return 0;
}

std::string Convertir(std::string_view utf8, bool legible) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    size_t n = LeerUtf8(utf8, i, cp);
    if (n == 0) {  // not UTF-8: keep the byte as it is
      out.push_back(utf8[i]);
      ++i;
      continue;
    }
    i += n;
    if (cp == 0) {
      out.push_back('\0');
    } else if (char b = ByteCp1252(cp)) {
      out.push_back(b);
    } else if (!legible) {
      out.push_back('?');
    } else if (cp >= 0x100 && cp < 0x180) {
      out.push_back(kSinDiacritico[cp - 0x100]);
    } else if (cp >= 0x218 && cp <= 0x21B) {  // Romanian ș ț with the comma below
      out.push_back("SsTt"[cp - 0x218]);
    } else if ((cp >= 0x410 && cp <= 0x44F) || cp == 0x401 || cp == 0x451) {
      const bool mayuscula = cp < 0x430;
      const char32_t k = cp == 0x401 || cp == 0x451 ? 5 : (cp - 0x410) % 32;  // Ё as Е
      std::string l = kCirilico[k];
      // A capital spelt with several letters is all capitals only before
      // another capital: "Zh" in Жук, "ZH" in ЖУК.
      char32_t siguiente = 0;
      if (i < utf8.size()) LeerUtf8(utf8, i, siguiente);
      const bool en_mayusculas = (siguiente >= 0x410 && siguiente < 0x430) || siguiente == 0x401;
      for (size_t c = 0; c < l.size(); ++c)
        if (!mayuscula || (c > 0 && !en_mayusculas)) l[c] = static_cast<char>(l[c] - 'A' + 'a');
      out += l;
    } else {
      out.push_back('?');
    }
  }
  return out;
}

}  // namespace

std::string Cp1252AUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    uint8_t c = static_cast<uint8_t>(ch);
    char32_t cp = c;
    if (c >= 0x80 && c < 0xA0) cp = kAltos[c - 0x80];
    PonerUtf8(out, cp);
  }
  return out;
}

std::string Utf8ACp1252(std::string_view utf8) { return Convertir(utf8, false); }

std::string Utf8ACp1252Legible(std::string_view utf8) { return Convertir(utf8, true); }

bool EsUtf8Valido(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp;
    size_t n = LeerUtf8(bytes, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace zirko
