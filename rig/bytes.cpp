/*
 * Converts raw bytes to and from hexadecimal text without keeping state; both hex readers share
 * one digit lookup, but HexACadena pairs characters by position while BytesHex skips whatever is
 * not a digit.
 */
#include "rig/bytes.h"

namespace zirko {

namespace {

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Bytes BytesDeTexto(std::string_view texto) { return Bytes(texto.begin(), texto.end()); }

Bytes HexACadena(std::string_view hex) {
  const auto primero = hex.find_first_not_of(' ');
  if (primero == std::string_view::npos) return {};
  hex = hex.substr(primero, hex.find_last_not_of(' ') - primero + 1);
  std::string texto(hex);
  // The zero in front keeps the value and gives every pair a second character. Inner blanks count
  // as characters: "0A 1B" becomes "00A 1B" and gives 00 0A 1B.
  if (texto.size() % 2 != 0) texto.insert(texto.begin(), '0');
  Bytes salida;
  salida.reserve(texto.size() / 2);
  for (size_t i = 0; i < texto.size(); i += 2) {
    // The value of the pair's leading hexadecimal digits: "1G" is 1, "G1" is 0.
    int alto = ValorHex(texto[i]);
    int bajo = ValorHex(texto[i + 1]);
    int valor = 0;
    if (alto >= 0) valor = bajo >= 0 ? alto * 16 + bajo : alto;
    salida.push_back(static_cast<uint8_t>(valor));
  }
  return salida;
}

std::string HexDeBytes(const Bytes& bytes) {
  static const char kDigitos[] = "0123456789ABCDEF";
  std::string texto;
  texto.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    texto.push_back(kDigitos[b >> 4]);
    texto.push_back(kDigitos[b & 0x0F]);
  }
  return texto;
}

Bytes BytesHex(std::string_view pares) {
  Bytes salida;
  int alto = -1;
  for (char c : pares) {
    int v = ValorHex(c);
    // Skipping keeps a pending high digit, so "0 A" still gives 0A; a last digit without a partner
    // is dropped.
    if (v < 0) continue;
    if (alto < 0) {
      alto = v;
    } else {
      salida.push_back(static_cast<uint8_t>(alto * 16 + v));
      alto = -1;
    }
  }
  return salida;
}

}  // namespace zirko
