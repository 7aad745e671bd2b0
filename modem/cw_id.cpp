/*
 * Builds the text of the CW identification and expands text into Morse timing units. The two steps
 * are independent: the caller passes the result of TextoIdentificacionCW to UnidadesMorse.
 */
#include "modem/cw_id.h"

#include "radio/callsign.h"

namespace zirko {
namespace {

// International Morse, letters A-Z then digits 0-9.
constexpr const char* kLetras[26] = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",   ".---", "-.-",  ".-..", "--",
    "-.",   "---",  ".--.", "--.-", ".-.", "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
constexpr const char* kDigitos[10] = {"-----", ".----", "..---", "...--", "....-",
                                      ".....", "-....", "--...", "---..", "----."};

// Knows capitals and digits only; nullptr tells the caller to skip the character.
const char* Patron(char c) {
  if (c >= 'A' && c <= 'Z') return kLetras[c - 'A'];
  if (c >= '0' && c <= '9') return kDigitos[c - '0'];
  return nullptr;
}

}  // namespace

// "A" gives "10111000". A space adds its seven zeros to the three that end the previous character,
// so words are ten units apart.
std::string UnidadesMorse(std::string_view texto) {
  std::string u;
  for (char c : texto) {
    if (c == ' ') {
      u += "0000000";
      continue;
    }
    const char* p = Patron(c);
    if (p == nullptr) continue;
    for (const char* e = p; *e != '\0'; ++e) {
      if (e != p) u += '0';
      u += (*e == '.') ? "1" : "111";
    }
    u += "000";
  }
  return u;
}

// With both flags false the result is empty, which yields no units.
std::string TextoIdentificacionCW(std::string_view indicativo, std::string_view locator, bool con_indicativo,
                                  bool con_locator) {
  std::string fuente;
  if (con_indicativo) fuente += IndicativoBase(indicativo) + " ";
  if (con_locator) fuente += Mayusculas(locator) + " ";
  return fuente;
}

}  // namespace zirko
