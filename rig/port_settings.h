// The settings with which the CAT port is opened for one candidate: baud
// rate, stop bits and the serial-line variant of the model's family.
#pragma once

#include <string_view>

#include "rig/model_table.h"
#include "rig/serial/serial_port.h"

namespace zirko {

// 8 data bits, no parity; 2 stop bits for the binary Yaesu family and for the
// text family at exactly "4800", else 1. DTR, RTS and the RTS/CTS handshake
// come from the family's variant (1..NumeroVariantes); a row that never takes
// the handshake opens without it.
AjustesPuerto AjustesPuertoCAT(const TablaEmisoras& tabla, const RegistroEmisora& registro,
                               std::string_view velocidad, int variante);

}  // namespace zirko
