// The capability record of the façade, filled from the chosen model's row.
#pragma once

#include "rig/model_table.h"
#include "rig/rig.h"

namespace zirko {

// What model `modelo` offers; the empty record for no model (0) or an
// unknown number. Whether an SDR board transmits is not the model's and
// stays false here.
CapacidadesRig CapacidadesDe(const TablaEmisoras& tabla, int modelo);

}  // namespace zirko
