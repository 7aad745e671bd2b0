// The capability record of the façade, filled from the chosen model's row.
#pragma once

#include "rig/model_table.h"
#include "rig/rig.h"

namespace zirko {

// What model `modelo`, whose row is `r`, offers; the empty record for a blank
// row (no model, or an unknown number). Whether an SDR board transmits is
// not the model's and stays false here.
CapacidadesRig CapacidadesDe(const RegistroEmisora& r, int modelo);

}  // namespace zirko
