// The tune tone: the sub-mode's test tone, repeated block after block until a
// stop is asked for.
#include "modem/transmitter.h"

namespace zirko {

bool Transmisor::IniciarTonoTest() {
  modem_.PonerTransmitiendo(true);
  tx_->SetEnabled(false);
  // No sub-mode, so no test tone to send (it would be a steady DC level).
  if (!modem_.Configurado()) return Rechazar();
  ventana_->MostrarNivel(-40);
  if (rig_->CWPorLinea() && !rig_->PulsarCW()) return Rechazar();
  if (salida_.Abrir(DispositivoSalida()) < 0) return Rechazar();  // the device has shown its message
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
    SalidaVaciada(bMotivoParadaTX, true);
  }
}

}  // namespace zirko
