// The settings windows' controls that the language table addresses, one id
// each; each window maps them to its widgets once. No dependencies: the ui
// core includes it.
#pragma once

namespace zirko {

// frmDatosEstacion.
enum class ControlDatosEstacion {
  lblCallSign,
  lblName,
  lblLFAntena,
  lblMFAntena,
  lblHFAntena,
  lblVHFAntena,
  lblUHFAntena,
  chkMillas,
  lblNotaPotencia,  // what the power box means
};

// frmTarjetaSonido.
enum class ControlTarjetaSonido {
  lblDeviceInput,
  lblDeviceOutput,
};

// frmTemporizadorBeacon.
enum class ControlTemporizadorBeacon {
  fraBeaconTimer,
};

// frmPerfiles.
enum class ControlPerfiles {
  lblUsuario,
};

}  // namespace zirko
