/*
 * Binds the spot links to the running station through the functions in f_. Commands go down
 * through redes_ to the server client, the cluster client or the sending module, while PSK
 * Reporter traffic goes to modulo_psk_ and VOACAP queries open as web pages. Incoming text comes
 * back through LineaSpot, is parsed, and reaches mensajes_, which asks for station data and writes
 * rows through this same object. An unset function or pointer gives a neutral answer instead of a
 * failure. The server, chosen addresses and cluster login depend on LeerDirecciones having run
 * before the first request.
 */
#include "spots/qt/program_spots.h"

#include <ctime>
#include <random>

#include "modem/submodes.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "spots/incoming.h"

namespace zirko {

namespace {

// Calls an optional source, or gives the default when none was set. T can't be deduced from a
// defaulted argument, so callers name it: O<int32_t>(f_.dial_hz) is 0 without a source.
template <typename T, typename F>
T O(const F& f, T por_defecto = {}) {
  return f ? f() : por_defecto;
}
}  // namespace

// Members are built in the order the class declares them, not the order written here. f_ must stay
// declared before redes_, mensajes_ and psk_, and sin_salida_ before psk_, because the later ones
// are handed the earlier ones. The lambdas keep this, so the object must stay at one address for
// its whole life.
SpotsDelPrograma::SpotsDelPrograma(TimerDriver& reloj, MessageBoxes& cajas, Fuentes f)
    : cajas_(cajas),
      f_(std::move(f)),
      redes_(reloj, *this, *this, cajas),
      mensajes_(*this, VecinosMensajes()),
      psk_(f_.salida_psk ? *f_.salida_psk : sin_salida_,
           [this] { return f_.ahora ? f_.ahora() : static_cast<int64_t>(std::time(nullptr)); },
           std::random_device{}()),
      modulo_psk_(reloj, psk_, [this] { return f_.direccion ? f_.direccion(kClaveServidorPSKReporter) : std::string(); }) {
  // Every report to PSK Reporter starts the five idle minutes before the
  // own-station record again.
  modulo_psk_.AlReportar = [this] {
    redes_.modulo().ReiniciarContadorPSK();
    // The timer restarts together with the counter, so the first minute counted after a report is
    // a whole one.
    redes_.modulo().tmrAquiEstoy.Reiniciar(ModuloSpots::kMinutoMs);
  };
  // The send-spot windows reach the station only through these functions. Each reads f_ or redes_
  // when it is called, so the answer is the state at that moment, not the one at construction.
  VecinosVentanasSpot& v = vecinos_ventanas_;
  v.servidor_conectado = [this] { return ServidorConectado(); };
  v.cluster_conectado = [this] { return ClusterConectado(); };
  // With no address source the answer is the same as for an empty address. The windows use it to
  // choose between a connection error and a hint about where to set the address.
  v.servidor_con_direccion = [this] { return f_.direccion && !f_.direccion(kClaveServidorSpots).empty(); };
  v.cluster_con_direccion = [this] { return f_.direccion && !f_.direccion(kClaveCluster).empty(); };
  v.archivo_ajustes = [this] { return f_.archivo_ajustes ? f_.archivo_ajustes() : std::string(); };
  v.enviar_chat = [this](const std::string& khz, const std::string& comentario, const std::string& destino) {
    redes_.modulo().EnviarChat(khz, comentario, destino);
  };
  v.enviar_spot_cluster = [this](const std::string& indicativo, const std::string& khz,
                                 const std::string& comentario) {
    return redes_.cluster().EnviarSpotCluster(indicativo, khz, comentario);
  };
  // BandaDeFrecuencia takes MHz, so the dial is divided: 14074000 Hz becomes 14.074. The literal
  // is a double, which keeps the fraction.
  v.color_dial = [this] { return BandaDeFrecuencia(DialHz() / 1'000'000.0).Color; };
  v.leer_posicion = [this](VentanaColocable& w) {
    if (f_.leer_posicion) f_.leer_posicion(w);
  };
  v.guardar_posicion = [this](VentanaColocable& w) {
    if (f_.guardar_posicion) f_.guardar_posicion(w);
  };
  v.principal = [this] { return f_.principal ? f_.principal() : nullptr; };
}

SpotsDelPrograma::~SpotsDelPrograma() = default;

// Built at first use and kept until this object is destroyed, so closing the window does not
// invalidate the reference.
frmSpotInterno& SpotsDelPrograma::spot_interno() {
  if (!spot_interno_) spot_interno_ = std::make_unique<frmSpotInterno>(cajas_, vecinos_ventanas_);
  return *spot_interno_;
}

frmSpotCluster& SpotsDelPrograma::spot_cluster() {
  if (!spot_cluster_) spot_cluster_ = std::make_unique<frmSpotCluster>(cajas_, vecinos_ventanas_);
  return *spot_cluster_;
}

// Writes to both windows, building whichever does not exist yet. Neither is shown by this, so a
// window opened later already has the frequency.
void SpotsDelPrograma::FrecuenciaVentanasSpot(const std::string& khz) {
  spot_interno().txtFrecuencia->setText(QString::fromStdString(khz));
  spot_cluster().txtFrecuencia->setText(QString::fromStdString(khz));
}

// The colour argument is ignored: the windows colour their frequency box themselves, from
// color_dial.
void SpotsDelPrograma::MostrarFormularioSpot(bool cluster, const std::string& khz, int32_t,
                                             const std::string& indicativo) {
  if (cluster)
    spot_cluster().Mostrar(khz, indicativo);
  else
    spot_interno().Mostrar(khz, indicativo);
}

void SpotsDelPrograma::CallsignSpotInterno(const std::string& indicativo) {
  spot_interno().txtCallsign->setText(QString::fromStdString(indicativo));
}

void SpotsDelPrograma::IniciarPSKReporter() { modulo_psk_.ActivarPSKReporter(); }
// A station without a known locator goes with "AA".
void SpotsDelPrograma::ReportarPSKReporter(const Decode& d, const std::string& propio,
                                           const std::string& locator_propio, const std::string& antena,
                                           const std::string& version) {
  // The dial goes out as whole hertz in text, for example "14074000", while the SNR stays a
  // number.
  modulo_psk_.ReportarPSKReporter(propio, d.callsign, locator_propio, d.locator.empty() ? "AA" : d.locator,
                                  std::to_string(d.dial_hz), antena, version, d.snr_db);
}
// The reports that the spot networks raise about this station arrive here and go out through the
// same module as the decodes above.
void SpotsDelPrograma::ReportarPSKReporter(const InformePSKPropio& r) {
  modulo_psk_.ReportarPSKReporter(r.indicativo, r.indicativo_oido, r.locator, r.locator_oido, r.frecuencia_hz,
                                  r.antena, r.version, r.snr);
}
// Replies are dropped while no event receiver is set.
void SpotsDelPrograma::AnswerAboutDecoded(const RespuestaDecodificado& answer) {
  if (eventos_) eventos_->AnswerAboutDecoded(answer);
}

// Only the first call builds the window; later calls return it and ignore their arguments. With a
// parent, Qt's parent deletes the window and voacap_ is just a borrowed pointer, which must not be
// used after the parent is gone. Without one, voacap_propia_ deletes it.
frmVoacap& SpotsDelPrograma::CrearVentanaVoacap(QWidget* padre, SettingsStore* store) {
  if (voacap_) return *voacap_;
  voacap_ = new frmVoacap(padre, store);
  if (!padre) voacap_propia_.reset(voacap_);
  return *voacap_;
}

// Collects what both VOACAP queries share. The order of the three numbers in utc is year, month,
// hour; without a clock source all are 0, and the missing texts are empty.
DatosVoacap SpotsDelPrograma::DatosParaVoacap() {
  DatosVoacap d;
  d.base = f_.direccion ? f_.direccion(kClaveVoacap) : std::string();
  const std::array<int, 3> utc = f_.utc ? f_.utc() : std::array<int, 3>{};
  d.anio = utc[0];
  d.mes = utc[1];
  d.hora = utc[2];
  const DatosPropios propios = Datos();
  d.indicativo = propios.indicativo;
  d.locator = propios.locator;
  d.otro_indicativo = O<std::string>(f_.destino);
  d.otro_locator = O<std::string>(f_.locator_qso);
  return d;
}

// A query with an error shows its text and opens nothing. An empty URL without an error is passed
// over silently.
void SpotsDelPrograma::AbrirVoacap(const ConsultaVoacap& q) {
  if (q.error != ErrorVoacap::Ninguno) {
    cajas_.Mostrar(TextoErrorVoacap(q.error), "VOACAP Error", Botones::Ok, Icono::Exclamacion);
    return;
  }
  if (!q.url.empty()) AbrirPagina(q.url);
}

// The power is read from the VOACAP window's own controls, so without that window there is no
// query to build.
void SpotsDelPrograma::VoacapPuntoAPunto(const std::string& camino) {
  if (!voacap_) return;
  AbrirVoacap(ConsultaPuntoAPunto(DatosParaVoacap(), voacap_->Potencia(), camino));
}

// Unlike the point-to-point query, this one also needs the EIRP that the window gives for the
// chosen band.
void SpotsDelPrograma::VoacapArea(const std::string& camino, int banda) {
  if (!voacap_) return;
  AbrirVoacap(ConsultaArea(DatosParaVoacap(), voacap_->Potencia(), voacap_->EIRP(banda), banda, camino));
}

// Hands the three addresses to redes_ once. The flag is set only when there is a source to read,
// and later calls return at once, so an address changed in the settings afterwards does not reach
// redes_ by this way. Any new command that may open a link must call this first.
void SpotsDelPrograma::LeerDirecciones() {
  if (direcciones_leidas_ || !f_.direccion) return;
  direcciones_leidas_ = true;
  redes_.SetDirecciones(f_.direccion(kClaveServidorSpots), f_.direccion(kClaveCluster), f_.direccion(kClaveDescarga));
}

// The server's address is read at the first request.
void SpotsDelPrograma::SendStationData() {
  LeerDirecciones();
  redes_.servidor().SendStationData();
}
void SpotsDelPrograma::AskAboutDecoded(const std::string& indicativo) {
  LeerDirecciones();
  redes_.servidor().AskAboutDecoded(indicativo);
}
void SpotsDelPrograma::AnnounceTransmitting() {
  LeerDirecciones();
  redes_.servidor().AnnounceTransmitting();
}
void SpotsDelPrograma::ConexionInicialServidor() {
  LeerDirecciones();
  redes_.servidor().ConexionInicial();
}
void SpotsDelPrograma::ConsultarCallsignQSO(const std::string& indicativo) {
  LeerDirecciones();
  redes_.servidor().ConsultarCallsignQSO(indicativo);
}
// servidor() has no const form to call here, hence the cast; the call only asks for the state. The
// two cluster queries below do the same.
bool SpotsDelPrograma::ServidorConectado() const { return const_cast<RedesSpots&>(redes_).servidor().Conectado(); }
void SpotsDelPrograma::ActualizarLedsServidor() { redes_.servidor().ActualizarLedsServidor(); }
void SpotsDelPrograma::EnviarSpotPublico() { redes_.modulo().ProgramarSpotPublico(); }
void SpotsDelPrograma::ArmarFalsoSpot(const std::string& indicativo) { redes_.modulo().ArmarFalsoSpot(indicativo); }
// The decode's SNR is turned into text by TextoSNR, and the mode goes by its short name.
void SpotsDelPrograma::EnviarReporteAutomatico(const TipoModo& modo, const Decode& d, const std::string& km) {
  redes_.modulo().EnviarReporteAutomatico(modo.sNombreCorto, d.callsign, km, TextoSNR(d.snr_db), d.power, d.antenna);
}
void SpotsDelPrograma::ConectarCluster() {
  LeerDirecciones();
  redes_.cluster().ConectarCluster();
}
void SpotsDelPrograma::CerrarCluster() { redes_.cluster().Cerrar(); }
// The main window's unload: the links close, and a loaded VOACAP window
// unloads with the program, storing its boxes.
void SpotsDelPrograma::CerrarSockets() {
  // The links close first, then the window. Closing only a loaded window keeps one that was never
  // opened from going through its unload.
  redes_.Cerrar();
  if (voacap_ && voacap_->Cargada()) voacap_->close();
}
bool SpotsDelPrograma::ClusterConectado() const { return const_cast<RedesSpots&>(redes_).cluster().Conectado(); }
bool SpotsDelPrograma::ClusterEnMarcha() const { return const_cast<RedesSpots&>(redes_).cluster().EnMarcha(); }
bool SpotsDelPrograma::EnviarSpotCluster(const std::string& indicativo, const std::string& khz,
                                         const std::string& comentario) {
  return redes_.cluster().EnviarSpotCluster(indicativo, khz, comentario);
}
// Sent at once, or kept for the next login; false with the network off.
bool SpotsDelPrograma::AnunciarQSO(const std::string& indicativo, const std::string& nombre,
                                   const std::string& qth, const std::string& locator) {
  LeerDirecciones();
  redes_.servidor().SendQso(indicativo, nombre, qth, locator);
  // The result tells whether the network is on, not whether the QSO was delivered: a QSO kept for
  // the next login also gives true.
  return redes_.servidor().RedActiva();
}
void SpotsDelPrograma::InformarPSKReporter() { redes_.modulo().InformarPSKReporter(); }

// From here to EsperandoDecodificado are the answers redes_ gets about the station. Without a
// source they are empty texts, 0 or false.
DatosPropios SpotsDelPrograma::Datos() const { return O<DatosPropios>(f_.datos); }
int32_t SpotsDelPrograma::DialHz() const { return O<int32_t>(f_.dial_hz); }
std::string SpotsDelPrograma::TextoDial() const { return O<std::string>(f_.dial); }
void SpotsDelPrograma::EscribirDial(const std::string& khz) {
  if (f_.escribir_dial) f_.escribir_dial(khz);
}
std::string SpotsDelPrograma::EtiquetaModo() const { return O<std::string>(f_.etiqueta_modo); }
bool SpotsDelPrograma::BeaconON() const { return O<bool>(f_.beacon_on); }
std::string SpotsDelPrograma::PeriodoBeacon() const { return O<std::string>(f_.periodo_beacon); }
bool SpotsDelPrograma::TransmisionReciente() const { return O<bool>(f_.transmision_reciente); }
bool SpotsDelPrograma::CATActivo() const { return O<bool>(f_.cat_activo); }
// Returns a reference, so the substitute has to be a member: a temporary would be gone when the
// caller used it.
const RemoteSide& SpotsDelPrograma::EnlaceRemoto() const { return f_.remoto ? *f_.remoto : remoto_nulo_; }
std::vector<int32_t> SpotsDelPrograma::FrecuenciasLlamada() const {
  return O<std::vector<int32_t>>(f_.frecuencias_llamada);
}
bool SpotsDelPrograma::EsperandoDecodificado() const { return O<bool>(f_.esperando_decodificado); }

// Only the texts of stations of this program are shown; the node's own
// lines and DX spots are not.
void SpotsDelPrograma::LineaSpot(const std::string& texto) {
  const bool millas = O<bool>(f_.millas);
  // An empty result from the parser means the line is not for display, and it ends here. The own
  // callsign, the miles option and the time are read anew for each line.
  if (auto m = zirko::ProcesarLineaSpot(texto, Datos().indicativo, millas, O<std::string>(f_.hora_utc)))
    mensajes_.MostrarMensaje(*m);
}

// Runs while the constructor is still initializing members, so it only captures this and reads
// nothing yet. Because eventos_, autoqso_ and alarmas_ are looked up at each call, their setters
// may come later, or be called again with null.
MensajesSpots::Vecinos SpotsDelPrograma::VecinosMensajes() {
  MensajesSpots::Vecinos v;
  v.indicativo_propio = [this] { return Datos().indicativo; };
  v.dial_hz = [this] { return DialHz(); };
  v.todos_los_spots = [this] { return O<bool>(f_.todos_los_spots); };
  v.pais = [this](const std::string& c) { return f_.pais ? f_.pais(c) : std::string(); };
  // Without a log source a country counts as already logged, whereas the next function then
  // answers that the station was not worked.
  v.pais_en_log = [this](const std::string& p) { return !f_.pais_en_log || f_.pais_en_log(p); };
  v.trabajado = [this](const std::string& c, double mhz) { return f_.trabajado && f_.trabajado(c, mhz); };
  v.color_banda = [](double mhz) { return BandaDeFrecuencia(mhz).Color; };
  v.ahora = [this] { return f_.ahora ? f_.ahora() : static_cast<int64_t>(std::time(nullptr)); };
  v.insertar_reporte = [this](const std::string& linea, int32_t color) {
    // The zirko:: prefix is needed: inside this class a plain LineaSpot names the method above,
    // not the type.
    if (eventos_) eventos_->LineaRecibida(zirko::LineaSpot{1, linea, color});
  };
  v.corregir_falso_spot = [this](const std::string& destino, const std::string& khz) {
    redes_.modulo().CorregirFalsoSpot(destino, khz);
  };
  v.anotar_reporte = [this](const std::string& i, const std::string& f, int64_t h, const std::string& r) {
    if (autoqso_) autoqso_->AnotarReporte(i, f, h, r);
  };
  v.alarma_activa = [this] { return alarmas_ && alarmas_->chkClusterSpot(); };
  v.alarma = [this] {
    if (alarmas_) alarmas_->AlarmaClusterSpot();
  };
  return v;
}

// mensajes_ sees this object as its row view, and these three pass the calls on to the view from
// SetFilas. Until that is set, every row is reported as not visible, its frequency is empty and
// what is written to it is dropped.
bool SpotsDelPrograma::FilaVisible(int fila) const { return filas_ && filas_->FilaVisible(fila); }
std::string SpotsDelPrograma::FrecuenciaFila(int fila) const {
  return filas_ ? filas_->FrecuenciaFila(fila) : std::string();
}
void SpotsDelPrograma::LlenarFila(int fila, const ContenidoFila& c) {
  if (filas_) filas_->LlenarFila(fila, c);
}
void SpotsDelPrograma::LedsServidor(LedServidor estado) {
  if (f_.leds) f_.leds(estado);
}
void SpotsDelPrograma::DatosQSO(const std::string& nombre, const std::string& qth, const std::string& locator) {
  if (f_.datos_qso) f_.datos_qso(nombre, qth, locator);
}
bool SpotsDelPrograma::PreguntarDescarga(const std::string& prompt) {
  // With nobody to ask, the answer is no and nothing is downloaded.
  return f_.preguntar_descarga && f_.preguntar_descarga(prompt);
}
// Serves the pages the networks ask for as well as the VOACAP queries from AbrirVoacap.
void SpotsDelPrograma::AbrirPagina(const std::string& url) {
  if (f_.abrir_pagina) f_.abrir_pagina(url);
}

}  // namespace zirko
