#include "station/main_controls.h"

#include <array>

namespace zirko {

namespace {
constexpr std::array<const char*, 112> kControles = {
    "txtTransmitting", "txtTemporizadorBeacon", "txtPosicionCursor", "txtSquelch", "txtSWR",
    "lblCuentaAtras",  "lblPotencia", "vsbPotencia", "lblPWR",         "pctWaterfall",      "pctDetenerAlarma", "ProgressBar",
    "cmdTune",         "vsbAF",                 "vsbAFTenTec",       "imgTuneOFF",  "imgOFFMode",
    "imgONMode",       "mnuTV",                 "mnuFrequenciesList", "mnuListaUsuarios",
    "mnuOperator",     "mnuEQSL",               "mnuHRDLog",         "mnuHAMLog",   "mnuRig",
    "mnuTarjetaSonido", "mnuAlarma",            "mnuRemote",         "mnuUserProfiles", "mnuBeacon",
    "mnuDonate",       "mnuPIC",                "mnuQSO",            "FraBeacon",
    "fraTune",         "fraModo",               "fraTuner",          "fraAlarma",   "fraWaterFall",
    // The rest of the window's widgets.
    "txtClusterFrecuencia", "rtfClusterComentario", "txtClusterHora", "pctClusterLink", "pctBorrarMensaje",
    "txtClusterFrecuencia2", "rtfClusterComentario2", "txtClusterHora2", "pctClusterLink2", "pctBorrarMensaje2",
    "txtClusterFrecuencia3", "rtfClusterComentario3", "txtClusterHora3", "pctClusterLink3", "pctBorrarMensaje3",
    "txtFrecuencia", "pctFlechaArriba", "pctFlechaAbajo", "txtCAT", "txtRemote", "pctReloj", "imgFondo",
    "rtfRecibidosSpots", "rtfRecibidosSpotsQSO", "rtfInternetSpots", "rtfInternetSpotsQSO", "cmdClearRecibidos",
    "cmdCopyRecibidos", "cmdClearInternet", "cmdCopyInternet", "chkAllSpots", "chkAutoQSO", "txtEmail", "txtHRDLog",
    "txtHAMLog", "WebBrowserEQSL", "cmdTX_RX", "pctVumetro", "pctCPU", "txtVU", "txtCPU", "txtMute", "lblAF",
    "imgONTuner", "imgOFFTuner", "imgTuneON", "imgONAlarm", "imgOFFAlarm", "imgONWaterFall", "imgOFFWaterFall",
    "imgONBeacon", "imgOFFBeacon", "lblModoBeacon", "lblModoQSO", "txtDestination", "lblPais", "imgBandera",
    "imgQRZ", "lblDireccion", "cmdVoacapShort", "cmdVoacapLong", "cmdADIF",
    "mnuColorWaterfall", "mnuGUI", "mnuColor", "mnuPantalla", "mnuConfigure",
    "mnuFrequencies",  "mnuHelp", "mnuLanguage", "mnuHelpA", "mnuVoacapA",
};
static_assert(kControles.size() == static_cast<size_t>(ControlPrincipal::mnuVoacapA) + 1);

}  // namespace

std::string NombreControl(IdControl id) {
  std::string n = kControles[static_cast<size_t>(id.control)];
  if (id.indice > 0) n += "(" + std::to_string(id.indice) + ")";
  return n;
}

}  // namespace zirko
