#include "station/main_controls.h"

#include <array>

namespace zirko {

namespace {
constexpr std::array<const char*, 40> kControles = {
    "txtTransmitting", "txtTemporizadorBeacon", "txtPosicionCursor", "txtSquelch", "txtSWR",
    "lblCuentaAtras",  "lblPotencia", "vsbPotencia", "lblPWR",         "pctWaterfall",      "pctDetenerAlarma", "ProgressBar",
    "cmdTune",         "vsbAF",                 "vsbAFTenTec",       "imgTuneOFF",  "imgOFFMode",
    "imgONMode",       "mnuTV",                 "mnuFrequenciesList", "mnuListaUsuarios",
    "mnuOperator",     "mnuEQSL",               "mnuHRDLog",         "mnuHAMLog",   "mnuRig",
    "mnuTarjetaSonido", "mnuAlarma",            "mnuRemote",         "mnuUserProfiles", "mnuBeacon",
    "mnuDonate",       "mnuPIC",                "mnuQSO",            "FraBeacon",
    "fraTune",         "fraModo",               "fraTuner",          "fraAlarma",   "fraWaterFall",
};
static_assert(kControles.size() == static_cast<size_t>(ControlPrincipal::fraWaterFall) + 1);

constexpr std::array<const char*, 17> kVentanas = {
    "frmRig",    "frmDatosEstacion", "frmTarjetaSonido", "frmTemporizadorBeacon", "frmRemoto", "frmVoacap",
    "frmAbout",  "frmShortcuts",     "frmEQSL",          "frmHRDLog",             "frmHAMLog", "frmAlarma",
    "frmPerfiles", "frmDonar",       "frmCodigoPIC",     "frmAutoQSO",            "frmTransverter",
};
static_assert(kVentanas.size() == static_cast<size_t>(VentanaPrograma::frmTransverter) + 1);
}  // namespace

std::string NombreControl(IdControl id) {
  std::string n = kControles[static_cast<size_t>(id.control)];
  if (id.indice > 0) n += "(" + std::to_string(id.indice) + ")";
  return n;
}

std::string NombreVentana(VentanaPrograma v) { return kVentanas[static_cast<size_t>(v)]; }

}  // namespace zirko
