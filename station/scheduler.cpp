/*
 * Turns timer ticks into calls on the modem, rig, audio, logbook, spots and main window. The
 * design table gives each timer its starting state; it is rearranged by id for the timer wrapper,
 * whose callback passes the index to Tick, and Tick picks the handler. Counters and the meter
 * interval live in the object between ticks, and other code arms the timers through operator[].
 * The neighbours are used without a null check, so each must be set before a handler that needs it
 * runs.
 */
#include "station/scheduler.h"

#include <exception>

#include "radio/callsign.h"
#include "logbook/qso_form.h"
#include "modem/modem.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "rig/rig.h"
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
// Design state only: a row with interval 0 needs a real interval from code before it can do timed
// work.
const std::array<T::Diseno, T::kNumTemporizadores> kDiseno = {{
    {T::tmrMargenDecodificacion, "tmrMargenDecodificacion", true, 1000},
    {T::tmrSquelch, "tmrSquelch", false, 0},
    {T::tmrCuentaAtras, "tmrCuentaAtras", false, 1000},
    {T::tmrSWR, "tmrSWR", false, 0},
    {T::tmrBuscarQSOenLogExterno, "tmrBuscarQSOenLogExterno", false, 0},
    {T::MargenColoresVolumen, "MargenColoresVolumen", false, 0},
    {T::tmrCerrarElPrograma, "tmrCerrarElPrograma", true, 0},
    {T::tmrSWL, "tmrSWL", false, 1000},
    {T::tmrRetardoBotonTXAmarillo, "tmrRetardoBotonTXAmarillo", false, 0},
    {T::tmrRetardoBotonTXRojo, "tmrRetardoBotonTXRojo", false, 0},
    {T::tmrProcesarFinal, "tmrProcesarFinal", false, 0},
    {T::tmrADIFCallsignChange, "tmrADIFCallsignChange", false, 0},
    {T::tmrBeacon, "tmrBeacon", false, 1000},
    {T::tmrResetTarjetaSonido, "tmrResetTarjetaSonido", false, 0},
    {T::tmrTeclas, "tmrTeclas", false, 0},
    {T::tmrVolumenSlider, "tmrVolumenSlider", false, 1000},
    {T::tmrUTC, "tmrUTC", false, 0},
    {T::tmrPosicionCursor, "tmrPosicionCursor", false, 0},
    {T::tmrRefrescoCPU, "tmrRefrescoCPU", false, 0},
    {T::tmrRefrescoVumetro, "tmrRefrescoVumetro", true, 0},
}};

// Hooks may be left unset; an empty std::function would throw if called.
void Llamar(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

const std::array<T::Diseno, T::kNumTemporizadores>& Temporizadores::TablaDiseno() { return kDiseno; }

std::string TextoPosicionCursor(int x, int y, int w, int h, float frecuencia_muestreo) {
  // w and h are the size minus 1, so x == w is still inside; w <= 0 would divide by zero below.
  if (x < 0 || x > w || y < 0 || y > h || w <= 0) return {};
  // With w = 1000, x = 500 gives 1500 + 4 = 1504 Hz, or 9504 Hz at a rate below 100.
  float f = static_cast<float>(x) * 3000.0f / static_cast<float>(w) + 4.0f;
  if (frecuencia_muestreo < 100) f += 8000.0f;
  return "Freq: " + Formato(f, 1, 0) + " Hz";
}

std::string TextoCuentaAtras(int minutos, int segundos) {
  return Formato(minutos, 2, 0) + ":" + Formato(segundos, 2, 0);
}

namespace {
// The design table as the timer wrapper's rows, in the order of the ids.
std::array<FilaTimer, T::kNumTemporizadores> Filas() {
  std::array<FilaTimer, T::kNumTemporizadores> f{};
  // Placed by id, not by row position, because Tick receives the array index and casts it back to
  // Id.
  for (const T::Diseno& d : kDiseno) f[d.id] = FilaTimer{d.nombre, d.intervalo, d.activo};
  return f;
}
// Must stay below kDiseno: objects in one source file are initialised in the order they are
// written.
const std::array<FilaTimer, T::kNumTemporizadores> kFilas = Filas();
}  // namespace

// The callback captures this, so the object must stay at one address while its timers can tick.
Temporizadores::Temporizadores(TimerDriver& driver, Vecinos v)
    : v_(v), t_(driver, kFilas, [this](size_t i) { Tick(static_cast<Id>(i)); }) {}

void Temporizadores::IniciarRecepcion() {
  IntervaloVumetro(128);
  v_.audio->IniciarRecepcion();
}

void Temporizadores::IntervaloVumetro(int ms) {
  intervalo_vumetro_ = ms;
  t_[tmrRefrescoVumetro].SetInterval(ms);
}

void Temporizadores::VumetroConBloque() {
  Timer& t = t_[tmrRefrescoVumetro];
  if (!t.Corriendo()) return;  // reception has not started (or is served from elsewhere)
  Llamar(RefrescarVumetro);
  // At 128 ms this sets 256. If no further block comes, Tick redraws the meter and puts 128 back.
  t.SetInterval(2 * intervalo_vumetro_);
}

void Temporizadores::Tick(Id id) {
  Timer& t = t_[id];
  switch (id) {
    case tmrMargenDecodificacion:
      v_.modem->DescontarMargenDecodificacion();
      break;
    case tmrCuentaAtras: CuentaAtras(); break;
    case tmrSWR: SWR(); break;
    case tmrSWL:
      // At the design interval of 1000 ms, 1800 ticks are 30 minutes; the counter returns to 0 for
      // the next run.
      if (++iContadorSWL >= 1800) {
        iContadorSWL = 0;
        t.SetEnabled(false);
      }
      break;
    case tmrBuscarQSOenLogExterno: BuscarQSOenLogExterno(); break;
    case tmrADIFCallsignChange: ADIFCallsignChange(); break;
    case tmrBeacon: Beacon(); break;
    case tmrTeclas: Teclas(); break;
    case tmrVolumenSlider: VolumenSlider(); break;
    case tmrPosicionCursor: break;  // never ticks: the mouse's events run the readout
    case tmrRetardoBotonTXAmarillo:
      // One-shot delay: the timer goes off first, then the PTT request is made, false here and
      // true for the red button's timer.
      t.SetEnabled(false);
      v_.estado->PttRequested(false);
      break;
    case tmrRetardoBotonTXRojo:
      t.SetEnabled(false);
      v_.estado->PttRequested(true);
      break;
    case tmrResetTarjetaSonido:
      v_.audio->CerrarEntradaAudio();
      v_.audio->AbrirEntradaAudio();
      t.SetEnabled(false);
      break;
    case tmrUTC: Llamar(ActualizarRelojUTC); break;
    case tmrRefrescoCPU: Llamar(RefrescarCPU); break;
    case tmrRefrescoVumetro:
      // No block came for a while: the meter goes on at its own pace.
      Llamar(RefrescarVumetro);
      if (intervalo_vumetro_ > 0 && t.Interval() != intervalo_vumetro_) t.SetInterval(intervalo_vumetro_);
      break;
    // One-shot flags: the tick only disables the timer; others ask whether it runs.
    case tmrSquelch:
    case MargenColoresVolumen:
    case tmrCerrarElPrograma:
    case tmrProcesarFinal:
      t.SetEnabled(false);
      if (FinProcesarFinal) FinProcesarFinal();
      break;
    case kNumTemporizadores: break;
  }
}

void Temporizadores::Teclas() {
  VistaTemporizadores& w = *v_.vista;
  if (w.Minimizada()) return;
  // Esc is queried only while the button reads STOP, and nothing is cut until the operator
  // confirms.
  if (w.BotonTXEsStop() && w.TeclaPulsada(kTeclaEsc)) {
    if (v_.cajas->Mostrar("The message will be cut. Are you sure?", "Emergency Stop", Botones::SiNo,
                          Icono::Informacion) == Respuesta::Si) {
      v_.estado->TransmitPressed();
      v_.rig->DesactivarPTT();
      v_.audio->PedirParada(2);
    }
  }
  // The key is queried before the button's state, so a press made while the button is disabled is
  // used up and does not fire later.
  if (w.TeclaPulsada(kTeclaF12) && w.BotonTXHabilitado()) w.cmdTX_RX_Click();
}

void Temporizadores::Beacon() {
  if (v_.modem->Transmitiendo()) return;
  // With a pause of 600, this tick loads 600, starts a message, shows 600 and leaves 599; the next
  // start comes 600 counted ticks later. Ticks during a transmission return above and do not
  // count.
  if (iCuentaBeacon <= 0) {
    iCuentaBeacon = static_cast<int16_t>(v_.ajustes->TiempoBeacon());
    v_.vista->cmdTX_RX_Click();
  }
  v_.ajustes->MostrarTiempoBeacon(iCuentaBeacon);
  // A pause of 0 (or a start the checks refused) keeps the count at 0, so
  // the next tick tries again instead of counting below zero.
  if (iCuentaBeacon > 0) iCuentaBeacon = static_cast<int16_t>(iCuentaBeacon - 1);
}

void Temporizadores::CuentaAtras() {
  // 1:00 becomes 0:59 through the borrow from the minutes. 0:00 is shown for one tick; the tick
  // after it borrows below zero, stops the timer and puts both counters back to 0.
  if (--iCuentaAtrasSeg < 0) {
    iCuentaAtrasSeg = 59;
    if (--iCuentaAtrasMin < 0) {
      (*this)[tmrCuentaAtras].SetEnabled(false);
      iCuentaAtrasMin = 0;
      iCuentaAtrasSeg = 0;
    }
  }
  v_.vista->MostrarCuentaAtras(TextoCuentaAtras(iCuentaAtrasMin, iCuentaAtrasSeg));
}

void Temporizadores::SWR() {
  (*this)[tmrSWR].SetEnabled(false);
  if (v_.estado->RemotoServidor()) v_.estado->ControlShown(ShownControl::Swr, true);
  // Tuning is exempt from the protection; otherwise PTT is released and the transmission is asked
  // to stop with reason 3.
  if (v_.rig->ProteccionSWR() && !v_.vista->TuneON()) {
    v_.rig->DesactivarPTT();
    v_.audio->PedirParada(3);
  }
}

void Temporizadores::SeguirCursor(bool on) {
  t_[tmrPosicionCursor].SetEnabled(on);
  // Shows the frequency at once, without waiting for the mouse to move.
  if (on) PosicionCursor();
}

void Temporizadores::CursorMovido() {
  if (t_[tmrPosicionCursor].Enabled()) PosicionCursor();
}

void Temporizadores::PosicionCursor() {
  int x = 0, y = 0, w = 0, h = 0;
  std::string texto;
  if (v_.vista->CursorWaterfall(x, y, w, h))
    texto = TextoPosicionCursor(x, y, w, h, v_.modem->ModoActual.sngFrecuenciaMuestreo);
  // An unknown or outside position leaves the text empty, which clears the old readout.
  v_.vista->TextoPosicionCursor(texto);
}

void Temporizadores::BuscarQSOenLogExterno() {
  (*this)[tmrBuscarQSOenLogExterno].SetEnabled(false);
  // Runs even when the DXKeeper box is unchecked; the command below needs both the box and a
  // working link.
  bool enlace = v_.log->IniciarDXKeeper();
  std::string base = IndicativoBase(v_.vista->Destination());
  if (v_.log->ChkDXKeeper() && enlace) v_.log->ComandoDXKeeper("001check" + base);
  if (v_.log->ChkTolvar())
    v_.log->Portapapeles(TextoTolvarBusqueda(base));
}

void Temporizadores::ADIFCallsignChange() {
  (*this)[tmrADIFCallsignChange].SetEnabled(false);
  try {
    // A failed lookup ends in a message box instead of an exception leaving the tick.
    v_.spots->ConsultarCallsignQSO(v_.log->CallsignQSO());
  } catch (const std::exception&) {
    v_.cajas->Mostrar(std::string("Error 18. Please, notify this error to ") + kDireccionContacto,
                      "Bug detected", Botones::Ok, Icono::Critico);
  }
}

void Temporizadores::VolumenSlider() {
  if (v_.modem->Transmitiendo()) {
    v_.vista->MostrarVU(false);
    v_.vista->MostrarMute(v_.audio->SilencioWaveOut());
    if (v_.rig->SDRSeleccionado() && v_.vista->PotenciaVisible()) {
      int32_t vol = v_.audio->VolumenWaveOut();
      // The level is redrawn only on a change. The remembered volume starts at 0, so a first
      // reading of 0 draws nothing.
      if (vol != lUltimoVolumenWaveOut) {
        v_.audio->MostrarNivelTX(vol);
        lUltimoVolumenWaveOut = vol;
      }
    }
  } else {
    v_.vista->MostrarVU(true);
    // Nothing to follow until the next transmission starts it again.
    (*this)[tmrVolumenSlider].SetEnabled(false);
  }
}

}  // namespace zirko
