// The ICOM CI-V rows of the model table (57 ICOM rigs and the Perseus).
#pragma once

#include "rig/model_table.h"

namespace zirko {

// Quiet gap after received CI-V data and the CI-V poll tick, in ms.
constexpr int kIntervaloMargenTranquilidadIcom = 50;
constexpr int kIntervaloSistemaIcom = 100;

// CargarModelosIcom: writes the 58 CI-V rows.
void CargarModelosIcom(TablaEmisoras& tabla);

}  // namespace zirko
