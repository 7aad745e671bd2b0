// The logbook's part that needs no window: the country table, filled from
// cty.dat, and the worked-before test on the log in memory; LogDelPrograma
// adds the QSO window and the rest of the façade.
#pragma once

#include "logbook/adif_log.h"
#include "logbook/country_table.h"
#include "logbook/logbook.h"

namespace zirko {

class LogDeEstacion : public Logbook {
 public:
  // CargarCtyDat: no message; false when the file is missing, unreadable or
  // no country file.
  bool CargarCtyDat(const std::string& ruta) override { return !ruta.empty() && sTablaPaises.CargarCtyDat(ruta); }
  bool TrabajadoEnBanda(const std::string& indicativo, double mhz) const override {
    return sLogADIF && sLogADIF->TrabajadoEnBanda(indicativo, mhz) == 1;
  }
  TablaPaises sTablaPaises;
  const LogADIF* sLogADIF = nullptr;  // the log in memory, once attached
};

}  // namespace zirko
