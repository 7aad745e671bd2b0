// The tune tone: the sub-mode's test tone, repeated block after block until a
// stop is asked for.
#include "modem/transmitter.h"

namespace zirko {

bool Transmisor::IniciarTonoTest() {
  modem_.bTransmitiendo = 1;
  tx_->SetEnabled(false);
  if (!modem_.Configurado()) {
    // No sub-mode, so no test tone to send (it would be a steady DC level).
    bMotivoParadaTX = kTXParadaPedida;
    rig_->DesactivarPTT();
    FinTonoTest();
    return false;
  }
  ventana_->MostrarNivel(-40);
  if (rig_->CWPorLinea() && !rig_->PulsarCW()) {
    bMotivoParadaTX = kTXParadaPedida;
    FinTransmision();
    return false;
  }
  if (salida_.Abrir(DispositivoSalida()) < 0) {
    // The device has shown its message; release the transmitter.
    bMotivoParadaTX = kTXParadaPedida;
    rig_->DesactivarPTT();
    FinTonoTest();
    return false;
  }
  sngFrecuenciaTX = modem_.ModoActual.sngTonoPrueba + DesplazamientoTono(modem_.ModoActual);
  tono_ = BloqueTono(sngFrecuenciaTX);
  Preparar(tono_);
  salida_.Reiniciar();
  bMotivoParadaTX = kTXEnCurso;
  Encender(*tono_test_);
  return true;
}

void Transmisor::TickTonoTest() {
  if (!Ofrecer(*tono_test_)) return;
  Preparar(tono_);
  if (bMotivoParadaTX != kTXEnCurso) {
    tono_test_->SetEnabled(false);
    FinTonoTest();
  }
}

void Transmisor::FinTonoTest() {
  ventana_->OcultarIndicadorTX();
  rig_->DesactivarPTT();
  salida_.Cerrar();
  if (ventana_->WaterfallActivo()) ventana_->ActivarPosicionCursor();
  modem_.bTransmitiendo = 0;
  ventana_->BotonTXEnReposo();
  ventana_->HabilitarTarjetaSonidoOK();
  bModoTune = 0;
  ventana_->MostrarTuneApagado();
  ventana_->HabilitarMenuFrecuencias();
  ventana_->HabilitarMenuUsuarios();
  rig_->DesbloquearControles();
  if (rig_->EnlaceActivo()) ventana_->HabilitarMenuTransverter();
  modem_.ModoActual.iMargenDecodificacion = modem_.ModoActual.iSegundosTX;
  rig_->ComprobarLineasPuertos();
  ventana_->ReiniciarSquelch();
  ventana_->OcultarSWR();
  if (remoto_->RemotoServidor()) remoto_->EnviarMedidasAlCliente("30");
  rig_->CerrarPuertosTransmision();
  if (!remoto_->RemotoCliente()) {
    if (rig_->SDRSeleccionado()) rig_->FrecuenciaSDR(FrecuenciaDialHz(), 1);
    if (restaurar_mixer_) restaurar_mixer_();
  }
}

}  // namespace zirko
