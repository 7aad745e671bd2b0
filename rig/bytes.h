// Byte strings of the CAT link: commands, requests, frames and answers are
// raw 8-bit bytes, never text, so a NUL or a byte above 7F goes out as it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zirko {

using Bytes = std::vector<uint8_t>;

// The bytes of an ASCII text, one byte per character ("TX;").
Bytes BytesDeTexto(std::string_view texto);

// HexACadena: the bytes a hexadecimal text stands for. Leading and trailing
// blanks are trimmed; an odd length gets a "0" in front; each pair is read
// as a hexadecimal number from its leading hexadecimal digits (0 when there
// are none). "7" gives 07, "0A1B" gives 0A 1B, "ff" gives FF.
Bytes HexACadena(std::string_view hex);

// Upper-case hexadecimal text of bytes, two digits per byte ("0A1B").
std::string HexDeBytes(const Bytes& bytes);

// Bytes written as hexadecimal pairs separated by blanks ("00 00 00 03 10"),
// the way the model rows are written; for tables and tests.
Bytes BytesHex(std::string_view pares);

// Appends b to a.
inline Bytes& operator+=(Bytes& a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes operator+(Bytes a, const Bytes& b) { return a += b; }

}  // namespace zirko
