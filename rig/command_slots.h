// The CAT command slots: a driver that wants something sent writes a whole
// command into a numbered slot; the family's poll tick sends the lowest
// filled slot and empties it. The drivers' builders return slot writes, the
// poll engine owns the slots.
#pragma once

#include <vector>

#include "rig/bytes.h"

namespace zirko {

constexpr int kNumeroRanuras = 44;  // slots 0..43

// Slot roles shared by the families.
enum Ranura : int {
  kRanuraInicio = 0,
  kRanuraPTTOn = 1,
  kRanuraPTTOff = 2,
  kRanuraSatelitesOff = 3,
  kRanuraAjuste1 = 4,  // set-up commands 4..13
  kRanuraSplitOff = 14,
  kRanuraVFOA = 15,
  kRanuraNROff = 17,
  kRanuraAjusteCIV = 18,
  kRanuraSalida = 20,
  kRanuraFrecuencia = 27,
  kRanuraFrecuenciaTX = 28,
  kRanuraVOXOff = 29,
  kRanuraModoDatos = 30,
  kRanuraPotencia = 31,
  kRanuraEntradaAudio = 34,
  kRanuraSintonizadorOff = 35,
  kRanuraSintonizadorOn = 36,
  kRanuraSintonizar = 37,
  kRanuraAntena = 38,
  kRanuraNBOff = 39,
  kRanuraMedidorSWR = 40,
  kRanuraBloqueo = 41,
  kRanuraGananciaAF = 43,
};

// One write into a slot.
struct ComandoRanura {
  int ranura = 0;
  Bytes bytes;
  bool operator==(const ComandoRanura&) const = default;
};

using ComandosRanura = std::vector<ComandoRanura>;

// Which tuner image the main window shows when the rig comes on line: the
// set-up then queues the tuner on or off.
enum class EstadoSintonizador { Desconocido, Encendido, Apagado };

}  // namespace zirko
