/*
 * Turns a callsign into the chips of a transmission and turns received frame bits back into a
 * callsign. ComponerCodigo chooses the amateur or CB layout, packs the text into a fixed number of
 * bits, and Componer adds two CRCs before CodificarTrama whitens, encodes, interleaves and splits
 * each bit into two chips. Unpacking expects bits with the whitening already removed and checks no
 * CRC. Both directions read the same tables, built on first use, so a change to an alphabet or
 * weight alters both.
 */
#include "modem/code.h"

#include "radio/callsign.h"

namespace zirko {

namespace {

// Whitening: the first 57 chips of the maximal-length sequence of
// x^6 + x^5 + 1 started from 100101; 30 ones, 27 zeros. Encoder and decoder
// of every station must hold exactly these values.
constexpr uint8_t kBlanqueo[kBitsTramaMax] = {
    1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0};

// Each weight is the product of the alphabet sizes to its right within the same number, which
// makes packing reversible: 196830 * 36 = 7085880. The largest amateur number is 37 * 7085880 - 1
// = 262177559, which fits in 28 bits. The CB numbers stay below 297440 (19 bits) and 42350 (16
// bits).
TablasCodigo Construir() {
  TablasCodigo t;
  for (int i = 1; i <= 7; ++i)
    for (int v = 0; v < 8; ++v) t.bPalabrasCodigo[i][v] = BitPalabraCodigo(i, v);
  for (int v = 0; v < 8; ++v) {
    std::string b = EnteroABinario(static_cast<uint32_t>(v), 8).substr(5);
    for (int d = 1; d <= 3; ++d) t.bBitsSimbolo[d][v] = b[d - 1] == '1';
  }
  for (int k = 1; k <= kBitsTramaMax; ++k) t.bSecuenciaBlanqueo[k] = kBlanqueo[k - 1];

  const std::string letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string digitos = "0123456789";
  t.sAlfabetosIndicativo = {"", " " + letras + digitos, letras + digitos, digitos,
                            " " + letras, " " + letras, " " + letras};
  t.lPesosIndicativo = {0, 7085880, 196830, 19683, 729, 27, 1};
  t.sAlfabetosCB = {"", " 123", " " + digitos, digitos, letras, letras,
                    letras + "123456789", digitos, " " + digitos, " " + digitos};
  t.lPesosCB = {0, 74360, 6760, 676, 26, 1, 1210, 121, 11, 1};
  return t;
}

// A character outside the alphabet counts as index 0, the same as the first entry, so packing
// cannot report bad text; callers must validate first.
int32_t Indice(const std::string& alfabeto, char c) {
  size_t k = alfabeto.find(c);
  return k == std::string::npos ? 0 : static_cast<int32_t>(k);
}

// Pads on the left only; text already wider than ancho comes back whole, not cut.
std::string Rellenar(std::string s, size_t ancho) {
  if (s.size() < ancho) s.insert(0, ancho - s.size(), '0');
  return s;
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Whitened frame -> chips, for either variant.
void CodificarTrama(const std::string& carga, int bits_trama, Composicion& out) {
  const TablasCodigo& t = IniciarTablasCodigo();
  uint8_t trama[kBitsTramaMax + 1] = {};
  // Bits 1 to 4 stay zero, so whitening turns them into the constant 1101. carga must hold
  // bits_trama - 4 characters: 47 for 51 bits, 53 for 57.
  for (int k = 5; k <= bits_trama; ++k) trama[k] = carga[static_cast<size_t>(k - 5)] == '1';
  for (int k = 1; k <= bits_trama; ++k) trama[k] ^= t.bSecuenciaBlanqueo[k];

  const int palabras = bits_trama / 3;
  const int codificados = palabras * 7;
  uint8_t cod[kBitsTramaMax / 3 * 7 + 1] = {};
  for (int g = 1; g <= palabras; ++g) {
    // The first bit of a group is the most significant: 110 gives v = 6 and the code word 0111100.
    int v = 4 * trama[3 * g - 2] + 2 * trama[3 * g - 1] + trama[3 * g];
    for (int i = 1; i <= 7; ++i) cod[7 * (g - 1) + i] = t.bPalabrasCodigo[i][v];
  }
  // Interleave: position palabras*(s-1)+g holds bit s of word g.
  uint8_t inter[kBitsTramaMax / 3 * 7 + 1] = {};
  // Neighbouring bits of one word end up 17 positions apart (19 for CB), so a burst no longer than
  // that damages at most one bit per word.
  for (int s = 1; s <= 7; ++s)
    for (int g = 1; g <= palabras; ++g) inter[palabras * (s - 1) + g] = cod[7 * (g - 1) + s];

  out.chips = 2 * codificados + 1;
  out.bChips[1] = 1;
  for (int l = 1; l <= codificados; ++l) {
    // Bit 1 becomes chips 01 and bit 0 becomes 10, so every pair holds exactly one tone chip. With
    // 17 words, 119 code bits give 2 * 119 + 1 = 239 chips.
    out.bChips[static_cast<size_t>(2 * l)] = static_cast<uint8_t>(1 - inter[l]);
    out.bChips[static_cast<size_t>(2 * l + 1)] = inter[l];
  }
  out.txtCodigo.clear();
  for (int c = 1; c <= out.chips; ++c) out.txtCodigo.push_back(out.bChips[static_cast<size_t>(c)] ? '1' : '0');
  out.ok = true;
}

Composicion Rechazo() {
  Composicion c;
  c.lblCodigo = "Callsign wrong";
  return c;
}

}  // namespace

const TablasCodigo& IniciarTablasCodigo() {
  static const TablasCodigo tablas = Construir();
  return tablas;
}

// Zero needs its own digit because the loop adds none for it. Example: 5 with width 8 gives
// "00000101".
std::string EnteroABinario(uint32_t valor, uint8_t ancho) {
  std::string s;
  if (valor == 0) s = "0";
  while (valor > 0) {
    s.insert(s.begin(), static_cast<char>('0' + (valor & 1)));
    valor >>= 1;
  }
  return Rellenar(s, ancho);
}

uint32_t BinarioAEntero(std::string_view texto) {
  uint32_t v = 0;
  for (char c : texto) v = (v << 1) + static_cast<uint32_t>(c - '0');
  return v;
}

// Bits enter least significant first, hence the right shift and the reflected polynomial. A short
// CRC is the tail of the high byte: n = 3 returns its three lowest bits.
std::string CRCBits(std::string_view texto, uint8_t n) {
  uint16_t reg = 0;
  for (char c : texto) {
    uint8_t byte = static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) {
      const uint16_t b = (byte >> k) & 1;
      const uint16_t d = (reg & 1) ^ b;
      reg >>= 1;
      if (d) reg ^= 0xA001;
    }
  }
  uint32_t lo = reg & 0xFF;
  uint32_t hi = reg >> 8;
  if (lo == 0) lo = 27;
  if (hi == 0) hi = 43;
  std::string crc = EnteroABinario(lo, 8) + EnteroABinario(hi, 8);
  if (n > 16) n = 16;
  return crc.substr(16 - n);
}

// Aligns the last digit to position 3 with blanks, since that position accepts digits only. "K1AB"
// becomes " K1AB " and packs as 10 * 196830 + 1 * 19683 + 1 * 729 + 2 * 27 = 1988766. Missing
// trailing characters add nothing, just like blanks.
std::string EmpaquetarIndicativo(std::string& ind) {
  const TablasCodigo& t = IniciarTablasCodigo();
  size_t ultimo = 0;  // 1-based position of the last digit
  for (size_t k = 0; k < ind.size(); ++k)
    if (EsDigito(ind[k])) ultimo = k + 1;
  const size_t tras = ind.size() - ultimo;
  if (tras == 2) ind += " ";
  else if (tras == 1) ind += "  ";
  if (ultimo == 2) ind.insert(0, " ");
  uint32_t numero = 0;
  for (size_t p = 1; p <= 6; ++p) {
    if (p > ind.size()) break;
    numero += static_cast<uint32_t>(Indice(t.sAlfabetosIndicativo[p], ind[p - 1]) * t.lPesosIndicativo[p]);
  }
  return Rellenar(EnteroABinario(numero, 8), 28);
}

// Right-aligns a prefix of one to three digits in positions 1 to 3, then pads to nine characters.
// "1AT106" becomes "  1AT106 ": the first number is 676 + 0 + 19 = 695, the second 26 * 1210 + 0 +
// 7 * 11 = 31537.
std::string EmpaquetarIndicativoCB(std::string& ind) {
  const TablasCodigo& t = IniciarTablasCodigo();
  const bool d2 = ind.size() >= 2 && EsDigito(ind[1]);
  const bool d3 = ind.size() >= 3 && EsDigito(ind[2]);
  if (d2 && !d3) ind.insert(0, " ");
  else if (!d2) ind.insert(0, "  ");
  if (ind.size() < 9) ind.append(9 - ind.size(), ' ');
  uint32_t primero = 0, segundo = 0;
  for (size_t p = 1; p <= 5; ++p)
    primero += static_cast<uint32_t>(Indice(t.sAlfabetosCB[p], ind[p - 1]) * t.lPesosCB[p]);
  // The second number takes the last four characters of the text.
  const size_t base = ind.size() - 4;
  for (size_t p = 6; p <= 9; ++p)
    segundo += static_cast<uint32_t>(Indice(t.sAlfabetosCB[p], ind[base + p - 6]) * t.lPesosCB[p]);
  return Rellenar(EnteroABinario(primero, 8), 19) + Rellenar(EnteroABinario(segundo, 8), 16);
}

namespace {

// desde and hasta are 1-based frame positions, both included.
std::string TextoBits(const BitsTrama& bits, int desde, int hasta) {
  std::string s;
  for (int k = desde; k <= hasta; ++k) s.push_back(bits[static_cast<size_t>(k - 1)] ? '1' : '0');
  return s;
}

std::string SinBlancos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r.push_back(c);
  return r;
}

// A damaged number can exceed the first alphabet, for example index 37 of 37 entries; it yields a
// blank, which SinBlancos later drops.
char Caracter(const std::string& alfabeto, uint32_t indice) {
  return indice < alfabeto.size() ? alfabeto[indice] : ' ';
}

// Splits a positional number into the characters of positions desde..hasta.
void Posiciones(const std::string* alfabetos, const int32_t* pesos, size_t desde, size_t hasta, uint32_t n,
                std::string& s) {
  // The remainder is always below the weight just used, so only the first position can run out of
  // range.
  for (size_t p = desde; p <= hasta; ++p) {
    const uint32_t peso = static_cast<uint32_t>(pesos[p]);
    s.push_back(Caracter(alfabetos[p], n / peso));
    n %= peso;
  }
}

}  // namespace

// Skips the four constant bits and reads the 28 callsign bits. Removing blanks undoes the padding
// added when packing.
std::string DesempaquetarIndicativo(const BitsTrama& bits) {
  const TablasCodigo& t = IniciarTablasCodigo();
  uint32_t n = BinarioAEntero(TextoBits(bits, 5, 32));
  std::string s;
  Posiciones(t.sAlfabetosIndicativo.data(), t.lPesosIndicativo.data(), 1, 6, n, s);
  return SinBlancos(s);
}

std::string DesempaquetarIndicativoCB(const BitsTrama& bits) {
  const TablasCodigo& t = IniciarTablasCodigo();
  const std::string texto = TextoBits(bits, 5, 39);
  uint32_t a = BinarioAEntero(texto.substr(0, 19));
  uint32_t b = BinarioAEntero(texto.substr(19, 16));
  std::string s;
  Posiciones(t.sAlfabetosCB.data(), t.lPesosCB.data(), 1, 5, a, s);
  Posiciones(t.sAlfabetosCB.data(), t.lPesosCB.data(), 6, 9, b, s);
  return SinBlancos(s);
}

namespace {

// Callsign bits, both CRCs, whitening, block code and chips.
Composicion Componer(const std::string& indicativo, const std::string& bits_indicativo, uint8_t ancho_crc2,
                     int bits_trama) {
  // The second CRC covers the callsign bits and the first CRC together, so a decoder must rebuild
  // them in this order.
  const std::string r16 = CRCBits(bits_indicativo, 16);
  const std::string r2 = CRCBits(bits_indicativo + r16, ancho_crc2);
  Composicion out;
  CodificarTrama(bits_indicativo + r16 + r2, bits_trama, out);
  out.lblCodigo = "Code for '" + indicativo + "' (" + std::to_string(out.chips) + " bits)";
  return out;
}

}  // namespace

// Does no validation of its own. Packing rewrites its argument, so a copy is passed and the label
// keeps the caller's text.
Composicion ComponerCodigoCB(const std::string& indicativo) {
  std::string ind = indicativo;
  return Componer(indicativo, EmpaquetarIndicativoCB(ind), 2, 57);
}

Composicion ComponerCodigo(const std::string& indicativo) {
  if (IndicativoBase(indicativo) != indicativo) return Rechazo();
  if (indicativo.find('/') != std::string::npos || indicativo.find('#') != std::string::npos ||
      indicativo.size() > 20)
    return Rechazo();
  // The alphabets hold capitals only; a lowercase letter would silently pack as index 0.
  for (char ch : indicativo)
    if (ch >= 'a' && ch <= 'z') return Rechazo();
  // The CB test comes first, so a callsign accepted by both checks takes the CB code.
  if (!ComprobarIndicativo(indicativo).empty()) return ComponerCodigoCB(indicativo);
  if (ValidarIndicativo(indicativo).empty()) return Rechazo();

  std::string ind = indicativo;
  return Componer(indicativo, EmpaquetarIndicativo(ind), 3, 51);
}

}  // namespace zirko
