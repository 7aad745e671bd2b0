// The start-up check of the data files: the country file "cty.dat" (the
// program cannot start without it) and the "Flags" folder of country icons
// (a warning only). The libraries the program links are checked by the
// dynamic loader before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zirko {

class MessageBoxes;

// Where the data files are looked for, in order.
struct RutasDatos {
  std::optional<std::string> entorno;  // ZIRKO_DATA_DIR: when set, the only place looked at
  std::string junto_al_programa;       // the executable's folder
  std::string prefijo;                 // <install prefix>/share/zirko
  std::string sistema_cty = "/usr/share/hamradio-files";  // Debian's hamradio-files, cty.dat only
};

// The places of this machine: the environment, the executable's folder and
// the install prefix.
RutasDatos RutasDelSistema();

struct Instalacion {
  bool seguir = false;
  std::string carpeta;   // the program folder named in the messages
  std::string cty_dat;   // full path of the country file found
  std::string flags;     // the Flags folder, empty when missing
};

// Where the data files are, without a word to the user (CargarCtyDat runs
// before the check and says nothing when the file is missing or no country
// file).
Instalacion LocalizarDatos(const RutasDatos& rutas);

// ComprobarInstalacion: shows the missing-file boxes; seguir is false when
// the program must end here. A country file found that `cty_legible` says
// is none (random bytes, no records) gets the box of a missing one.
Instalacion ComprobarInstalacion(const RutasDatos& rutas, MessageBoxes& cajas, bool cty_legible = true);

}  // namespace zirko
