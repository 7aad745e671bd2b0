// The six switches of the main window: beacon, tune tone, sub-mode, antenna
// tuner, alarm and waterfall. Each switch's state is its ON picture's
// visibility, kept by the window's switch widget.
#include "modem/modem.h"
#include "modem/transmitter.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "rig/rig.h"
#include "station/operating.h"
#include "station/scheduler.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

namespace {
using T = Temporizadores;
}

// Switches the beacon off. It tests nothing first, because VolverARecepcion and FalloInicio also
// call it when the beacon may be off already; repeating it just writes the same state again.
void Operacion::imgONBeacon_Click() {
  VistaOperacion& v = *p_.vista;
  v.PonerInterruptor(ControlPrincipal::FraBeacon, false);
  (*p_.timers)[T::tmrBeacon].SetEnabled(false);
  v.Texto(ControlPrincipal::txtTemporizadorBeacon, "Beacon");
  v.Color(ControlPrincipal::txtTemporizadorBeacon, kColorVerdeOscuro);
  p_.estado->SwitchFlipped(StationSwitch::Beacon, false);
}

void Operacion::imgOFFBeacon_Click() {
  // While this station is a remote server the beacon cannot be switched on from here, and the
  // switch stays as it was.
  if (p_.estado->RemotoServidor()) return;
  VistaOperacion& v = *p_.vista;
  v.PonerInterruptor(ControlPrincipal::FraBeacon, true);
  // The count is loaded and shown before the timer starts, so the first tick works on a full count
  // and not on what the last run left.
  p_.timers->iCuentaBeacon = static_cast<int16_t>(p_.ajustes->TiempoBeacon());
  p_.ajustes->MostrarTiempoBeacon(p_.timers->iCuentaBeacon);
  v.Color(ControlPrincipal::txtTemporizadorBeacon, kColorVerde);
  (*p_.timers)[T::tmrBeacon].SetEnabled(false);
  (*p_.timers)[T::tmrBeacon].SetEnabled(true);
  p_.estado->SwitchFlipped(StationSwitch::Beacon, true);
}

// A remote client only publishes the switch and shows the transmit label. A local station runs the
// tone through the transmit button, so keying, locking and error handling are the same as for a
// message.
void Operacion::imgTuneOFF_Click() {
  VistaOperacion& v = *p_.vista;
  const bool cliente = p_.estado->RemotoCliente();
  if (cliente && !p_.estado->BandaPermitidaRemoteSwitch()) {
    p_.cajas->Mostrar("TX is not allowed for this QRG", "TX not allowed", Botones::Ok, Icono::Exclamacion);
    return;
  }
  p_.rig->BorrarContadorSWRAlto();
  // The switch goes on before the button is pressed, because Iniciar reads it to leave out the
  // steps meant for a message, such as the public spot.
  v.PonerInterruptor(ControlPrincipal::fraTune, true);
  if (cliente) {
    p_.estado->SwitchFlipped(StationSwitch::Tune, true);
    v.MostrarControl(ControlPrincipal::txtTransmitting, true);
    return;
  }
  // The tone mode must be set before the click: Iniciar copies it into tune_ and then skips the
  // callsign checks, and ArrancarSalida picks the tone instead of a message.
  p_.tx->SetModoTune(1);
  v.Texto(ControlPrincipal::txtTransmitting, "TX Test Tone");
  cmdTX_RX_Click();
  // A tone that did not start leaves the switch as it was.
  if (!p_.modem->Transmitiendo()) {
    v.PonerInterruptor(ControlPrincipal::fraTune, false);
    p_.tx->SetModoTune(0);
  }
}

// Ends the tone. A local station releases PTT first and then asks the transmitter to stop; a
// client has no rig to release here and only publishes the change and restores its button.
void Operacion::imgTuneON_Click() {
  VistaOperacion& v = *p_.vista;
  v.PonerInterruptor(ControlPrincipal::fraTune, false);
  if (p_.estado->RemotoCliente()) {
    p_.estado->SwitchFlipped(StationSwitch::Tune, false);
    // The caption follows bStop_, so the button keeps STOP if a click on it would still stop a
    // transmission.
    v.BotonTX(bStop_ ? "STOP" : "TX", kColorRojo);
    v.MostrarControl(ControlPrincipal::txtTransmitting, false);
    return;
  }
  p_.rig->DesactivarPTT();
  p_.tx->PedirParada(kTXParadaPedida);
  p_.tx->SetModoTune(0);
}

void Operacion::ConfigurarModoDelDial() {
  p_.modem->ConfigurarModo(p_.dial->DialHz());
}

// The switch moves first, then the modem is configured again for the frequency that stands on the
// dial; the dial itself does not change.
void Operacion::imgONMode_Click() {
  p_.vista->PonerInterruptor(ControlPrincipal::fraModo, false);
  ConfigurarModoDelDial();
}

void Operacion::imgOFFMode_Click() {
  p_.vista->PonerInterruptor(ControlPrincipal::fraModo, true);
  ConfigurarModoDelDial();
}

void Operacion::imgONTuner_Click() {
  p_.vista->PonerInterruptor(ControlPrincipal::fraTuner, false);
  // A client leaves its local rig alone and only publishes the change through SwitchFlipped.
  if (!p_.estado->RemotoCliente()) p_.rig->SintonizadorOff();
  p_.estado->SwitchFlipped(StationSwitch::Tuner, false);
  p_.vista->MostrarControl(ControlPrincipal::cmdTune, false);
}

void Operacion::imgOFFTuner_Click() {
  p_.vista->PonerInterruptor(ControlPrincipal::fraTuner, true);
  if (!p_.estado->RemotoCliente()) p_.rig->SintonizadorOn();
  p_.estado->SwitchFlipped(StationSwitch::Tuner, true);
  // The tune button is shown just while the tuner is on; MostrarMandosRig applies the same rule
  // when the rig's controls appear.
  p_.vista->MostrarControl(ControlPrincipal::cmdTune, true);
}

void Operacion::imgONAlarm_Click() { p_.vista->PonerInterruptor(ControlPrincipal::fraAlarma, false); }

// The alarm is refused only when both device hooks are set and return the same device: 2 and 2
// brings the box, 2 and 3 switches it on.
void Operacion::imgOFFAlarm_Click() {
  // Without an alarm window there is no alarm device to compare.
  if (!DispositivoAlarma || !DispositivoSalida || DispositivoAlarma() != DispositivoSalida()) {
    p_.vista->PonerInterruptor(ControlPrincipal::fraAlarma, true);
    return;
  }
  p_.cajas->Mostrar("Select a different soundcard for decoding or disable the alarm", "Alarm error", Botones::Ok,
                    Icono::Exclamacion);
}

void Operacion::imgONWaterFall_Click() {
  VistaOperacion& v = *p_.vista;
  v.PonerInterruptor(ControlPrincipal::fraWaterFall, false);
  // Cursor tracking stops before the picture is cleared and hidden, so it does not go on for a
  // waterfall that is no longer shown.
  p_.timers->SeguirCursor(false);
  v.BorrarWaterfall();
  v.MostrarControl(ControlPrincipal::pctWaterfall, false);
  v.MostrarControl(ControlPrincipal::txtPosicionCursor, false);
  if (AlConmutarWaterfall) AlConmutarWaterfall(false);
  p_.estado->SwitchFlipped(StationSwitch::Waterfall, false);
}

void Operacion::imgOFFWaterFall_Click() {
  VistaOperacion& v = *p_.vista;
  v.PonerInterruptor(ControlPrincipal::fraWaterFall, true);
  p_.timers->SeguirCursor(true);
  v.MostrarControl(ControlPrincipal::pctWaterfall, true);
  v.MostrarControl(ControlPrincipal::txtPosicionCursor, true);
  if (AlConmutarWaterfall) AlConmutarWaterfall(true);
  p_.estado->SwitchFlipped(StationSwitch::Waterfall, true);
}

}  // namespace zirko
