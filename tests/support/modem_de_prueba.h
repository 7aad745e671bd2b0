// Tests that stand in for the transmitter set the modem's transmitting state
// directly; in the program only the transmitter writes it.
#pragma once

#include "modem/modem.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko {

struct ModemDePrueba {
  static void Transmitiendo(Modem& m, bool on) { m.PonerTransmitiendo(on); }
};

}  // namespace zirko
