// Binary Yaesu: five-byte commands (four parameter bytes and an opcode) and
// fixed-length binary answers. Builders return slot writes or requests,
// decoders take a complete answer; the poll engine owns the port, the slots,
// the request state and the timers.
#pragma once

#include <cstdint>
#include <optional>

#include "rig/bytes.h"
#include "rig/command_slots.h"
#include "rig/drivers/answers.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/model_table.h"

namespace zirko::yaesu {

using civ::BarraPotencia;

// AplicarComandosYaesu: split off (14), data mode (30), VFO A (15), set-up
// 1..3 (4..6), satellites off (3), noise blanker off (39), the lock (41) when
// its option is ticked, then tuner on (36) or off (35) after the main
// window's image. Empty fields write nothing.
ComandosRanura AplicarComandosYaesu(const RegistroEmisora& r, bool bloqueo, EstadoSintonizador sintonizador);

// The poll requests. A model without a status request sends its
// identification request in that turn, and the answer is not decoded.
PeticionBinaria PedirEstadoYaesu(const RegistroEmisora& r);
// The power-setting read of the band group of the rig frequency.
PeticionBinaria PedirPotenciaYaesu(const RegistroEmisora& r, int64_t hz_rig);
PeticionBinaria PedirSquelchYaesu(const RegistroEmisora& r);
PeticionBinaria PedirMedidorYaesu(const RegistroEmisora& r);
PeticionBinaria PedirMemoriaYaesu(const RegistroEmisora& r);

// ComandoFrecuenciaYaesu: slot 27 (four frequency bytes and the opcode) and
// slot 30 (data mode). BCD in 10 Hz units, most significant pair first when
// OrdenBytesFrecuencia is 1, else least significant first; a binary count of
// 10 Hz (halves up), most significant first, for a model that takes it. The
// transmit opcode while keyed when the model has one. Nothing for a
// negative frequency or one of more than 9 digits.
ComandosRanura ComandoFrecuenciaYaesu(const RegistroEmisora& r, int64_t hz, bool ptt);

// The status answer's frequency, accepted as a dial reading (see
// LecturaFrecuencia); none when a BCD digit is not decimal or the field does
// not fit the answer.
std::optional<int64_t> LeerFrecuenciaYaesu(const RegistroEmisora& r, const Bytes& respuesta);

// A power-setting answer, kept to write the same memory back.
struct MemoriaPotencia {
  int grupo = 0;          // band group whose address was read
  uint8_t nivel = 0;      // level in watts
  bool flag = false;      // the first byte was above 128: 128 goes back with the level
  uint8_t siguiente = 0;  // the second byte, written back unchanged
  bool operator==(const MemoriaPotencia&) const = default;
};

// The power-setting answer (two bytes) read for the band group of `hz_rig`:
// the memory and the bar (the group's range, upside down, level clamped).
struct LecturaPotenciaYaesu {
  MemoriaPotencia memoria;
  BarraPotencia barra;
};
std::optional<LecturaPotenciaYaesu> LeerPotenciaYaesu(const RegistroEmisora& r, const Bytes& respuesta,
                                                      int64_t hz_rig);

// ComandoPotenciaYaesu: slot 31, exactly five bytes 00 <address> <level>
// <second byte> BC written to the address of the band group of `hz_rig` (the
// groups of the read), only after a reading of that same address, and only
// with a level that fits its byte once the kept 128 is added.
std::optional<ComandoRanura> ComandoPotenciaYaesu(const RegistroEmisora& r, int nivel, int64_t hz_rig,
                                                  const std::optional<MemoriaPotencia>& leida);

// The busy answer: whether the squelch warning shows (squelch closed, not
// keyed, no hold-off after a transmission, a model that shows it); none for
// an answer without the flag's byte.
std::optional<bool> AvisoSquelchYaesu(const RegistroEmisora& r, const Bytes& respuesta, bool ptt,
                                      bool squelch_retenido);

// The meter answer: a high SWR reading (a flag bit while keyed, or a meter
// byte above 120 at any time); none for an answer without the meter byte.
std::optional<bool> LecturaSWRYaesu(const RegistroEmisora& r, const Bytes& respuesta, bool ptt);

}  // namespace zirko::yaesu
