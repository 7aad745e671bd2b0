// The rig windows' controls that the language table addresses, one id each;
// each window maps them to its widgets once. No dependencies: the ui core
// includes it.
#pragma once

namespace zirko {

// frmRig. lblTipoSDR is the SDR panel's, inside the window. lblHRD says a
// program may hold the port when no rig answered; lblCerrarDuenos heads the
// programs found holding one.
enum class ControlRig {
  lblHRD,
  lblCerrarDuenos,
  fraAntena,
  lblPuerto,
  lblPuertoCW,
  fraSeleccionarPTT,
  lblCompany,
  lblModel,
  chkSWRProtection,
  lblTipoSDR,
  lblAyudaLineas,  // the PTT/CW lines may pulse as the port opens
};

// frmTransverter.
enum class ControlTransverter {
  lblOscilador,
};

}  // namespace zirko
