/*
 * Reopens the sound input when the device chosen in the window differs from aplicada_, the index
 * last taken as applied, and again on OK whatever the index.
 */
#include "settings/sound_card.h"

#include <algorithm>

#include "settings/configuration.h"

namespace zirko {

void TarjetaSonido::Form_Load() {
  aplicada_ = std::max(p_.entrada ? p_.entrada->DispositivoAbierto() : -1, 0);
  p_.config->LeerTarjetaSonido();
  aplicada_ = std::max(p_.ventana->IndiceEntrada(), 0);
  if (p_.mezclador) p_.mezclador->CargarVolumenes();
}

void TarjetaSonido::cboTarjetaSonidoentrada_Click() {
  int indice = p_.ventana->IndiceEntrada();
  if (indice == aplicada_ || indice < 0 || !p_.entrada || !p_.entrada->bEntradaAbierta()) return;
  if (!RemotoCliente()) {
    p_.entrada->CerrarEntradaAudio();
    p_.entrada->AbrirEntradaAudio();
  }
  // A remote client records the index too, though no local device was reopened.
  aplicada_ = indice;
}

void TarjetaSonido::cboTarjetaSonidoSalida_Click() {
  if (p_.optArchivoSonido && p_.optArchivoSonido() && p_.imgONAlarm_Click) p_.imgONAlarm_Click();
}

void TarjetaSonido::cmdOK_Click() {
  // Saved before the remote check, so a remote client keeps its choice too.
  p_.config->GuardarTarjetaSonido();
  if (RemotoCliente()) return;
  if (p_.mezclador) p_.mezclador->CargarVolumenes();
  if (p_.ActivarPasoRX) p_.ActivarPasoRX(false);
  if (p_.entrada) {
    p_.entrada->CerrarEntradaAudio();
    p_.entrada->AbrirEntradaAudio();
  }
  if (p_.ActivarPasoRX) p_.ActivarPasoRX(true);
}

}  // namespace zirko
