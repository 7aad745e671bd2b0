// The transmit button cmdTX_RX and the window's side of a transmission.
#include <exception>

#include "radio/callsign.h"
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
#include "ui/language.h"

namespace zirko {

namespace {
using T = Temporizadores;
}

// With no Ui given, the member null object takes its place, so later calls such as AlarmaHiSWR
// need no test. The other pointers in p_ are used as they come.
Operacion::Operacion(Partes p) : p_(p) {
  if (!p_.ui) p_.ui = &ui_nulo_;
}

// Puts state and button back together: with bStop_ false the next click starts a transmission
// instead of stopping one.
void Operacion::BotonEnReposo() {
  bStop_ = false;
  bHabilitado_ = true;
  p_.vista->BotonTX("TX", kColorRojo);
  p_.vista->BotonTXHabilitar(true);
  p_.vista->MostrarControl(ControlPrincipal::lblCuentaAtras, false);
}

void Operacion::HabilitarBoton() {
  bHabilitado_ = true;
  p_.vista->BotonTXHabilitar(true);
}

// One button does both jobs, and bStop_ decides which. It turns true late in Iniciar, once PTT is
// accepted, and false again in BotonEnReposo.
void Operacion::cmdTX_RX_Click() {
  if (bStop_) {
    Detener();
    return;
  }
  PasoInicio([this] { Iniciar(); });
}

// Runs a step of the start and turns its exceptions into FalloInicio. Both ways into the start use
// it: the click, and the later answer to a pending PTT.
template <class F>
void Operacion::PasoInicio(F paso) {
  try {
    paso();
  } catch (const ErrorPuerto&) {
    FalloInicio("PORT not available", true);
  } catch (const std::exception& e) {
    FalloInicio(e.what(), false);
  }
}

// A stop asked for: the transmit steps see it and end the transmission.
void Operacion::Detener() {
  // A cleared bHabilitado_ with bStop_ still set means that a stop is under way. BotonEnReposo
  // restores both once the station is back on receive.
  bHabilitado_ = false;
  p_.vista->BotonTXHabilitar(false);
  p_.estado->TransmitPressed();
  p_.rig->DesactivarPTT();
  p_.tx->PedirParada(kTXParadaPedida);
}

void Operacion::ManipulacionPerdida() {
  // Nothing on the air, or its stop asked for already.
  if (!bStop_ || !bHabilitado_) return;
  Detener();
}

// The order is checks, PTT, locking of the window, then sound. Until PTT is accepted nothing is
// locked, so the early checks can simply return; after that, a failure has to go through
// AbortarInicio.
void Operacion::Iniciar() {
  VistaOperacion& v = *p_.vista;
  // Cleared first, so that an error thrown before keying makes FalloInicio release PTT without
  // undoing locks that were not set.
  ptt_ = false;
  const bool tune_on = v.InterruptorOn(ControlPrincipal::fraTune);
  // On a client with the tone on, the button serves to switch the tone off.
  if (tune_on && p_.estado->RemotoCliente()) {
    imgTuneON_Click();
    return;
  }
  p_.rig->BorrarContadorSWRAlto();
  if (p_.modem->Transmitiendo()) return;
  if (p_.remoto->ClienteSinEnlace()) {
    p_.cajas->Mostrar("You are not connected to the Remote Station", "PTT Error", Botones::Ok, Icono::Exclamacion);
    return;
  }
  const bool tune = p_.tx->ModoTune() == 1;
  // Kept in a member because the output may start later, from PTTListo, when this local value is
  // gone.
  tune_ = tune;
  const std::string propio = Indicativo();
  if (!tune) {
    // A non-empty result counts as a CB callsign. With cb true, variante 1 is refused and variante
    // 2 goes on; for a callsign that passes only ValidarIndicativo it is the reverse.
    const bool cb = !ComprobarIndicativo(propio).empty();
    const uint8_t variante = p_.modem->Variante.bVarianteCodigo;
    if (cb && variante == 1) {
      p_.cajas->Mostrar("CB operators are not allowed to transmit on this QRG", "QRG not allowed", Botones::Ok,
                        Icono::Exclamacion);
      return;
    }
    if (!ValidarIndicativo(propio).empty() && !cb && variante == 2) {
      p_.cajas->Mostrar("Ham operators are not allowed to transmit on this QRG", "QRG not allowed", Botones::Ok,
                        Icono::Exclamacion);
      return;
    }
    // The message is composed before keying, so a callsign that cannot be encoded does not put the
    // rig on the air.
    if (!p_.modem->ComponerCodigo()) {
      p_.cajas->Mostrar("Callsign wrong", "Callsign Error", Botones::Ok, Icono::Exclamacion);
      v.MostrarVentana(VentanaPrograma::frmDatosEstacion);
      return;
    }
  }
  // Cleared before the rig is called, so an answer that arrives during the call itself is ignored;
  // the value returned decides that case.
  esperando_ptt_ = false;
  // Numbers this start. If start 4 is stopped while pending and start 5 follows, a late answer to
  // 4 no longer equals inicio_ and PTTListo drops it.
  const uint64_t este = ++inicio_;
  // The rig may answer after this object has gone. The weak pointer expires together with vivo_,
  // and this is not touched then.
  const InicioPTT keyed = p_.rig->ActivarPTTYSeguir([this, vivo = std::weak_ptr<bool>(vivo_), este](bool ok) {
    if (!vivo.expired()) PTTListo(este, ok);
  });
  if (keyed == InicioPTT::Rechazado) {
    p_.tx->SetModoTune(0);
    return;
  }
  // From here on, an error is undone by the full return to receive.
  ptt_ = true;
  // The rig window's choices (its offset frame too for a message).
  p_.rig->BloquearControles(!tune_on);
  T& t = *p_.timers;
  t[T::tmrSquelch].Reiniciar(2000);
  t[T::tmrCuentaAtras].SetEnabled(false);
  p_.tx->PrepararMixer();
  // Profiles cannot be changed during a transmission; HabilitarMenuUsuarios gives the same 8
  // entries back at the end.
  HabilitarMenuLista(ControlPrincipal::mnuListaUsuarios, 8, false);
  if (p_.estado->RemotoCliente()) {
    t[T::tmrRetardoBotonTXRojo].SetInterval(100);
    t[T::tmrRetardoBotonTXRojo].SetEnabled(true);
  }
  v.Habilitar(ControlPrincipal::mnuTV, false);
  if (p_.rig->SDRSeleccionado())
    p_.rig->FrecuenciaSDR(p_.dial->DialHz(), 0);
  MostrarSquelch(false);
  // A message sent by hand restarts the SWL count and its timer from zero; tones and beacon
  // transmissions leave them running.
  if (!tune_on && !v.InterruptorOn(ControlPrincipal::FraBeacon)) {
    p_.timers->iContadorSWL = 0;
    t[T::tmrSWL].SetEnabled(false);
    t[T::tmrSWL].SetEnabled(true);
  }
  if (!tune_on) {
    v.MostrarControl(ControlPrincipal::ProgressBar, true);
    p_.spots->EnviarSpotPublico();
  }
  SetColorIndicadorTX(kColorRojo);
  v.MostrarControl(ControlPrincipal::txtTransmitting, true);
  HabilitarMenuLista(ControlPrincipal::mnuFrequenciesList, 19, false);
  if (!tune) v.Texto(ControlPrincipal::txtTransmitting, "TX");
  // The next click now means stop, even while the board is still switching.
  bStop_ = true;
  v.BotonTX("STOP", kColorRojo);
  v.HabilitarTarjetaSonidoOK(false);
  v.BorrarWaterfall();
  t.SeguirCursor(false);
  t[T::tmrVolumenSlider].SetEnabled(true);
  // A message locks the tune and mode switches. A tone does not, and VolverARecepcion likewise
  // unlocks them only after a message.
  if (!tune) {
    for (ControlPrincipal img : {ControlPrincipal::imgTuneOFF, ControlPrincipal::imgOFFMode, ControlPrincipal::imgONMode}) v.Habilitar(img, false);
  }
  const std::string exento = p_.ajustes->Direccion(kClaveIndicativoExento);
  // Base callsigns are compared, so a prefix or suffix does not defeat the exemption. An empty
  // setting exempts nobody.
  const bool es_exento = !exento.empty() && IndicativoBase(propio) == IndicativoBase(exento);
  // Decided now but used in ArrancarSalida, which may run only after the board has answered.
  spot_al_iniciar_ = !tune_on && !es_exento && !p_.estado->RemotoServidor();
  // A USB board switches to transmit on its own thread: the window shows the
  // transmission (STOP ends it) while the sound waits for the board.
  if (keyed == InicioPTT::Pendiente) {
    // The start stops halfway here; PTTListo either starts the sound or undoes everything.
    esperando_ptt_ = true;
    return;
  }
  ArrancarSalida();
}

// Starts the sound of the tone or the message. A plain refusal is undone silently, while an
// exception goes to the caller's PasoInicio, which shows a box. The spot is announced only after
// the output has started.
void Operacion::ArrancarSalida() {
  const bool iniciada = tune_ ? p_.tx->IniciarTonoTest() : p_.tx->IniciarTransmision();
  if (!iniciada) {
    AbortarInicio();
    return;
  }
  if (spot_al_iniciar_) p_.spots->AnnounceTransmitting();
}

// A STOP, or anything else that released PTT during the wait, reaches here
// as a keying that did not hold: the start is undone as any other that
// cannot go on.
void Operacion::PTTListo(uint64_t inicio, bool manipulado) {
  // Answers to an earlier start, and answers nobody waits for, are dropped. The flag is cleared
  // next, so a second answer to the same start does nothing.
  if (inicio != inicio_ || !esperando_ptt_) return;
  esperando_ptt_ = false;
  if (!manipulado) {
    AbortarInicio();
    return;
  }
  // This runs outside the click that began the start, so it needs its own PasoInicio to catch
  // errors.
  PasoInicio([this] { ArrancarSalida(); });
}

// An error while starting: the transmitter is released and, once it was
// keyed, the return to receive gives back what was locked; the box names the
// cause.
void Operacion::FalloInicio(const std::string& texto, bool puerto) {
  if (ptt_)
    AbortarInicio();
  else
    p_.rig->DesactivarPTT();
  // Needed after AbortarInicio too, since that clears the tone mode only when tune_ was set.
  p_.tx->SetModoTune(0);
  // An exception without text gets the program's own general message, so the box is not empty.
  p_.cajas->Mostrar(puerto ? "PORT not available" : texto.empty() ? TextoPrograma(TextoIdioma::TXNoArranca) : texto,
                    puerto ? "Port Error" : "TX Error", Botones::Ok, Icono::Exclamacion);
  // Repeated here because the return to receive stops the beacon only for a message, and is not
  // run at all when the error came before keying.
  imgONBeacon_Click();
  p_.vista->PonerInterruptor(ControlPrincipal::fraTune, false);
}

// Undoes a start by the same path as a finished transmission. The reason given is a requested
// stop, so a message also switches the beacon off.
void Operacion::AbortarInicio() {
  p_.tx->PedirParada(kTXParadaPedida);
  p_.tx->CancelarTransmision();
  VolverARecepcion(FinSalida{kTXParadaPedida, tune_});
}

// PTT is released before anything else is given back; the modem receives
// again only after the whole sequence (the transmitter clears its state once
// this returns).
void Operacion::VolverARecepcion(const FinSalida& fin) {
  VistaOperacion& v = *p_.vista;
  T& t = *p_.timers;
  const bool servidor = p_.estado->RemotoServidor();
  // The beacon has to be read before the next lines switch it off. A stopped beacon transmission
  // therefore does not restart the SWL count.
  if (!fin.tune && !servidor && !BeaconActivo() && !TuneActivo()) ReiniciarSWL();
  // A stop by the user and one for high SWR both end the beacon. After a normal end it stays on
  // and its count is reloaded further down.
  const bool parada = fin.motivo == kTXParadaPedida || fin.motivo == kTXParadaSWR;
  if (!fin.tune && parada) imgONBeacon_Click();
  if (fin.motivo == kTXParadaSWR && !servidor) p_.ui->AlarmaHiSWR();
  v.MostrarControl(ControlPrincipal::txtTransmitting, false);
  p_.rig->DesactivarPTT();
  // Tracking was stopped for every start, but returns only if the waterfall is switched on.
  if (WaterfallActivo()) t.SeguirCursor(true);
  BotonEnReposo();
  HabilitarTarjetaSonidoOK();
  if (fin.tune) {
    p_.tx->SetModoTune(0);
    v.PonerInterruptor(ControlPrincipal::fraTune, false);
  } else {
    HabilitarInterruptoresModo();
  }
  HabilitarMenuFrecuencias();
  if (!p_.estado->RemotoCliente()) {
    if (p_.rig->SDRSeleccionado())
      p_.rig->FrecuenciaSDR(p_.dial->DialHz(), 1);
    p_.tx->RestaurarMixer();
  }
  p_.rig->DesbloquearControles();
  // The TV menu was disabled at the start and comes back only while the rig link is up.
  if (p_.rig->EnlaceActivo()) v.Habilitar(ControlPrincipal::mnuTV, true);
  p_.rig->ComprobarLineasPuertos();
  v.MostrarControl(ControlPrincipal::txtSWR, false);
  if (servidor) p_.estado->ControlShown(ShownControl::Swr, false);
  if (!fin.tune) p_.spots->ArmarFalsoSpot(Indicativo());
  p_.modem->ReiniciarMargenDecodificacion();
  t[T::MargenColoresVolumen].Reiniciar(2000);
  HabilitarMenuUsuarios();
  OcultarProgreso();
  TerminarCuentaAtras();
  t[T::tmrSquelch].Reiniciar(2000);
  p_.rig->CerrarPuertosTransmision();
  if (!fin.tune) RecargarCuentaBeacon();
  // High SWR readings of this transmission must not count towards the next one.
  p_.rig->BorrarContadorSWRAlto();
}

// On a remote server each change is also published, so that clients show the same control.
void Operacion::MostrarSquelch(bool mostrar) {
  p_.vista->MostrarControl(ControlPrincipal::txtSquelch, mostrar);
  if (p_.estado->RemotoServidor()) p_.estado->ControlShown(ShownControl::Squelch, mostrar);
}

void Operacion::OcultarLecturasRig() {
  for (ControlPrincipal c : {ControlPrincipal::vsbPotencia, ControlPrincipal::lblPotencia, ControlPrincipal::lblPWR})
    p_.vista->MostrarControl(c, false);
  const bool servidor = p_.estado->RemotoServidor();
  if (servidor) p_.estado->ControlShown(ShownControl::PowerBar, false);
  MostrarSquelch(false);
  p_.vista->MostrarControl(ControlPrincipal::txtSWR, false);
  if (servidor) p_.estado->ControlShown(ShownControl::Swr, false);
}

void Operacion::MostrarMandosRig() {
  const CapacidadesRig c = p_.rig->Capacidades();
  if (c.boton_tune) p_.vista->MostrarControl(ControlPrincipal::cmdTune, true);
  if (!c.sintonizador) return;
  p_.vista->MostrarControl(ControlPrincipal::fraTuner, true);
  if (p_.estado->RemotoServidor()) p_.estado->ControlShown(ShownControl::Tuner, true);
  // When the rig has a tuner, its switch has the last word: with boton_tune true and the switch
  // off, the tune button shown above is hidden again.
  p_.vista->MostrarControl(ControlPrincipal::cmdTune, p_.vista->InterruptorOn(ControlPrincipal::fraTuner));
}

void Operacion::OcultarMandosRig() {
  p_.vista->MostrarControl(ControlPrincipal::cmdTune, false);
  p_.vista->MostrarControl(ControlPrincipal::fraTuner, false);
  if (p_.estado->RemotoServidor()) p_.estado->ControlShown(ShownControl::Tuner, false);
}

// With no callsign set, the answer is false; otherwise base callsigns are compared, as for the
// exempt one.
bool Operacion::IndicativoModoDatos() const {
  const std::string elegido = p_.ajustes->Direccion(kClaveIndicativoModoDatos);
  return !elegido.empty() && IndicativoBase(DatosEstacion().indicativo) == IndicativoBase(elegido);
}

// Menu entries are numbered from 1, so items is also the last index touched.
void Operacion::HabilitarMenuLista(ControlPrincipal menu, int items, bool on) {
  for (int i = 1; i <= items; ++i) p_.vista->Habilitar({menu, i}, on);
}

// --- EventosModem ---
void Operacion::MostrarNivel(int32_t db) {
  if (AlMostrarNivel) AlMostrarNivel(db);
}
int32_t Operacion::ColorIndicadorTX() const { return color_indicador_; }
// The colour is kept as well as shown, so ColorIndicadorTX can answer without asking the view.
void Operacion::SetColorIndicadorTX(int32_t color) {
  color_indicador_ = color;
  p_.vista->Color(ControlPrincipal::txtTransmitting, color);
}
bool Operacion::BeaconActivo() const { return p_.vista->InterruptorOn(ControlPrincipal::FraBeacon); }
bool Operacion::TuneActivo() const { return p_.vista->InterruptorOn(ControlPrincipal::fraTune); }
bool Operacion::WaterfallActivo() const { return p_.vista->InterruptorOn(ControlPrincipal::fraWaterFall); }
void Operacion::ReiniciarSWL() {
  p_.timers->iContadorSWL = 0;
  (*p_.timers)[T::tmrSWL].SetEnabled(false);
  (*p_.timers)[T::tmrSWL].SetEnabled(true);
}
void Operacion::HabilitarTarjetaSonidoOK() { p_.vista->HabilitarTarjetaSonidoOK(true); }
void Operacion::HabilitarInterruptoresModo() {
  for (ControlPrincipal img : {ControlPrincipal::imgTuneOFF, ControlPrincipal::imgOFFMode, ControlPrincipal::imgONMode}) p_.vista->Habilitar(img, true);
}
void Operacion::HabilitarMenuFrecuencias() { HabilitarMenuLista(ControlPrincipal::mnuFrequenciesList, 19, true); }
void Operacion::HabilitarMenuUsuarios() { HabilitarMenuLista(ControlPrincipal::mnuListaUsuarios, 8, true); }
// Counters and text are set before the label appears and the timer starts, so no old time is shown
// and the first tick counts from the new values.
void Operacion::IniciarCuentaAtras(int16_t minutos, int16_t segundos) {
  p_.timers->iCuentaAtrasMin = minutos;
  p_.timers->iCuentaAtrasSeg = segundos;
  p_.vista->Texto(ControlPrincipal::lblCuentaAtras, TextoCuentaAtras(minutos, segundos));
  p_.vista->MostrarControl(ControlPrincipal::lblCuentaAtras, true);
  (*p_.timers)[T::tmrCuentaAtras].SetEnabled(true);
}
void Operacion::TerminarCuentaAtras() {
  (*p_.timers)[T::tmrCuentaAtras].SetEnabled(false);
  p_.vista->MostrarControl(ControlPrincipal::lblCuentaAtras, false);
}
void Operacion::ValorProgreso(double valor) { p_.vista->ValorProgreso(valor); }
void Operacion::OcultarProgreso() {
  p_.vista->MostrarControl(ControlPrincipal::ProgressBar, false);
  p_.vista->ValorProgreso(0.001);
}
// Loads the beacon count again from the setting, so after a message the wait runs in full, even if
// the setting changed meanwhile.
void Operacion::RecargarCuentaBeacon() { p_.timers->iCuentaBeacon = static_cast<int16_t>(p_.ajustes->TiempoBeacon()); }

}  // namespace zirko
