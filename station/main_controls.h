// The main window's controls that the station's logic and the language table
// address: one id each, mapped to the widget's object name once
// (NombreControl), so a misspelt control does not compile. The program's
// windows are ids of ui/window_ids.h. No dependencies: the ui core includes it.
#pragma once

#include <compare>
#include <string>

#include "ui/window_ids.h"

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
  // The rest of the window's widgets: the layout table places them and the
  // window's own code reaches them by these ids.
  // Cluster rows 1..3.
  txtClusterFrecuencia,
  rtfClusterComentario,
  txtClusterHora,
  pctClusterLink,
  pctBorrarMensaje,
  txtClusterFrecuencia2,
  rtfClusterComentario2,
  txtClusterHora2,
  pctClusterLink2,
  pctBorrarMensaje2,
  txtClusterFrecuencia3,
  rtfClusterComentario3,
  txtClusterHora3,
  pctClusterLink3,
  pctBorrarMensaje3,
  // Dial, status boxes and the clock.
  txtFrecuencia,
  pctFlechaArriba,
  pctFlechaAbajo,
  txtCAT,
  txtRemote,
  pctReloj,
  imgFondo,  // items 0..3 the clock's digits, 8 the separator, 9 and 11
  // Spot panes and their buttons.
  rtfRecibidosSpots,
  rtfRecibidosSpotsQSO,
  rtfInternetSpots,
  rtfInternetSpotsQSO,
  cmdClearRecibidos,
  cmdCopyRecibidos,
  cmdClearInternet,
  cmdCopyInternet,
  chkAllSpots,
  chkAutoQSO,
  // What sits around the TRANSMITTING box.
  txtEmail,
  txtHRDLog,
  txtHAMLog,
  WebBrowserEQSL,
  cmdTX_RX,
  // Meters and the AF label.
  pctVumetro,
  pctCPU,
  txtVU,
  txtCPU,
  txtMute,
  lblAF,
  // The switches' pictures and the sub-mode switch's labels.
  imgONTuner,
  imgOFFTuner,
  imgTuneON,
  imgONAlarm,
  imgOFFAlarm,
  imgONWaterFall,
  imgOFFWaterFall,
  imgONBeacon,
  imgOFFBeacon,
  lblModoBeacon,
  lblModoQSO,
  // The other station.
  txtDestination,
  lblPais,
  imgBandera,
  imgQRZ,
  lblDireccion,
  cmdVoacapShort,
  cmdVoacapLong,
  cmdADIF,
  // The language table's captions (menus with items: mnuColorWaterfall 1..2,
  // mnuHelpA 1..6, mnuVoacapA 0).
  mnuColorWaterfall,
  mnuGUI,
  mnuColor,
  mnuPantalla,
  mnuConfigure,
  mnuFrequencies,
  mnuHelp,
  mnuLanguage,
  mnuHelpA,
  mnuVoacapA,
};

// A control, or item `indice` (1..) of a control array.
struct IdControl {
  IdControl(ControlPrincipal c, int i = 0) : control(c), indice(i) {}  // NOLINT: a control is its own id
  ControlPrincipal control;
  int indice = 0;
  auto operator<=>(const IdControl&) const = default;
};

// The widget's object name: "txtSquelch", "mnuFrequenciesList(8)".
std::string NombreControl(IdControl id);

}  // namespace zirko
