// The logbook windows' controls that the language table addresses, one id
// each; each window maps them to its widgets once. No dependencies: the ui
// core includes it.
#pragma once

namespace zirko {

// frmQSO.
enum class ControlQSO {
  lblFile,
  fraUltimoContacto,
  lblFechaHistorial,
  lblBandaHistorial,
  lblCall,
  lblFrecuencia,
  cmdGenerarADIF,
  lblNombre,
  lblDireccion,
  lblDistancia,
  lblTimeON,
  lblLocator,
  lblRSTRecibido,
  lblRSTEnviado,
  lblPotencia,
  lblMensajeQSL,
  fraExportar,
  lblServidor,
};

// frmEQSL.
enum class ControlEQSL {
  lblUser,
};

// frmHAMLog.
enum class ControlHAMLog {
  chkOpenQSO,
};

// frmAutoQSO.
enum class ControlAutoQSO {
  lblQSO,
};

}  // namespace zirko
