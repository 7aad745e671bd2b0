// Small helpers with which the family builders write their model rows.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "rig/bytes.h"
#include "rig/model_table.h"

namespace zirko::filas {

constexpr uint8_t kCR = 0x0D;

// The baud rates of a row, first tried first.
inline void PonerVelocidades(RegistroEmisora& r, std::initializer_list<const char*> velocidades) {
  int n = 0;
  for (const char* v : velocidades) {
    if (n == static_cast<int>(r.Velocidad.size())) break;
    r.Velocidad[n++] = v;
  }
  r.NumeroVelocidades = static_cast<uint8_t>(n);
}

// The same from a table column; the list ends at its first null.
inline void PonerVelocidades(RegistroEmisora& r, const std::array<const char*, 6>& velocidades) {
  int n = 0;
  while (n < 6 && velocidades[n]) {
    r.Velocidad[n] = velocidades[n];
    ++n;
  }
  r.NumeroVelocidades = static_cast<uint8_t>(n);
}

inline void Anadir(Bytes& b, std::string_view texto) { b.insert(b.end(), texto.begin(), texto.end()); }
inline void Anadir(Bytes& b, const char* texto) { Anadir(b, std::string_view(texto)); }
inline void Anadir(Bytes& b, int byte) { b.push_back(static_cast<uint8_t>(byte)); }
inline void Anadir(Bytes& b, uint8_t byte) { b.push_back(byte); }

// A command from pieces: texts go out character by character, numbers as one
// byte each: Cmd("*T", 0x04, 0x00, kCR).
template <class... Piezas>
Bytes Cmd(Piezas... piezas) {
  Bytes b;
  (Anadir(b, piezas), ...);
  return b;
}

// A text command, empty for a null or empty text (a dash in the tables).
inline Bytes Txt(const char* texto) { return texto ? BytesDeTexto(texto) : Bytes{}; }

}  // namespace zirko::filas
