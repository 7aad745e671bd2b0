// What the binary Yaesu and TenTec families share: requests whose answers
// have a fixed length, the framing that collects such an answer, the field
// and bit readers of an answer, and the acceptance of a frequency reading
// that the binary and text families report as kHz with one decimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "rig/bytes.h"
#include "rig/command_slots.h"
#include "rig/model_table.h"

namespace zirko {

// bTipoPeticionCAT: the kind of the request last written.
enum TipoPeticion : uint8_t {
  kPeticionEstado = 1,           // status (frequency)
  kPeticionPotencia = 2,         // power setting
  kPeticionPotenciaDirecta = 3,  // TenTec forward power
  kPeticionOcupado = 4,          // binary Yaesu busy flag; TenTec reflected power
  kPeticionMedidor = 5,          // meter
  kPeticionMemoria = 6,          // first memory read
  kPeticionNinguna = 9,          // nothing to decode
};

// A poll request and the answer it produces.
struct PeticionBinaria {
  Bytes bytes;
  uint8_t tipo = kPeticionNinguna;
  int longitud = 0;
  bool operator==(const PeticionBinaria&) const = default;
};

// The answer being collected for the last request (sBufferCAT, lBytesCAT,
// iLongitudRespuestaCAT, bTipoPeticionCAT). Bytes past the announced length
// are counted but never decoded; at most kMaxRespuesta are kept.
class RespuestaBinaria {
 public:
  static constexpr size_t kMaxRespuesta = 1024;

  // A new request: the buffer is emptied.
  void Nueva(uint8_t tipo, int longitud);
  void Nueva(const PeticionBinaria& p) { Nueva(p.tipo, p.longitud); }
  // Appends a chunk; true when it holds the byte that completes the answer
  // (the count reaches the announced length, which must be above 0).
  bool Recibir(const Bytes& trozo);

  const Bytes& Buffer() const { return buffer_; }
  size_t Cuenta() const { return cuenta_; }
  uint8_t Tipo() const { return tipo_; }
  int Longitud() const { return longitud_; }

 private:
  Bytes buffer_;
  size_t cuenta_ = 0;
  uint8_t tipo_ = kPeticionNinguna;
  int longitud_ = 0;
};

// ExtraerValorHex: `n` bytes from byte `p` (from 1) of an answer, most
// significant first, × factor, halves to even. None for a field of more than
// 4 bytes or one that does not lie inside the answer.
std::optional<int64_t> ExtraerValorHex(const Bytes& respuesta, int p, int n, float factor);

// BitActivoHex: bit k (1 = least significant .. 8) of a byte; false for any other k.
bool BitActivoHex(uint8_t byte, int k);

// A frequency reading taken to kHz with one decimal (halves away from zero)
// and accepted only above 120 kHz and with at most 7 whole kHz digits: the
// reading in Hz, a whole number of 100 Hz.
std::optional<int64_t> LecturaFrecuencia(int64_t hz);

// A slot write of a command the model has; an empty one writes nothing.
void PonerComando(ComandosRanura& c, int ranura, const Bytes& bytes);
// The tuner command after the main window's tuner image, at the end of a set-up.
void PonerSintonizador(ComandosRanura& c, const RegistroEmisora& r, EstadoSintonizador sintonizador);

// The tune command of the three non-CI-V families: the record's own text
// into slot 37. (Their PTT and tuner texts are copied by FamiliaDeFila.)
ComandoRanura ComandoSintonizarTexto(const RegistroEmisora& r);

}  // namespace zirko
