// The rows of the text-command family (commands and answers ending in ";"):
// Kenwood, the newer Yaesu models, Elecraft and FlexRadio.
#pragma once

#include "rig/model_table.h"

namespace zirko {

// CargarModelosKenwood: writes the 39 text-command rows.
void CargarModelosKenwood(TablaEmisoras& tabla);

}  // namespace zirko
