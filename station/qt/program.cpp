#include "station/qt/program.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <utility>
#include <map>

#include "platform/numbers.h"
#include "platform/qt/window_front.h"
#include "settings/profile_section.h"
#include "settings/qt/address_items.h"
#include "settings/config_path.h"
#include "spots/spot_window_settings.h"
#include "ui/qt/message_box_button.h"
#include "radio/callsign.h"

namespace zirko {

Programa::Programa(Partes p, RutasDatos rutas) {
  remoto_ = std::make_unique<RemotoDelPrograma>(*p.reloj);
  // The addresses that logged in to this base, kept beside the key of the
  // protected values.
  if (!p.archivo_clave.empty()) remoto_->SetArchivoConocidas(CarpetaDe(p.archivo_clave) + "/remote_addresses");
  rig_ = p.rig ? p.rig : &rig_nulo_;
  estado_.SetRemoteSide(remoto_.get());
  estado_.Observe(remoto_.get());
  modem_.SetEstado(&estado_);
  ventana_.SetEstado(&estado_);
  CrearSpots(p);
  audio_ = std::make_unique<ModemDelPrograma>(modem_, *p.reloj, *p.cajas, *p.entrada, p.salida);
  if (p.informe) audio_->SetInforme(p.informe);
  ajustes_nulos_.SetPantalla(&ventana_);
  if (!p.ajustes && !p.archivo_ini.empty())
    ajustes_ = std::make_unique<AjustesDelPrograma>(p.archivo_ini, p.archivo_clave, *p.cajas, ventana_, ventana_,
                                                    *audio_);

  if (ajustes_) {
    datos_estacion_ = std::make_unique<VentanasDatosEstacion>(VentanasDatosEstacion::Partes{
        &ajustes_->Config(), p.reloj, p.cajas, spots_.get(), &estado_, audio_.get(), &modem_, &ventana_,
        [e = p.entrada] { return e->Dispositivos(); },
        [o = p.salida] { return o ? o->Dispositivos() : std::vector<DispositivoAudio>{}; }, p.buscar_dispositivos});
    ventana_.ventanas().Poner(VentanaPrograma::frmDatosEstacion, &datos_estacion_->datos());
    ventana_.ventanas().Poner(VentanaPrograma::frmTarjetaSonido, &datos_estacion_->tarjeta());
    ventana_.ventanas().Poner(VentanaPrograma::frmTemporizadorBeacon, &datos_estacion_->beacon());
    ajustes_->SetDatosEstacion(datos_estacion_.get());
    perfiles_ = std::make_unique<frmPerfiles>(ajustes_->Config(), ventana_, *p.cajas, &ventana_);
    perfiles_->setWindowFlag(Qt::Window);
    ventana_.ventanas().Poner(VentanaPrograma::frmPerfiles, perfiles_.get());
    ajustes_->AlIniciarConfiguracion = [this] {
      perfiles_->Form_Load();  // the names of the file the start settled on
      datos_estacion_->Cargar();
      if (alarmas_) alarmas_->logica().Cargar();
    };
  }

  Estacion::Servicios s;
  s.ventana = &ventana_;
  s.cajas = p.cajas;
  s.ajustes = p.ajustes ? p.ajustes : ajustes_ ? static_cast<Ajustes*>(ajustes_.get()) : &ajustes_nulos_;
  s.audio = audio_.get();
  s.log = &log_;
  s.spots = spots_.get();
  s.remoto = remoto_.get();
  s.estado = &estado_;
  s.rig = p.rig ? p.rig : &rig_nulo_;
  s.cpu = p.cpu;
  s.hora = p.hora;
  s.modem = &modem_;
  s.operacion = &ventana_;
  s.url = p.url ? p.url : &url_escritorio_;
  if (p.datos) {
    s.operador = [d = *p.datos] { return d; };
  } else if (datos_estacion_) {
    ajustes_->SetBeacon(datos_estacion_.get());
    s.operador = [d = datos_estacion_.get()] { return d->Operador(); };
  } else {
    s.operador = [] { return DatosOperador{}; };
  }
  modem_.SetFuenteIndicativo([f = s.operador] { return f().indicativo; });
  direcciones_ = s.ajustes;
  ventana_.AlActivar = [this] { HabilitarPaginas(); };
  for (const char* menu : {"mnuHelp", "mnuSkeds"}) {
    if (auto* m = ventana_.findChild<QMenu*>(QString::fromLatin1(menu)))
      QObject::connect(m, &QMenu::aboutToShow, &ventana_, [this] { HabilitarPaginas(); });
  }
  // Built before the station, which sounds the high-SWR alarm through it.
  CrearVentanasIdioma(s);
  s.ui = idiomas_.get();
  estacion_ = std::make_unique<Estacion>(*p.reloj, s, std::move(rutas));
  ventana_.ventanas().Poner(VentanaPrograma::frmVoacap,
                            &spots_->CrearVentanaVoacap(&ventana_, ajustes_ ? &ajustes_->Config().Store() : nullptr));
  ventana_.SetEstacion(estacion_.get());
  escucha_ = std::make_unique<EscuchaDelPrograma>(
      EscuchaDelPrograma::Partes{&ventana_, estacion_.get(), p.cajas, s.rig, &log_.sTablaPaises, p.reloj, remoto_.get()});
  log_.sLogADIF = &escucha_->log();
  eventos_ = std::make_unique<EventosDelPrograma>(ventana_, *estacion_, *escucha_);
  CrearAlarmas(p);
  escucha_->SetServidorSpots(spots_.get());
  spots_->SetEventos(eventos_.get());
  spots_->SetFilas(&escucha_->filas());
  spots_->SetAlarmas(idiomas_.get());
  ventana_.ventanas().Poner(VentanaPrograma::frmSpotInterno, &spots_->spot_interno());
  ventana_.ventanas().Poner(VentanaPrograma::frmSpotCluster, &spots_->spot_cluster());
  {
    LogDelPrograma::Partes l;
    l.reloj = p.reloj;
    log_host_ = std::make_unique<LogbookMainWindow>(ventana_, *estacion_);
    l.ventana = log_host_.get();
    l.cajas = p.cajas;
    l.log = &escucha_->log();
    l.config = ajustes_ ? &ajustes_->Config() : nullptr;
    l.remoto = remoto_.get();
    l.spots = spots_.get();
    l.ajustes = s.ajustes;
    l.eventos = eventos_.get();
    l.dialogos = p.dialogos_qso;
    l.MostrarDatosEstacion = [this] {
      if (datos_estacion_) AlFrente(datos_estacion_->datos());
    };
    AbridorURL* url = s.url;
    l.AbrirURL = [url](const std::string& u) { url->Abrir(u); };
    l.carpeta_programa = QCoreApplication::applicationDirPath().toStdString();
    l.contacto = kDireccionContacto;
    log_.Conectar(std::move(l));
    if (frmQSO* qso = log_.Ventana()) ventana_.ventanas().Poner(VentanaPrograma::frmQSO, qso);
    escucha_->otra_estacion().logica().SetFormularioQSO(&log_);
    escucha_->informe().SetQSOAutomatico(&log_);
    spots_->SetQSOAutomatico(&log_);
    if (ajustes_) ajustes_->AlGuardarLog = [this] { log_.GuardarSeccionLog(); };
  }
  if (!p.informe) audio_->SetInforme(&escucha_->informe());
  if (datos_estacion_) {
    escucha_->SetDatosEstacion(&datos_estacion_->datos());
    VentanasDatosEstacion& d = *datos_estacion_;
    Operacion& op = estacion_->operacion();
    d.DispositivoEntrada = [this](int i) { audio_->SetDispositivoEntrada(i); };
    d.DispositivoSalida = [this](int i) { audio_->SetDispositivoSalida(i); };
    d.EntradaAbierta = [e = p.entrada] { return e->Abierta(); };
    d.EntradaAbiertaEn = [this] { return audio_->DispositivoEntradaAbierto(); };
    d.ActivarPasoRX = [this](bool on) { estacion_->ActivarPasoRX(on); };
    d.lblPotencia = [this] { return log_host_->PowerCaption(); };
    d.BeaconActivo = [&op] { return op.BeaconActivo(); };
    d.ApagarBeacon = [&op] { op.imgONBeacon_Click(); };
    d.EncenderBeacon = [&op] { op.imgOFFBeacon_Click(); };
    d.CajaBeacon = [this](const std::string& t) { ventana_.Texto(ControlPrincipal::txtTemporizadorBeacon, t); };
    d.imgONAlarm_Click = [&op] { op.imgONAlarm_Click(); };
    op.DispositivoSalida = [&d] { return d.NombreSalida(); };
    ventana_.AlHabilitarTarjetaSonidoOK = [&d](bool on) { d.HabilitarTarjetaSonidoOK(on); };
    ventana_.AlMostrarCATpower = [&d] { d.MostrarCATpower(); };
    ventana_.AlCATpowerMarcado = [&d] { return d.CATpowerMarcado(); };
    ventana_.AlPotenciaDatosEstacion = [&d](const std::string& t) { d.PotenciaDatosEstacion(t); };
  }
  // The receive step, held back while a decoded station was reported, goes on.
  escucha_->SetAlTerminarInforme([this] {
    if (audio_->receptor().PasoRXActivo()) audio_->receptor().ActivarPasoRX(true);
  });

  ModemDelPrograma::PartesTX tx;
  tx.reloj = p.reloj;
  tx.rig = s.rig;
  tx.eventos = &estacion_->operacion();
  tx.mixer = p.mixer ? p.mixer : &mixer_nulo_;
  tx.ajustes_salida = [this] {
    AjustesSalida a;
    a.bRemotoCliente = remoto_->RemotoCliente();
    return ajustes_salida_sdr ? ajustes_salida_sdr(a) : a;
  };
  audio_->CrearTransmisor(tx);
  if (audio_->mezclador()) {
    audio_->mezclador()->SetDispositivoAlarma([this, o = p.salida] {
      const std::string nombre = alarmas_ ? alarmas_->reproductor().NombreSalida() : std::string();
      for (const DispositivoAudio& d : o->Dispositivos())
        if (d.nombre == nombre) return d.indice;
      return -1;
    });
  }
  // The mixer's levels belong to the active profile: the sound-card window
  // loads them, a profile switch saves the old ones and loads the new.
  if (audio_->mezclador()) {
    barras_ = std::make_unique<BarrasNivel>(ventana_, estacion_->operacion());
    audio_->mezclador()->SetVentana(barras_.get());
    audio_->mezclador()->SetVecinos(s.rig, &estado_);
  }
  if (ajustes_ && audio_->mezclador()) {
    almacen_volumenes_ = std::make_unique<AlmacenVolumenesAjustes>(ajustes_->Config());
    audio_->mezclador()->SetAlmacen(almacen_volumenes_.get());
    if (datos_estacion_) {
      datos_estacion_->CargarVolumenes = [this] { audio_->mezclador()->CargarVolumenes(); };
      ajustes_->Config().PonerMezclador(&datos_estacion_->niveles());
    }
  }
  ventana_.AlBorrarWaterfall = [this] { audio_->BorrarWaterfall(); };
  estacion_->operacion().AlConmutarWaterfall = [this](bool on) {
    audio_->receptor().Cadena().SetWaterfallVisible(on);
  };

  audio_->IntervaloVumetroVentana = [this](int ms) { estacion_->timers().IntervaloVumetro(ms); };
  audio_->VumetroConBloqueVentana = [this] { estacion_->timers().VumetroConBloque(); };
  audio_->AFVisibleVentana = [this] {
    QWidget* af = ventana_.Control(ControlPrincipal::vsbAF);
    return af && !af->isHidden();
  };
  audio_->AlDibujarWaterfall = [this] {
    ventana_.waterfall().update();
    // The readout follows the sub-mode's band too, with the mouse standing still.
    estacion_->timers().CursorMovido();
  };
  audio_->FinPrograma = [this] { ventana_.Terminar(1); };
  ventana_.waterfall().SetFuente(&audio_->ImagenWaterfall());
  ventana_.AlCambiarPaleta = [this](int i) { audio_->receptor().WaterfallLinea().bColorWaterfall = static_cast<uint8_t>(i); };
  ventana_.AlConmutarWaterfall = [this](bool on) { audio_->receptor().Cadena().SetWaterfallVisible(on); };
  audio_->receptor().Cadena().SetWaterfallVisible(ventana_.imgONWaterFallVisible());
  ConectarRemoto(s);
  CrearConfiguracionRemota(s, *p.reloj);
}

// Remote operation: as a base station, the picture it shows and the station
// it has do what its client asks; as a remote station, the window that
// shows the base it operates (which also carries the link's lamps, so it
// stands before either side can light them).
void Programa::ConectarRemoto(const Estacion::Servicios& s) {
  vista_base_ = std::make_unique<VistaBaseDelPrograma>(VistaBaseDelPrograma::Partes{
      &ventana_, estacion_.get(), audio_.get(), datos_estacion_ ? &datos_estacion_->datos() : nullptr, s.operador});
  PublicarOperador(s);
  remoto_->SetEstacion(estado_, *this);
  audio_->receptor().WaterfallLinea().SetEstado(&estado_);
  remoto_->SetVistaBase(*vista_base_, *s.cajas);
}

// --- what a remote link has the station do ---

void Programa::PressTransmit() { estacion_->operacion().cmdTX_RX_Click(); }

void Programa::Flip(StationSwitch s, bool on) {
  Operacion& op = estacion_->operacion();
  switch (s) {
    case StationSwitch::Tune: on ? op.imgTuneOFF_Click() : op.imgTuneON_Click(); break;
    case StationSwitch::Tuner: on ? op.imgOFFTuner_Click() : op.imgONTuner_Click(); break;
    case StationSwitch::Waterfall: on ? op.imgOFFWaterFall_Click() : op.imgONWaterFall_Click(); break;
    case StationSwitch::Beacon: on ? op.imgOFFBeacon_Click() : op.imgONBeacon_Click(); break;
  }
}

void Programa::PressTune() { estacion_->operacion().cmdTune_Click(); }
void Programa::TuneDial(const std::string& khz) { estacion_->dial().Sintonizar(khz); }

void Programa::SetPower(int valor) {
  if (auto* barra = qobject_cast<QAbstractSlider*>(ventana_.Control(ControlPrincipal::vsbPotencia)))
    barra->setValue(valor);
}

void Programa::Caption(const std::string& texto) { ventana_.Caption(texto); }
void Programa::DestinationChange() { escucha_->otra_estacion().logica().txtDestination_Change(); }
void Programa::ConnectCluster() { spots_->ConectarCluster(); }
void Programa::CloseCluster() { spots_->CerrarCluster(); }

// The lamps are the same whichever side of the link this station is.
void Programa::LinkColour(int32_t color) { vista_base_->LinkColour(color); }

// The rate monitor shows while a client is served.
void Programa::Serving(bool on) {
  if (configuracion_remota_) configuracion_remota_->Monitor(on);
}

bool Programa::CatSelected() const { return rig_->CATSeleccionado(); }
bool Programa::SdrTransmits() const { return rig_->SDRSeleccionado() && rig_->Capacidades().sdr_de_transmision; }
bool Programa::PowerInPercent() const { return rig_->Capacidades().potencia_en_porcentaje; }
// The server reconnects the cluster "when it is not connected": an attempt
// under way counts as connected, or the reconnect would drop it.
bool Programa::ClusterRunning() const { return spots_->ClusterEnMarcha(); }

void Programa::ReleasePtt() {
  rig_->DesactivarPTT();
  audio_->PedirParada(2);
}

void Programa::StopTune() { estacion_->operacion().imgTuneON_Click(); }
void Programa::StopForSwr() { audio_->PedirParada(3); }

// The operator's callsign and locator in the station's picture, as the
// station data window shows them (or as the program was given them).
void Programa::PublicarOperador(const Estacion::Servicios& s) {
  auto publicar = [this, f = s.operador] {
    const DatosOperador d = f();
    estado_.Publish(&StationPicture::callsign, d.indicativo);
    estado_.Publish(&StationPicture::locator, d.locator);
  };
  publicar();
  if (!datos_estacion_) return;
  frmDatosEstacion& d = datos_estacion_->datos();
  for (CampoEstacion c : {CampoEstacion::txtCallsign, CampoEstacion::txtLocator})
    QObject::connect(d.Caja(c), &QLineEdit::textChanged, &d, publicar);
}

// frmRemoto: the modes, the link's start, the section "Remote".
void Programa::CrearConfiguracionRemota(const Estacion::Servicios& s, TimerDriver& reloj) {
  Operacion& op = estacion_->operacion();
  Rig* rig = s.rig;
  ConfiguracionRemota::Partes c;
  c.reloj = &reloj;
  c.cajas = s.cajas;
  c.remoto = remoto_.get();
  c.rig = rig;
  c.padre = &ventana_;
  c.locator = [f = s.operador] { return f().locator; };
  c.bandas_del_rig = [rig] { return rig->CATSeleccionado() || (rig->SDRSeleccionado() && rig->Capacidades().sdr_de_transmision); };
  c.direccion = [a = s.ajustes](const std::string& clave) { return a->Direccion(clave); };
  PasosModo& m = c.pasos;
  m.detener_temporizadores = [this] { remoto_->DetenerVigilancia(); };
  m.cerrar_servidor = [this] { remoto_->DetenerServidor(); };
  m.cerrar_cliente = [this] {
    if (ClienteRemoto* cl = remoto_->cliente()) cl->Cerrar();
  };
  m.parar_local = [this, &op] { op.TuneActivo() ? StopTune() : ReleasePtt(); };
  m.remoto_servidor = [this] { return remoto_->RemotoServidor(); };
  m.reiniciar_estado_remoto = [this] { remoto_->servidor().ReiniciarEstadoRemoto(); };
  // Operating a base station hides the station's own tuner, squelch, power
  // and SWR controls and lets the base show its own in their place; leaving
  // that mode gives the station back the ones it showed before.
  m.controles_principal = [this, propios = std::make_shared<std::map<ControlPrincipal, bool>>()](
                              ModoRemoto modo, bool era_cliente) {
    using C = ControlPrincipal;
    static constexpr C kReflejados[] = {C::fraTuner,    C::txtSquelch, C::cmdTune, C::vsbPotencia,
                                        C::lblPotencia, C::lblPWR,     C::txtSWR};
    if (modo == ModoRemoto::Cliente) {
      if (!era_cliente)
        for (C c : kReflejados) {
          QWidget* w = ventana_.Control(c);
          (*propios)[c] = w && !w->isHidden();
        }
      for (C c : {C::fraTuner, C::txtSquelch, C::cmdTune, C::vsbPotencia, C::lblPotencia})
        ventana_.MostrarControl(c, false);
      return;
    }
    if (modo == ModoRemoto::Apagado) estacion_->operacion().BotonEnReposo();
    for (C c : kReflejados) ventana_.MostrarControl(c, (*propios)[c]);
  };
  m.indicativo_base = [this] {
    if (!datos_estacion_) return;
    frmDatosEstacion& d = datos_estacion_->datos();
    d.PonerTexto(CampoEstacion::txtCallsign, IndicativoBase(d.Texto(CampoEstacion::txtCallsign)));
  };
  m.caption = [this] { ventana_.Caption(kVersionPrograma); };
  m.reanudar_recepcion = [this] {
    estacion_->ActivarPasoRX(false);
    audio_->AbrirEntradaAudio();
    estacion_->timers().IniciarRecepcion();
  };
  m.cerrar_recepcion = [this] {
    estacion_->ActivarPasoRX(false);
    audio_->CerrarEntradaAudio();
  };
  m.modo_cliente = [this](bool cliente) {
    if (!cliente) remoto_->DetenerCliente();
    else if (ClienteRemoto* cl = remoto_->cliente()) cl->SetModoCliente(true);
  };
  m.destination_change = [this] { escucha_->otra_estacion().logica().txtDestination_Change(); };
  m.reconectar_cluster = [this] {
    // The stored mode is applied right after the start's own connection:
    // an attempt under way is left to finish.
    if (!spots_->ClusterEnMarcha()) spots_->ConectarCluster();
  };
  m.cerrar_conmutador = [this] { remoto_->conmutador().Cerrar(); };
  m.menu_rig = [this](bool on) { ventana_.Habilitar(ControlPrincipal::mnuRig, on); };
  m.cpu_a_cero = [this] {
    Medidores& medidores = estacion_->medidores();
    medidores.DibujarAguja(kMedidorCPU, 0);
    ventana_.TextoMedidor(kMedidorCPU, medidores.sTextoUsoCPU + "0 %", 0xDFDFDF);
  };
  m.color_enlace = [this](int32_t color) { ventana_.Color(ControlPrincipal::txtRemote, color); };
  configuracion_remota_ = std::make_unique<ConfiguracionRemota>(std::move(c));
  vista_base_->SetConfiguracion(configuracion_remota_.get());
  ventana_.ventanas().Poner(VentanaPrograma::frmRemoto, &configuracion_remota_->ventana());
  // Opened again while it stands behind the main window, it comes in front.
  ventana_.AlMostrarVentana = [this, antes = std::move(ventana_.AlMostrarVentana)](VentanaPrograma v) {
    if (antes) antes(v);
    if (v == VentanaPrograma::frmRemoto && configuracion_remota_) configuracion_remota_->ventana().AlFrente();
  };
  if (ajustes_) {
    ajustes_->AlLeerRemoto = [this] {
      const AjustesRemoto a = LeerAjustesRemoto(ajustes_->Config().Store().Abrir());
      remoto_->SetDireccionEscucha(a.ip_servidor);
      configuracion_remota_->Leer(a);
    };
    ajustes_->AlGuardarRemoto = [this] {
      AjustesRemoto a = configuracion_remota_->Ajustes();
      a.ip_servidor = remoto_->DireccionEscucha();
      ajustes_->Config().Store().Escribir([&a](Lote& l) { GuardarAjustesRemoto(a, l); });
    };
  }
}

void Programa::HabilitarPaginas() {
  static constexpr std::pair<const char*, const char*> kPaginas[] = {
      {"mnuHelpA(2)", kClaveGrupo}, {"mnuHelpA(3)", kClaveRedSocial}, {"mnuHelpA(4)", kClaveBlog},
      {"mnuDonate", kClaveDonacion}, {"mnuSkedsOpcion(1)", kClavePSKReporter}};
  for (const auto& [menu, clave] : kPaginas)
    if (QAction* item = ventana_.Menu(menu)) SegunDireccion(*item, direcciones_->Direccion(clave), clave);
}

// The language texts and the small dialogs: the help menu's windows, the
// callsign code and the donation page.
void Programa::CrearVentanasIdioma(const Estacion::Servicios& s) {
  VentanasIdioma::Partes partes;
  partes.principal = &ventana_;
  partes.buscar = [this](VentanaPrograma v) { return ventana_.ventanas()[v]; };
  partes.cajas = s.cajas;
  partes.direccion = [a = s.ajustes](const std::string& clave) { return a->Direccion(clave); };
  partes.abrir_url = [u = s.url](const std::string& url) { u->Abrir(url); };
  partes.mostrar_datos_estacion = [this] { ventana_.MostrarVentana(VentanaPrograma::frmDatosEstacion); };
  idiomas_ = std::make_unique<VentanasIdioma>(partes);
  using V = VentanaPrograma;
  for (V v : {V::frmAbout, V::frmShortcuts, V::frmCodigoPIC, V::frmDonar}) ventana_.ventanas().Poner(v, idiomas_->Ventana(v));
  idiomas_->AlAplicar = [this](const Idioma& m) {
    if (!estacion_ || m.bIdiomaActual < 1 || m.bIdiomaActual > kNumeroIdiomas) return;
    Medidores& medidores = estacion_->medidores();
    medidores.sTextoVolumen = m.sTextoVolumen;
    medidores.sTextoUsoCPU = m.sTextoUsoCPU;
    medidores.sTextoCPUNoDisponible = m.sTextoCPUNoDisponible;
    ventana_.PonerTextosVoacap();
  };
  ventana_.AlElegirIdioma = [this](int indice) { idiomas_->ElegirIdioma(indice); };
  ventana_.AlMostrarCodigo = [this](const std::string& codigo, const std::string& titulo) {
    idiomas_->codigo().MostrarCodigo(codigo, titulo);
  };
}

// The alarm window and its player: the ui façade's alarm half, the decode
// report's and the transmitter's alarms, the main window's alarm switch and
// stop picture, and the sound-card window's check of the alarm's output.
void Programa::CrearAlarmas(const Partes& p) {
  AlarmasDelPrograma::Partes a;
  a.reloj = p.reloj;
  a.cajas = p.cajas;
  a.principal = &ventana_;
  a.config = ajustes_ ? &ajustes_->Config() : nullptr;
  a.reproductor = p.alarmas ? p.alarmas : &alarmas_mudas_;
  alarmas_ = std::make_unique<AlarmasDelPrograma>(a);
  Alarmas& l = alarmas_->logica();
  Operacion& op = estacion_->operacion();
  l.eventos = eventos_.get();
  l.PrepararMixer = [this] {
    if (audio_->mezclador()) audio_->mezclador()->PrepararMixer(1);
  };
  l.DispositivoModem = [this] { return datos_estacion_ ? datos_estacion_->NombreSalida() : std::string(); };
  l.imgONAlarm_Click = [&op] { op.imgONAlarm_Click(); };
  l.TituloDialogo = [this] { return idiomas_->Texto(TextoIdioma::AbrirArchivoSonido); };
  idiomas_->SetAlarmas(&l);
  ventana_.ventanas().Poner(VentanaPrograma::frmAlarma, &alarmas_->ventana());
  ventana_.AlMostrarVentana = [&l, antes = std::move(ventana_.AlMostrarVentana)](VentanaPrograma v) {
    if (antes) antes(v);
    if (v == VentanaPrograma::frmAlarma) {
      l.Cargar();
      l.ActualizarNota();  // the modem's output may have changed since the load
    }
  };
  op.DispositivoAlarma = [&l] { return l.txtDeviceOutput(); };
  op.DetenerArchivoAlarma = [&l] { l.DetenerArchivoAlarma(); };
  escucha_->informe().SetAlarmas(idiomas_.get());
  if (datos_estacion_) datos_estacion_->optArchivoSonido = [&l] { return l.optArchivoSonido(); };
}

// What the spot networks read of the station comes from its windows and
// timers as they stand when they ask.
void Programa::CrearSpots(const Partes& p) {
  if (p.datos) datos_fijos_ = *p.datos;
  SpotsDelPrograma::Fuentes f;
  f.datos = [this] {
    DatosPropios d;
    if (datos_estacion_) {
      const frmDatosEstacion& w = datos_estacion_->datos();
      d.indicativo = w.Texto(CampoEstacion::txtCallsign);
      d.nombre = w.Texto(CampoEstacion::txtName);
      d.qth = w.Texto(CampoEstacion::txtQTH);
      d.locator = w.Texto(CampoEstacion::txtLocator);
      d.potencia = w.Texto(CampoEstacion::txtPower);
      d.antenas = {w.Texto(CampoEstacion::txtLFAntena), w.Texto(CampoEstacion::txtMFAntena),
                   w.Texto(CampoEstacion::txtHFAntena), w.Texto(CampoEstacion::txtVHFAntena),
                   w.Texto(CampoEstacion::txtUHFAntena)};
    } else if (datos_fijos_) {
      d.indicativo = datos_fijos_->indicativo;
      d.locator = datos_fijos_->locator;
    }
    return d;
  };
  f.dial_hz = [this] { return ventana_.DialHz(); };
  f.dial = [this] { return ventana_.TextoDial(); };
  f.escribir_dial = [this](const std::string& khz) { ventana_.EscribirDial(khz); };
  f.etiqueta_modo = [this] { return modem_.ModoActual.sNombreCorto; };
  f.beacon_on = [this] { return estacion_ && estacion_->operacion().BeaconActivo(); };
  f.periodo_beacon = [this] {
    if (!datos_estacion_ || !datos_estacion_->beacon().lblReloj) return std::string();
    return datos_estacion_->beacon().lblReloj->text().toStdString();
  };
  f.transmision_reciente = [this] { return estacion_ && estacion_->timers()[Temporizadores::tmrSWL].Corriendo(); };
  Rig* rig = p.rig ? p.rig : &rig_nulo_;
  f.cat_activo = [rig] { return rig->CATSeleccionado() && rig->EstadoCAT() == EstadoEnlace::Activo; };
  f.remoto = remoto_.get();
  f.frecuencias_llamada = [this] {
    return std::vector<int32_t>(modem_.lFrecuenciasLlamada.begin() + 1, modem_.lFrecuenciasLlamada.end());
  };
  f.esperando_decodificado = [this] {
    return estacion_ && estacion_->timers()[Temporizadores::tmrProcesarFinal].Corriendo();
  };
  auto caja = p.caja_boton;
  if (!caja) caja = MsgBoxBoton;
  f.preguntar_descarga = [caja](const std::string& texto) {
    return caja(texto, 65, "New version", kIdOK, "Download") == kIdOK;  // OK and Cancel, information icon
  };
  f.leds = [this](LedServidor e) {
    if (frmQSO* w = log_.Ventana())
      w->LedsServidor(e == LedServidor::Rojo       ? frmQSO::Lampara::Roja
                      : e == LedServidor::Amarillo ? frmQSO::Lampara::Amarilla
                                                   : frmQSO::Lampara::Verde);
  };
  f.datos_qso = [this](const std::string& nombre, const std::string& qth, const std::string& locator) {
    log_.DatosServidor(nombre, qth, locator);
  };
  AbridorURL* url = p.url ? p.url : &url_escritorio_;
  f.abrir_pagina = [url](const std::string& u) { url->Abrir(u); };
  Ajustes* ajustes = p.ajustes;
  f.direccion = [this, ajustes](const std::string& clave) {
    Ajustes* a = ajustes ? ajustes : ajustes_ ? static_cast<Ajustes*>(ajustes_.get()) : &ajustes_nulos_;
    return a->Direccion(clave);
  };
  f.archivo_ajustes = [this] { return ajustes_ ? ajustes_->Config().Store().ArchivoINI() : std::string(); };
  f.millas = [this] { return datos_estacion_ && datos_estacion_->datos().Casilla(CasillaEstacion::chkMillas); };
  f.hora_utc = [h = p.hora] {
    const TiempoSistema t = h ? h->AhoraUTC() : RelojDelSistema().AhoraUTC();
    return Formato(t.wHour, 2, 0) + Formato(t.wMinute, 2, 0);
  };
  f.pais = [this](const std::string& c) { return log_.sTablaPaises.BuscarPais(c, 0); };
  f.pais_en_log = [this](const std::string& pais) { return !escucha_ || escucha_->log().EstaEnLogADIF(pais) == 1; };
  f.trabajado = [this](const std::string& c, double mhz) {
    return escucha_ && escucha_->log().TrabajadoEnBanda(c, mhz) == 1;
  };
  f.todos_los_spots = [this] { return ventana_.chkAllSpots(); };
  f.leer_posicion = [this](VentanaColocable& w) {
    if (!ajustes_) return;
    SpotWindowPositionSettings s(&w);
    LeerSeccion(ajustes_->Config().Store(), s);
  };
  f.guardar_posicion = [this](VentanaColocable& w) {
    if (!ajustes_) return;
    SpotWindowPositionSettings s(&w);
    GuardarSeccion(ajustes_->Config().Store(), s);
  };
  f.principal = [this]() -> QWidget* { return &ventana_; };
  f.salida_psk = p.psk;
  f.utc = [this] {
    if (!estacion_) return std::array<int, 3>{};
    const TiempoSistema& t = estacion_->reloj().UTCActual;
    return std::array<int, 3>{t.wYear, t.wMonth, t.wHour};
  };
  f.destino = [this] { return ventana_.Destination(); };
  f.locator_qso = [this] {
    frmQSO* qso = log_.Ventana();
    return qso ? qso->Texto(CampoQSO::txtLocator) : std::string();
  };
  spots_ = std::make_unique<SpotsDelPrograma>(*p.reloj, *p.cajas, std::move(f));
}

Programa::~Programa() {
  ventana_.AlMostrarVentana = nullptr;
  ventana_.AlActivar = nullptr;
  if (idiomas_) idiomas_->SetAlarmas(nullptr);
  if (escucha_) escucha_->informe().SetAlarmas(nullptr);
  alarmas_.reset();
  if (ajustes_) ajustes_->AlLeerRemoto = ajustes_->AlGuardarRemoto = nullptr;
  if (configuracion_remota_) ventana_.ventanas().Poner(VentanaPrograma::frmRemoto, nullptr);
  ventana_.ventanas().Poner(VentanaPrograma::frmPerfiles, nullptr);
  perfiles_.reset();
  // The client goes before what it shows the base on.
  remoto_->QuitarCliente();
  configuracion_remota_.reset();
  if (ajustes_) ajustes_->AlGuardarLog = nullptr;
  if (escucha_) {
    escucha_->otra_estacion().logica().SetFormularioQSO(nullptr);
    escucha_->SetServidorSpots(nullptr);
    escucha_->informe().SetQSOAutomatico(nullptr);
  }
  log_.Desconectar();
  spots_->SetQSOAutomatico(nullptr);
  spots_->SetFilas(nullptr);
  spots_->SetAlarmas(nullptr);
  eventos_.reset();
  ventana_.AlElegirIdioma = nullptr;
  ventana_.AlMostrarCodigo = nullptr;

  ventana_.SetEstacion(nullptr);
  ventana_.AlBorrarWaterfall = nullptr;
  ventana_.AlHabilitarTarjetaSonidoOK = nullptr;
  ventana_.AlMostrarCATpower = nullptr;
  ventana_.AlCATpowerMarcado = nullptr;
  ventana_.AlPotenciaDatosEstacion = nullptr;
  ventana_.AlCambiarPaleta = nullptr;
  ventana_.AlConmutarWaterfall = nullptr;
  ventana_.waterfall().SetFuente(nullptr);
  audio_->SetInforme(nullptr);
  audio_->AlDibujarWaterfall = nullptr;
  escucha_.reset();
  estacion_.reset();
  audio_.reset();
  datos_estacion_.reset();
  ventana_.SetEstado(nullptr);
  modem_.SetEstado(nullptr);
  estado_.Forget(remoto_.get());
  estado_.SetRemoteSide(nullptr);
}

}  // namespace zirko
