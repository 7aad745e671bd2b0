/*
 * Joins the services it is handed into a running station: the constructor wires the parts, Main
 * checks the installation and the settings, and Form_Load brings up the window, the dial and
 * reception. After that, control arrives through hooks: dial moves go to the operating controls,
 * timer ticks to the meters and the clock, and the modem's requests to the window, the audio or
 * the scheduler. Main has to pass its checks before Form_Load runs, because loading already reads
 * settings, opens the cluster connection and starts timers.
 */
#include "station/station.h"

#include "platform/message_box.h"
#include "platform/numbers.h"
#include "rig/rig.h"

namespace zirko {

namespace {
// The modem comes as its own argument because s.modem may be null; the station passes the one it
// settled on.
Temporizadores::Vecinos VecinosDe(const Estacion::Servicios& s, Modem* modem) {
  Temporizadores::Vecinos v;
  v.modem = modem;
  v.cajas = s.cajas;
  v.rig = s.rig;
  v.audio = s.audio;
  v.log = s.log;
  v.spots = s.spots;
  v.estado = s.estado;
  v.ajustes = s.ajustes;
  v.vista = s.ventana;
  return v;
}

// A missing view or URL opener is replaced by the station's null object, so Operacion can use both
// pointers without a test. It keeps these addresses, so the objects behind them must outlive it.
Operacion::Partes OperacionDe(const Estacion::Servicios& s, StationDial& dial, Modem& modem, Temporizadores& timers,
                               VistaOperacion& nula, AbridorURL& url_nulo) {
  Operacion::Partes p;
  p.vista = s.operacion ? s.operacion : &nula;
  p.dial = &dial;
  p.modem = &modem;
  p.timers = &timers;
  p.cajas = s.cajas;
  p.rig = s.rig;
  p.tx = s.audio;
  p.log = s.log;
  p.spots = s.spots;
  p.remoto = s.remoto;
  p.estado = s.estado;
  p.ajustes = s.ajustes;
  p.url = s.url ? s.url : &url_nulo;
  p.operador = s.operador;
  p.ui = s.ui;
  return p;
}
}  // namespace

// Members are built in the order the class declares them. modem_ and timers_ must come before the
// parts that take references to them, and dial_ and the null objects before operacion_. The
// services dereferenced here, such as ventana, audio, estado, cpu, hora and log, must not be null.
Estacion::Estacion(TimerDriver& driver, Servicios s, RutasDatos rutas)
    : s_(s),
      rutas_(std::move(rutas)),
      modem_(s.modem ? *s.modem : propio_),
      timers_(driver, VecinosDe(s, &modem_)),
      medidores_(*s.ventana, modem_, *s.audio, *s.estado, *s.cpu,
                 timers_[Temporizadores::MargenColoresVolumen], timers_[Temporizadores::tmrRefrescoCPU]),
      reloj_(*s.hora, *s.ventana, *s.log),
      cierre_(driver, Cierre::Partes{&timers_, s.rig, s.ajustes, s.audio, s.spots, s.remoto},
              [this](int estado) { s_.ventana->Terminar(estado); }),
      operacion_(OperacionDe(s, dial_, modem_, timers_, vista_nula_, url_nulo_)) {
  modem_.SetWindow(this);
  // The operating controls' box shows the dial; a window without them shows
  // it in its own.
  DialBox* caja = s.operacion ? static_cast<DialBox*>(s.operacion) : static_cast<DialBox*>(s.ventana);
  dial_.show = [caja](const std::string& khz) { caja->MostrarDial(khz); };
  // An accepted dial move reaches the rig and the forms through this one call into the operating
  // controls.
  dial_.moved = [this](const DialMove& m) { operacion_.txtFrecuencia_Change(m); };
  timers_.RefrescarVumetro = [this] { medidores_.RefrescarVumetro(); };
  timers_.RefrescarCPU = [this] { medidores_.RefrescarCPU(); };
  timers_.ActualizarRelojUTC = [this] { reloj_.ActualizarRelojUTC(); };
}

// A modem handed in by the caller can outlive the station, so it must not keep a pointer to a
// destroyed window.
Estacion::~Estacion() { modem_.SetWindow(nullptr); }

int Estacion::Main() {
  modem_.lFrecuenciasLlamada = CargarFrecuenciasLlamada();
  const bool cty = s_.log->CargarCtyDat(LocalizarDatos(rutas_).cty_dat);
  instalacion_ = ComprobarInstalacion(rutas_, *s_.cajas, cty);
  if (!instalacion_.seguir) return 1;

  if (!s_.ajustes->IniciarConfiguracion()) return 1;
  int usuario = s_.ajustes->NumeroUsuario();
  // A profile number outside 1..8 falls back to 1, since the menu marks and captions below exist
  // for 1 to 8.
  if (usuario < 1 || usuario > 8) usuario = 1;
  Form_Load();  // the first reference to the main window loads it
  s_.ventana->MarcarPerfil(usuario);
  for (int i = 1; i <= 8; ++i) s_.ventana->CaptionPerfil(i, s_.ajustes->NombrePerfil(i));
  s_.ventana->CaptionUsuario(s_.ajustes->NombrePerfil(usuario));

  timers_[Temporizadores::tmrResetTarjetaSonido].SetInterval(100);
  medidores_.MostrarNivel();
  medidores_.IniciarMedidorCPU();
  s_.ventana->Mostrar();
  // The window first: a log of years loads behind it, and whatever asks the
  // log meanwhile waits for the rest of it.
  s_.log->CargarLogADIF();
  return 0;
}

void Estacion::Form_Load() {
  VentanaPrincipal& w = *s_.ventana;
  w.CrearVentanas();
  w.PasosPotencia(10, 1);
  s_.ajustes->LeerTransverter();
  s_.ajustes->LeerRig();
  w.Caption(kVersionPrograma);
  // The clock is written once by hand so that it does not stay blank until the first one-second
  // tick.
  reloj_.ActualizarRelojUTC();
  timers_[Temporizadores::tmrUTC].SetInterval(1000);
  timers_[Temporizadores::tmrUTC].SetEnabled(true);
  s_.ajustes->LeerPantalla();
  s_.ajustes->LeerTipoWaterfall();
  s_.log->VaciarCamposQSO(false);
  s_.spots->ConectarCluster();
  s_.spots->IniciarPSKReporter();
  s_.spots->ConexionInicialServidor();
  // The saved frequency goes in as a normal move, so the box and the dial hook both see it. It has
  // to stand before the SDR and the sub-mode below read DialHz().
  dial_.EscribirDial(s_.ajustes->UltimaFrecuencia());
  timers_[Temporizadores::tmrVolumenSlider].SetInterval(200);
  timers_[Temporizadores::tmrVolumenSlider].SetEnabled(true);
  s_.log->VaciarCamposQSO(true);
  s_.ajustes->GuardarLog();
  s_.ajustes->LeerRemoto();
  w.ColorCAT(kColorVerdeOscuro);
  w.HabilitarMenuTV(false);
  w.ColorBeacon(w.BeaconON() ? kColorVerde : kColorVerdeOscuro);
  if (s_.rig->SDRSeleccionado()) s_.rig->FrecuenciaSDR(dial_.DialHz(), 1);
  // The sub-mode of the dial is set up here, so that nothing runs on an
  // unconfigured sub-mode; the pending change is then done.
  modem_.SetUpSubmode(dial_.DialHz());
  // A remote client does not start reception or the sound card reset timer; its receive
  // pass-through is switched off instead.
  if (!s_.remoto->RemotoCliente()) {
    timers_.IniciarRecepcion();
    timers_[Temporizadores::tmrResetTarjetaSonido].SetEnabled(true);
  } else {
    ActivarPasoRX(false);
  }
}

void Estacion::txtFrecuencia_Change(const std::string& khz) { dial_.EscribirDial(khz); }

bool Estacion::ModoCortoVisible() const { return s_.ventana->ModoCortoVisible(); }
void Estacion::ActivarPasoRX(bool on) {
  s_.audio->ActivarPasoRX(on);
}
void Estacion::ActivarCuentaAtras(bool on) { timers_[Temporizadores::tmrCuentaAtras].SetEnabled(on); }
// Both sides are reset: operacion_ clears the flag that makes the next click a stop, while the
// window restores its own button.
void Estacion::BotonTXEnReposo() {
  operacion_.BotonEnReposo();
  s_.ventana->BotonTXEnReposo();
}
void Estacion::EtiquetasModo(const std::string& b, const std::string& q) { s_.ventana->EtiquetasModo(b, q); }
// operacion_ also records that the button is enabled, which ManipulacionPerdida reads to tell
// whether a stop was already asked for.
void Estacion::HabilitarBotonTX() {
  operacion_.HabilitarBoton();
  s_.ventana->HabilitarBotonTX();
}
void Estacion::AjustarResolucion() { s_.ventana->AjustarResolucion(); }
void Estacion::CalcularTiempoBeacon() { s_.ajustes->CalcularTiempoBeacon(); }
void Estacion::MostrarCodigo(const std::string& t, const std::string& e) { s_.ventana->MostrarCodigo(t, e); }

}  // namespace zirko
