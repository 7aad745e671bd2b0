/*
 * Carries a base station's reports to the local windows and answers the link's questions about
 * them. Reports on the dial, captions and controls go to p_.ventana, needles and switches with
 * local behaviour go through p_.estacion, and the state of the link goes to the remote setup
 * window. That window comes and goes, so configuracion_ is tested before each use and what is
 * meant for it is dropped while it is null. Waterfall segments gather in linea_, which lives
 * across calls.
 */
#include "station/qt/base_view.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <initializer_list>

#include "modem/qt/modem_services.h"
#include "remote/qt/remote_setup.h"
#include "station/qt/main_window.h"
#include "station/qt/station_data_windows.h"
#include "station/station.h"
#include "ui/language.h"

namespace zirko {

namespace {
using C = ControlPrincipal;

void Mostrar(MainWindow& v, std::initializer_list<C> controles, bool on) {
  for (C c : controles) v.MostrarControl(c, on);
}

C CajaDe(Meter m) { return m == Meter::Cpu ? C::txtCPU : C::txtVU; }
}  // namespace

std::string VistaBaseDelPrograma::Dial() const { return p_.ventana->TextoDial(); }
int32_t VistaBaseDelPrograma::DialHz() const { return p_.ventana->DialHz(); }
void VistaBaseDelPrograma::TuneDial(const std::string& khz) { p_.ventana->EscribirDial(khz); }

std::string VistaBaseDelPrograma::Callsign() const {
  // Without a data window the callsign comes from operador, which must then be set: calling an
  // empty std::function throws.
  return p_.datos ? p_.datos->Texto(CampoEstacion::txtCallsign) : p_.operador().indicativo;
}

void VistaBaseDelPrograma::SetCallsign(const std::string& c) {
  // Without a data window nothing is stored, and Callsign goes on answering from operador.
  if (p_.datos) p_.datos->PonerTexto(CampoEstacion::txtCallsign, c);
}

bool VistaBaseDelPrograma::Tuning() const { return p_.estacion->operacion().TuneActivo(); }

bool VistaBaseDelPrograma::SwitchTaken() const {
  return configuracion_ && configuracion_->ventana().chkremoteCliente->isChecked();
}

// The base's CPU meter draws on this station's CPU meter, its volume meter
// on the volume meter.
void VistaBaseDelPrograma::Needle(Meter m, float value) {
  p_.estacion->medidores().DibujarAguja(m == Meter::Cpu ? kMedidorCPU : kMedidorVU, value);
}

void VistaBaseDelPrograma::CpuUnavailable() {
  p_.ventana->TextoMedidor(kMedidorCPU, p_.estacion->medidores().sTextoCPUNoDisponible, 0xFFFF);
}

void VistaBaseDelPrograma::MeterText(Meter m, const std::string& text) { p_.ventana->Texto(CajaDe(m), text); }
void VistaBaseDelPrograma::MeterColour(Meter m, int32_t colour) { p_.ventana->Color(CajaDe(m), colour); }

// The tune and tuner switches take the base's picture; the waterfall and
// beacon switches are clicked, so that this station follows.
void VistaBaseDelPrograma::SwitchShown(StationSwitch s, bool on) {
  Operacion& op = p_.estacion->operacion();
  switch (s) {
    case StationSwitch::Tune: p_.ventana->PonerInterruptor(C::fraTune, on); break;
    case StationSwitch::Tuner:
      p_.ventana->PonerInterruptor(C::fraTuner, on);
      // The tune button appears and disappears with the tuner switch, the same tie that
      // TunerOnLine keeps.
      Mostrar(*p_.ventana, {C::cmdTune}, on);
      break;
    case StationSwitch::Waterfall:
      // Clicking only on a difference keeps a repeated report from running the handler again; the
      // OFF picture is the one clicked to switch on.
      if (on != op.WaterfallActivo()) on ? op.imgOFFWaterFall_Click() : op.imgONWaterFall_Click();
      break;
    case StationSwitch::Beacon:
      if (on != op.BeaconActivo()) on ? op.imgOFFBeacon_Click() : op.imgONBeacon_Click();
      break;
  }
}

void VistaBaseDelPrograma::ControlShown(ShownControl c, bool shown) {
  switch (c) {
    case ShownControl::PowerBar: Mostrar(*p_.ventana, {C::vsbPotencia, C::lblPotencia, C::lblPWR}, shown); break;
    case ShownControl::Squelch: Mostrar(*p_.ventana, {C::txtSquelch}, shown); break;
    case ShownControl::Swr: Mostrar(*p_.ventana, {C::txtSWR}, shown); break;
    case ShownControl::Tuner: Mostrar(*p_.ventana, {C::fraTuner}, shown); break;
  }
}

void VistaBaseDelPrograma::TunerOnLine(bool on) {
  Mostrar(*p_.ventana, {C::fraTuner}, on);
  // The button needs both the tuner on line and its switch on, so a tuner that comes back switched
  // off does not offer tuning.
  Mostrar(*p_.ventana, {C::cmdTune}, on && p_.ventana->InterruptorOn(C::fraTuner));
}

// A value outside the bar's limits is left out.
void VistaBaseDelPrograma::PowerBarSet(PowerBarPart p, int value) {
  auto* barra = qobject_cast<QAbstractSlider*>(p_.ventana->Control(C::vsbPotencia));
  if (!barra) return;
  switch (p) {
    case PowerBarPart::Maximum: barra->setMaximum(value); break;
    case PowerBarPart::Minimum: barra->setMinimum(value); break;
    case PowerBarPart::Value:
      // The limits must arrive before a value that needs them: with a range of 0 to 50 a value of
      // 80 is dropped, whereas setValue would clamp it to 50.
      if (value >= barra->minimum() && value <= barra->maximum()) barra->setValue(value);
      break;
  }
}

void VistaBaseDelPrograma::PowerUnit(bool percent) {
  int minimo = 0, maximo = 0, valor = 0;
  // The number is read back from the bar, so its limits and value have to be set first; 0 to 100
  // with the bar at 30 gives "70%".
  p_.ventana->BarraPotencia(minimo, maximo, valor);
  p_.estacion->operacion().PonerCaptionPotencia(std::to_string(NumeroPotencia(minimo, maximo, valor)) +
                                                (percent ? "%" : " W"));
}

void VistaBaseDelPrograma::Bands(const std::string& flags) {
  if (configuracion_) configuracion_->ventana().EncenderBandas(flags);
}

void VistaBaseDelPrograma::BandsOff() {
  if (configuracion_) configuracion_->ventana().ApagarBandas();
}

void VistaBaseDelPrograma::SwitchOffered(bool offered) {
  if (configuracion_) configuracion_->ventana().Control(ControlRemoto::fraRemoteSwitchCliente)->setVisible(offered);
}

void VistaBaseDelPrograma::WaterfallScrolled() { p_.audio->LienzoImagen().DesplazarFila(); }

// Each column's byte is its brightness: grey, or green on the green palette.
void VistaBaseDelPrograma::WaterfallSegment(int x0, std::string_view pixeles) {
  const bool gris = p_.audio->receptor().WaterfallLinea().bColorWaterfall != 2;
  for (size_t j = 0; j < pixeles.size(); ++j) {
    // Going through uint8_t keeps bytes above 127 positive: 0xC8 becomes 200, where a signed char
    // would widen to a huge number.
    const auto v = static_cast<uint32_t>(static_cast<uint8_t>(pixeles[j]));
    // Columns are stored from index 1, so the first byte of a segment with x0 0 lands in
    // linea_[1].
    linea_[static_cast<size_t>(x0) + j + 1] = gris ? RGB(v, v, v) : RGB(0, 255 - v, 0);
  }
  // The whole line is drawn after each segment; columns whose segment has not come yet still show
  // what linea_ held before.
  p_.audio->LienzoImagen().DibujarLinea(linea_);
}

void VistaBaseDelPrograma::LinkColour(int32_t colour) {
  p_.ventana->Color(C::txtRemote, colour);
  if (!configuracion_) return;
  configuracion_->ventana().Lampara(colour);
  // A base that answers after all takes back the note that it did not.
  if (colour == 0xFF00) configuracion_->ventana().Nota({});
}

// Red alone does not say why: the window names where the base was called.
void VistaBaseDelPrograma::NoAnswer(const std::string& where) {
  if (configuracion_) configuracion_->ventana().Nota(TextoPrograma(TextoIdioma::BaseNoContesta, where));
}

void VistaBaseDelPrograma::ConnectShown(bool shown) {
  if (configuracion_) configuracion_->ventana().Control(ControlRemoto::cmdConectar)->setVisible(shown);
}

void VistaBaseDelPrograma::Linked(bool up) {
  if (configuracion_) configuracion_->Monitor(up);
}

void VistaBaseDelPrograma::BaseControlsHidden() {
  // ControlShown and TunerOnLine bring these controls back as the base reports them.
  Mostrar(*p_.ventana, {C::fraTuner, C::txtSquelch, C::lblPWR, C::vsbPotencia, C::cmdTune, C::lblPotencia}, false);
}

}  // namespace zirko
