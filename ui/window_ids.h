// The program's windows, one id each, mapped to the window's object name once
// (NombreVentana); the main window holds each of the others under its id. It
// has no dependencies, so every core that addresses a window (the station's
// menus, the language table) includes it.
#pragma once

#include <array>
#include <cstddef>

namespace zirko {

enum class VentanaPrograma {
  frmRig,
  frmDatosEstacion,
  frmTarjetaSonido,
  frmTemporizadorBeacon,
  frmRemoto,
  frmVoacap,
  frmAbout,
  frmShortcuts,
  frmEQSL,
  frmHRDLog,
  frmHAMLog,
  frmAlarma,
  frmPerfiles,
  frmDonar,
  frmCodigoPIC,
  frmAutoQSO,
  frmTransverter,
  frmQSO,
  frmSpotCluster,
  frmSpotInterno,
  // The main window itself, last: the others are the ones it holds.
  frmPrincipal,
};

inline constexpr std::array<const char*, 21> kNombresVentana = {
    "frmRig",         "frmDatosEstacion", "frmTarjetaSonido", "frmTemporizadorBeacon", "frmRemoto",
    "frmVoacap",      "frmAbout",         "frmShortcuts",     "frmEQSL",               "frmHRDLog",
    "frmHAMLog",      "frmAlarma",        "frmPerfiles",      "frmDonar",              "frmCodigoPIC",
    "frmAutoQSO",     "frmTransverter",   "frmQSO",           "frmSpotCluster",        "frmSpotInterno",
    "frmPrincipal",
};
static_assert(kNombresVentana.size() == static_cast<size_t>(VentanaPrograma::frmPrincipal) + 1);

constexpr const char* NombreVentana(VentanaPrograma v) { return kNombresVentana[static_cast<size_t>(v)]; }

}  // namespace zirko
