// Callsign analysis: CB or amateur, usable at all, base callsign without
// portable parts, country lookup key, short prefix before a separator.
// Plain functions; none changes its argument or keeps state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zirko {

// Upper-case callsign when it has the CB form (a number, two letters, a
// number), else "".
std::string ComprobarIndicativo(std::string_view p);

// Upper-case callsign when it is a CB callsign or a valid amateur callsign
// (4 to 7 letters and digits, a digit among the first three, at most two
// digits), else "".
std::string ValidarIndicativo(std::string_view p);

// Upper-case base callsign: EA8/G4ABC/P -> G4ABC. "" for a text holding "#",
// longer than 20 characters, or with three or more slashes.
std::string IndicativoBase(std::string_view p);

// The part of p that IndicativoBase takes, as typed (not upper-cased).
std::string_view ParteBase(std::string_view p);

// Key of the country lookup: the text up to and including its first slash,
// unchanged, else the base callsign.
std::string PrefijoBusqueda(std::string_view p);

// 1 when a separator ("/" or "\") sits at position 3 or 4, else 0.
uint8_t TienePrefijoCorto(std::string_view p);

// ASCII upper case, as the callsign rules compare.
std::string Mayusculas(std::string_view s);

}  // namespace zirko
