// The CW identification sent before the pilot tone: the base callsign and/or
// the locator in International Morse, one 0.128 s block per dot.
#pragma once

#include <string>
#include <string_view>

namespace zirko {

// Units of a text: "1" tone, "0" silence. A dot is "1", a dash "111", "0"
// between elements, "000" after each character, "0000000" for a space;
// only A-Z and 0-9 are sent, anything else is left out.
std::string UnidadesMorse(std::string_view texto);

// The text behind the identification: the base callsign followed by a space
// when `con_indicativo`, then the locator in capitals and a space when
// `con_locator`.
std::string TextoIdentificacionCW(std::string_view indicativo, std::string_view locator, bool con_indicativo,
                                  bool con_locator);

}  // namespace zirko
