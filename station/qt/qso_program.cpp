/*
 * Joins the QSO window and its logic to the settings store, the ADIF log, the station data and the
 * main window. Conectar builds the window and its settings section, and Desconectar takes both
 * down. In between, most calls reach the window through W(), which loads it on first use, so
 * stored settings are in place before a field is read or written. Without a window those calls do
 * nothing or give a neutral answer. The calls that work on the main window or the timers have no
 * such check and need Conectar first.
 */
#include "station/qt/qso_program.h"

#include <QLabel>
#include <QLineEdit>

#include "logbook/adif_log.h"
#include "modem/submodes.h"
#include "platform/numbers.h"
#include "settings/configuration.h"
#include "settings/setting_targets.h"
#include "station/main_window.h"
#include "station/scheduler.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"
#include "station/station.h"

namespace zirko {

namespace {
// ReiniciarConsultaCallsign starts this wait over, so calls closer together than 650 ms lead to
// one tick, after the last of them.
constexpr int kEsperaConsultaMs = 650;
}  // namespace

LogDelPrograma::LogDelPrograma() = default;

LogDelPrograma::~LogDelPrograma() { Desconectar(); }

// Undoes Conectar from the outside in: the store forgets the section before it is destroyed, and
// the section goes before the window it was built on. A second call finds w_ null and returns, so
// the destructor may follow an explicit call.
void LogDelPrograma::Desconectar() {
  if (!w_) return;
  if (p_.config) p_.config->Registrar(ParAjustes::Log, nullptr);
  seccion_.reset();
  delete w_;
  w_ = nullptr;
  sLogADIF = nullptr;
}

void LogDelPrograma::Conectar(Partes p) {
  p_ = std::move(p);
  LogicaQSO::Partes q;
  q.log = p_.log;
  q.paises = &sTablaPaises;
  q.cajas = p_.cajas;
  q.estacion = this;
  q.portapapeles = &portapapeles_;
  q.spots = p_.spots;
  Estacion* e = p_.estacion;
  // Reads the clock at each call, so a contact gets the time of that moment and not that of
  // Conectar.
  q.utc = [e] {
    const TiempoSistema& t = e->reloj().UTCActual;
    return FechaHoraUTC{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute};
  };
  q.GuardarLog = [this] { GuardarSeccionLog(); };
  q.AbrirAyuda = [this] {
    const std::string pagina = p_.ajustes ? p_.ajustes->Direccion(kClaveAyudaQSO) : std::string();
    if (!pagina.empty() && p_.AbrirURL) p_.AbrirURL(pagina);
  };
  q.contacto = kDireccionContacto;
  q.eventos = p_.eventos;
  // The callback uses seccion_, which is made just after because it needs the window. It must
  // therefore not run inside the frmQSO constructor.
  w_ = new frmQSO(q, [this] {
    if (p_.config) LeerSeccion(p_.config->Store(), *seccion_);
  }, p_.ventana);
  seccion_ = std::make_unique<LogSettings>(w_, p_.carpeta_programa);
  if (p_.config) p_.config->Registrar(ParAjustes::Log, seccion_.get());
  sLogADIF = p_.log;
}

// Needs w_ set. The flag goes up before Form_Load so that a load that calls back into this class
// gets the window instead of starting a second load.
frmQSO& LogDelPrograma::W() const {
  if (!cargada_) {
    cargada_ = true;
    w_->Form_Load();
  }
  return *w_;
}

void LogDelPrograma::LeerLog() {
  if (!w_) return;
  if (!cargada_) {
    W();  // the first load reads them
    return;
  }
  if (p_.config) LeerSeccion(p_.config->Store(), *seccion_);
}

// W() comes first: saving from a window not yet loaded would write its blank fields over the
// stored ones.
void LogDelPrograma::GuardarSeccionLog() {
  if (!w_ || !p_.config) return;
  W();
  GuardarSeccion(p_.config->Store(), *seccion_);
}

void LogDelPrograma::CargarLogADIF() {
  if (!w_ || !p_.log) return;
  p_.log->CargarLogADIF(DirectorioADIF());
}

void LogDelPrograma::VaciarCamposQSO(bool con_callsign) {
  if (!w_) return;
  frmQSO& w = W();
  if (con_callsign) w.PonerTexto(CampoQSO::txtCallsign, "");
  for (CampoQSO c : {CampoQSO::txtNombre, CampoQSO::txtQTH, CampoQSO::txtLocator, CampoQSO::txtDistancia,
                     CampoQSO::txtDireccion})
    w.PonerTexto(c, "");
}

void LogDelPrograma::EscribirFrecuenciaQSO(const std::string& khz) {
  if (w_) W().PonerTexto(CampoQSO::txtFrecuencia, khz);
}

std::string LogDelPrograma::CallsignQSO() const { return w_ ? W().Texto(CampoQSO::txtCallsign) : std::string(); }

bool LogDelPrograma::ChkTolvar() const { return w_ && W().Casilla(DestinoQSO::chkTolvar); }

void LogDelPrograma::Portapapeles(const std::string& texto) { portapapeles_.PonerTexto(texto); }

void LogDelPrograma::ActualizarCamposADIF() {
  if (w_) W().logica().ActualizarCamposADIF();
}

void LogDelPrograma::MostrarQSO() {
  if (w_) W().Mostrar();
}

std::string LogDelPrograma::DirectorioADIF() const { return w_ ? W().Ruta(RutaQSO::ADIF) : std::string(); }

// A result of 0 from the log switches automatic QSO logging off in the main window; other results
// change nothing.
void LogDelPrograma::ComprobarArchivoADIF() {
  if (!w_ || !p_.log) return;
  if (p_.log->ModificarArchivoADIF(DirectorioADIF(), "") == 0) QuitarAutoQSO();
}

void LogDelPrograma::PotenciaQSO(const std::string& texto) {
  if (w_) W().PonerTexto(CampoQSO::txtPower, texto);
}

std::string LogDelPrograma::IndicativoPropio() const {
  return p_.datos ? p_.datos->Texto(CampoEstacion::txtCallsign) : std::string();
}

std::string LogDelPrograma::LocatorPropio() const {
  return p_.datos ? p_.datos->Texto(CampoEstacion::txtLocator) : std::string();
}

bool LogDelPrograma::Millas() const { return p_.datos && p_.datos->Casilla(CasillaEstacion::chkMillas); }

void LogDelPrograma::MostrarDatosEstacion() {
  if (p_.MostrarDatosEstacion) p_.MostrarDatosEstacion();
}

void LogDelPrograma::QuitarAutoQSO() { p_.ventana->PonerAutoQSO(false); }

std::string LogDelPrograma::Destino() const {
  auto* d = qobject_cast<QLineEdit*>(p_.ventana->Control("txtDestination"));
  return d ? d->text().toStdString() : std::string();
}

void LogDelPrograma::MostrarRumbo(const std::string& rumbo) {
  if (auto* l = qobject_cast<QLabel*>(p_.ventana->Control("lblDireccion"))) l->setText(QString::fromStdString(rumbo));
}

void LogDelPrograma::MostrarVoacap() {
  for (const char* boton : {"cmdVoacapShort", "cmdVoacapLong"})
    if (QWidget* b = p_.ventana->Control(boton)) b->setVisible(true);
}

// The dial text is in kHz and the band lookup takes MHz: "14074" becomes 14.074.
int32_t LogDelPrograma::ColorDial() const { return BandaDeFrecuencia(Val(p_.ventana->TextoDial()) / 1000.0).Color; }

// isHidden() tells only whether the label itself was hidden, so its text still counts while the
// main window is not on screen. No value means no power shown, which differs from an empty
// caption.
std::optional<std::string> LogDelPrograma::CaptionPotencia() const {
  auto* etiqueta = qobject_cast<QLabel*>(p_.ventana->Control("lblPotencia"));
  if (!etiqueta || etiqueta->isHidden()) return std::nullopt;
  return etiqueta->text().toStdString();
}

bool LogDelPrograma::RemotoCliente() const { return p_.remoto && p_.remoto->RemotoCliente(); }

void LogDelPrograma::ReiniciarConsultaCallsign() {
  p_.estacion->timers()[Temporizadores::tmrADIFCallsignChange].Reiniciar(kEsperaConsultaMs);
}

// Goes to the logic directly, so clearing the destination does not force the window's first load.
void LogDelPrograma::BorrarDestino() {
  if (w_) w_->logica().BorrarDestino();
}

void LogDelPrograma::ActualizarCamposADIFDestino(const std::string&, const std::string&) { ActualizarCamposADIF(); }

// Without a window the locator counts as empty.
bool LogDelPrograma::LocatorVacio() const { return !w_ || W().Texto(CampoQSO::txtLocator).empty(); }

void LogDelPrograma::PonerNombre(const std::string& nombre) {
  if (w_) W().PonerTexto(CampoQSO::txtNombre, nombre);
}

}  // namespace zirko
