// The remote-operation window's controls, one id each: first the ones a mode
// shows or hides (through cmdConectar), then the language table's other
// captions. No dependencies: the ui core includes it.
#pragma once

namespace zirko {

enum class ControlRemoto {
  fraConexion,
  fraRemoteSwitch,
  fraRemoteSwitchCliente,
  lblIPPublica,
  txtIPPublica,
  lblIPPrivada,
  txtIPPrivada,
  lblPuertoServidor,
  txtPuertoServidor,
  lblPasswordServidor1,
  txtPasswordServidor1,
  lblPasswordServidor2,
  txtPasswordServidor2,
  lblIPCliente,
  txtIPCliente,
  lblPasswordCliente,
  txtPasswordCliente,
  lblPuertoCliente,
  txtPuertoCliente,
  cmdConectar,
  // Captions only.
  fraRemote,
  chkRemote,
  optRemote,
  optLocal,
  lblBandas,
  lblCOM,
  chkremoteCliente,
};

}  // namespace zirko
