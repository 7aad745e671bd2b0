// TenTec: commands ending in CR that may carry binary bytes, and binary
// answers of a length fixed by the request (collected like the binary Yaesu
// answers). Pure builders and decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rig/bytes.h"
#include "rig/command_slots.h"
#include "rig/drivers/answers.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/model_table.h"

namespace zirko::tentec {

using civ::BarraPotencia;

// What AplicarComandosTentec queues and restores when a rig is found.
struct AjusteTentec {
  ComandosRanura comandos;
  bool muestra_af = false;             // the AF gain bar is shown
  std::optional<BarraPotencia> barra;  // the power bar, for a model with a power range
};

// Start (0), satellites off (3), data mode (30), NR off (17), set-up 1..10
// (4..13), split off (14), NB off (39), VOX off (29), VFO A (15), the AF gain
// (43) from the AF bar's value, the power bar from the saved position
// (clamped into the model's range), the lock (41) when ticked, then the
// tuner after the main window's image. Empty fields write nothing.
AjusteTentec AplicarComandosTentec(const RegistroEmisora& r, int valor_af, int potencia_guardada, bool bloqueo,
                                   EstadoSintonizador sintonizador);

// The AF gain command: the model's prefix, 255 - bar value (halved for a
// model that takes half), CR; none for a model without one.
std::optional<ComandoRanura> ComandoGananciaAFTentec(const RegistroEmisora& r, int valor_af);
// Its text: the letter, one byte 255 - bar value (halved when `mitad`, held
// to 0..255), CR.
std::string TextoGananciaAF(const std::string& letra, int valor_barra, bool mitad);

PeticionBinaria PedirEstadoTentec(const RegistroEmisora& r);
PeticionBinaria PedirPotenciaDirectaTentec(const RegistroEmisora& r);
PeticionBinaria PedirPotenciaReflejadaTentec(const RegistroEmisora& r);

// ComandoFrecuenciaTentec by the model's frequency encoding: 0 "*A" and four
// binary bytes; 1 "*AF" and eight decimal digits; 2 the Pegasus tuning words
// "N" (slot 27) and "T" (slot 28). Data mode in slot 30 for 0 and 1. Nothing
// for a negative frequency, one above the model's highest, one that does
// not fit its field.
ComandosRanura ComandoFrecuenciaTentec(const RegistroEmisora& r, int64_t hz);

// ComandoPotenciaTentec: slot 31. A model that takes one scaled byte: "P",
// level × 2.6842 + 5 (halves to even, held to 255), CR; others "*TP", the
// level's digits, CR. Levels below 0 are taken as 0.
ComandoRanura ComandoPotenciaTentec(const RegistroEmisora& r, int nivel);

// The status answer's frequency, accepted as a dial reading; none for a
// model without a status reading or an answer that does not hold one.
std::optional<int64_t> LeerFrecuenciaTentec(const RegistroEmisora& r, const Bytes& respuesta);

// A forward or reflected power answer: the value of its byte 2.
std::optional<uint8_t> LeerPotenciaTentec(const Bytes& respuesta);

// SWRExcesivo: the SWR from forward and reflected readings is 3 or more.
bool SWRExcesivo(float directa, float reflejada);

}  // namespace zirko::tentec
