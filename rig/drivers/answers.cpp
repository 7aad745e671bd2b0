#include "rig/drivers/answers.h"

#include <algorithm>

#include "platform/numbers.h"

namespace zirko {

void RespuestaBinaria::Nueva(uint8_t tipo, int longitud) {
  buffer_.clear();
  cuenta_ = 0;
  tipo_ = tipo;
  longitud_ = longitud;
}

bool RespuestaBinaria::Recibir(const Bytes& trozo) {
  bool completa = false;
  for (uint8_t b : trozo) {
    if (buffer_.size() < kMaxRespuesta) buffer_.push_back(b);
    ++cuenta_;
    if (longitud_ > 0 && cuenta_ == static_cast<size_t>(longitud_)) completa = true;
  }
  return completa;
}

std::optional<int64_t> ExtraerValorHex(const Bytes& respuesta, int p, int n, float factor) {
  if (p < 1 || n < 1 || n > 4 || static_cast<size_t>(p - 1 + n) > respuesta.size()) return std::nullopt;
  uint32_t valor = 0;
  for (int i = 0; i < n; ++i) valor = valor << 8 | respuesta[static_cast<size_t>(p - 1 + i)];
  // The 32-bit reading is signed, as the rig's field was read.
  const double x = static_cast<double>(static_cast<int32_t>(valor)) * static_cast<double>(factor);
  return RedondearPar(x);
}

bool BitActivoHex(uint8_t byte, int k) {
  if (k < 1 || k > 8) return byte != 0;  // a mask of 0 clears every set bit
  return (byte >> (k - 1)) & 1;
}

std::optional<int64_t> LecturaFrecuencia(int64_t hz) {
  if (hz < 0) return std::nullopt;
  const int64_t decimas = hz / 100 + (hz % 100 >= 50 ? 1 : 0);  // kHz "0.0"
  const int64_t enteros = static_cast<int64_t>(RedondearPar(static_cast<double>(decimas) / 10.0));
  if (enteros > 9'999'999 || decimas <= 1200) return std::nullopt;
  return decimas * 100;
}

void PonerComando(ComandosRanura& c, int ranura, const Bytes& bytes) {
  if (!bytes.empty()) c.push_back({ranura, bytes});
}

void PonerSintonizador(ComandosRanura& c, const RegistroEmisora& r, EstadoSintonizador sintonizador) {
  if (sintonizador == EstadoSintonizador::Encendido) PonerComando(c, kRanuraSintonizadorOn, r.ComandoSintonizadorOn);
  if (sintonizador == EstadoSintonizador::Apagado) PonerComando(c, kRanuraSintonizadorOff, r.ComandoSintonizadorOff);
}

ComandoRanura ComandoSintonizarTexto(const RegistroEmisora& r) { return {kRanuraSintonizar, r.ComandoSintonizar}; }

}  // namespace zirko
