// The logbook as the station's start uses it so far: the country table,
// filled from cty.dat. The other logbook calls keep their stand-ins until the
// QSO window is attached.
#pragma once

#include "logbook/country_table.h"
#include "station/services.h"

namespace zirko {

class LogDeEstacion : public NullLog {
 public:
  // CargarCtyDat: nothing and no message when the file is missing.
  void CargarCtyDat(const std::string& ruta) override {
    if (!ruta.empty()) sTablaPaises.CargarCtyDat(ruta);
  }
  TablaPaises sTablaPaises;
};

}  // namespace zirko
