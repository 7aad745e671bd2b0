// Windows-1252 <-> UTF-8: the text of peers (spot server, cluster, remote
// frames) and of shared files (ADIF) is Windows-1252 on the wire; inside the
// program every text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zirko {

// Every byte maps to one character; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, so nothing is lost on a round trip.
std::string Cp1252AUtf8(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'; invalid UTF-8 sequences
// are taken byte by byte as Windows-1252 already.
std::string Utf8ACp1252(std::string_view utf8);

// As Utf8ACp1252, for text a person reads at the other end (a meter's
// text): a letter without a Windows-1252 byte is spelt with the nearest
// Latin letters instead of '?': Latin letters lose their diacritic (ł l,
// ț t), Russian letters are transliterated (Громкость Gromkost).
std::string Utf8ACp1252Legible(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool EsUtf8Valido(std::string_view bytes);

}  // namespace zirko
