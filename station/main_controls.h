// The main window's controls and the program's windows that the station's
// logic addresses: one id each, mapped to the widget's object name once
// (NombreControl, NombreVentana), so a misspelt control does not compile.
#pragma once

#include <string>

namespace zirko {

enum class ControlPrincipal {
  txtTransmitting,
  txtTemporizadorBeacon,
  txtPosicionCursor,
  txtSquelch,
  txtSWR,
  lblCuentaAtras,
  lblPotencia,
  vsbPotencia,
  lblPWR,
  pctWaterfall,
  pctDetenerAlarma,
  ProgressBar,
  cmdTune,
  vsbAF,
  vsbAFTenTec,
  imgTuneOFF,
  imgOFFMode,
  imgONMode,
  mnuTV,
  mnuFrequenciesList,  // items 1..19
  mnuListaUsuarios,    // items 1..8
  // The menus that open a window of their own (mnuTV above too).
  mnuOperator,
  mnuEQSL,
  mnuHRDLog,
  mnuHAMLog,
  mnuRig,
  mnuTarjetaSonido,
  mnuAlarma,
  mnuRemote,
  mnuUserProfiles,
  mnuBeacon,
  mnuDonate,
  mnuPIC,
  mnuQSO,
  // The switches, by their frame.
  FraBeacon,
  fraTune,
  fraModo,
  fraTuner,
  fraAlarma,
  fraWaterFall,
};

// A control, or item `indice` (1..) of a control array.
struct IdControl {
  IdControl(ControlPrincipal c, int i = 0) : control(c), indice(i) {}  // NOLINT: a control is its own id
  ControlPrincipal control;
  int indice = 0;
};

// The widget's object name: "txtSquelch", "mnuFrequenciesList(8)".
std::string NombreControl(IdControl id);

// Other windows of the program, shown modeless.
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
};

std::string NombreVentana(VentanaPrograma v);

}  // namespace zirko
