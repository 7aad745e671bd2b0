// The binary Yaesu rows of the model table (five-byte commands, fixed-length
// binary answers).
#pragma once

#include "rig/model_table.h"

namespace zirko {

// CargarModelosYaesu: writes the 19 binary Yaesu rows.
void CargarModelosYaesu(TablaEmisoras& tabla);

}  // namespace zirko
