// The TenTec rows of the model table (commands ending in CR, binary answers).
#pragma once

#include "rig/model_table.h"

namespace zirko {

// CargarModelosTentec: writes the seven TenTec rows.
void CargarModelosTentec(TablaEmisoras& tabla);

}  // namespace zirko
