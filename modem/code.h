// The message code: a callsign packed into a positional number, two CRCs,
// whitening, (7,3) simplex block code, stride-7 interleave, Manchester chips
// behind one leading tone chip. 239 chips for amateur callsigns, 267 for CB.
// The decoder inverts exactly this with the same tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zirko {

inline constexpr int kChipsNormal = 239;
inline constexpr int kChipsCB = 267;
inline constexpr int kCeldasChips = 276;
inline constexpr int kBitsTramaMax = 57;

// Frame bits 1..57 at indices 0..56.
using BitsTrama = std::array<uint8_t, kBitsTramaMax>;

// Code bit i = 1..7 of symbol value v = 0..7: the parity of i AND v.
constexpr uint8_t BitPalabraCodigo(int i, int v) {
  unsigned x = static_cast<unsigned>(i & v);
  x ^= x >> 2;
  x ^= x >> 1;
  return static_cast<uint8_t>(x & 1);
}

struct TablasCodigo {
  // bPalabrasCodigo(i, v): code bit i = 1..7 of symbol value v = 0..7.
  uint8_t bPalabrasCodigo[8][8] = {};
  // bBitsSimbolo(d, v): bit d = 1..3 (1 most significant) of v.
  uint8_t bBitsSimbolo[4][8] = {};
  // bSecuenciaBlanqueo entries 1..57 (index 0 unused).
  uint8_t bSecuenciaBlanqueo[kBitsTramaMax + 1] = {};
  std::array<std::string, 7> sAlfabetosIndicativo;  // positions 1..6
  std::array<int32_t, 7> lPesosIndicativo{};
  std::array<std::string, 10> sAlfabetosCB;         // positions 1..9
  std::array<int32_t, 10> lPesosCB{};
};

// Builds the tables once; later calls return the same tables.
const TablasCodigo& IniciarTablasCodigo();

std::string EnteroABinario(uint32_t valor, uint8_t ancho);
uint32_t BinarioAEntero(std::string_view texto);

// Last n characters of the 16-character CRC text of a bit text (CRC-16/ARC
// over the characters, low byte first, zero bytes replaced by 27 and 43).
std::string CRCBits(std::string_view texto, uint8_t n);

// Pack a callsign; the argument is rewritten with the normalised form.
std::string EmpaquetarIndicativo(std::string& indicativo);    // 28 characters
std::string EmpaquetarIndicativoCB(std::string& indicativo);  // 35 characters

std::string DesempaquetarIndicativo(const BitsTrama& bits);
std::string DesempaquetarIndicativoCB(const BitsTrama& bits);

// Outcome of composing the code of a callsign.
struct Composicion {
  bool ok = false;
  int chips = 0;                           // 239 or 267 when ok
  std::array<uint8_t, kCeldasChips + 1> bChips{};  // cells 1..chips
  std::string txtCodigo;                   // the chips as "0"/"1", empty when refused
  std::string lblCodigo;                   // "Code for 'X' (239 bits)" or "Callsign wrong"
};

// ComponerCodigo on a callsign: CB form takes the CB code, an amateur
// callsign the normal code, anything else is refused.
Composicion ComponerCodigo(const std::string& indicativo);
Composicion ComponerCodigoCB(const std::string& indicativo);

}  // namespace zirko
