// The settings with which the CAT port is opened for one candidate: baud
// rate, stop bits and the serial-line variant of the model's family.
#pragma once

#include <string_view>

#include "rig/family_hooks.h"
#include "rig/model_table.h"
#include "rig/serial/serial_port.h"

namespace zirko {

// 8 data bits, no parity, the stop bits `familia` (the row's family) asks
// for at that rate. DTR, RTS and the RTS/CTS handshake come from the family's
// variant (1..NumeroVariantes); a row that never takes the handshake opens
// without it.
AjustesPuerto AjustesPuertoCAT(const TablaEmisoras& tabla, const RegistroEmisora& registro,
                               const FamiliaCAT& familia, std::string_view velocidad, int variante);

}  // namespace zirko
