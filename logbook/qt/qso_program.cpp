/*
 * Joins the logbook to the main program: it builds the QSO form, the three web account windows,
 * the automatic QSO list and their settings sections, and passes calls between them and the main
 * window. Conectar creates everything and Desconectar takes it down in an order that leaves no
 * pointer to a deleted object in use. In between, a set w_ means the form exists, and the methods
 * that need it do nothing or answer empty without it. W() loads the form on first use, so its
 * boxes hold the stored settings before anyone reads or writes them. Uploads and automatic
 * contacts exist only when a clock was given.
 */
#include "logbook/qt/qso_program.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <ctime>

#include "logbook/adif_log.h"
#include "platform/numbers.h"
#include "platform/qt/color.h"
#include "platform/qt/window_front.h"
#include "radio/bands.h"
#include "settings/configuration.h"
#include "settings/qt/address_items.h"
#include "settings/settings.h"

namespace zirko {

namespace {
constexpr int kEsperaConsultaMs = 650;
// VB colours keep red in the lowest byte, so 0xFF00 is pure green and 0xFFFF is green plus red,
// which is yellow.
constexpr int32_t kVerde = 0xFF00, kAmarillo = 0xFFFF;

// Both roles are set because a line edit paints its background with Base and other widgets with
// Window.
void Fondo(QWidget* w, int32_t bgr) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ColorDeVB(bgr));
  p.setColor(QPalette::Window, ColorDeVB(bgr));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
}  // namespace

// Answers null while the account window does not exist, before Conectar and after Desconectar; the
// readers then give an empty text and the writers do nothing.
QLineEdit* CuentasWebQt::Caja(CampoCuenta c) const {
  switch (c) {
    case CampoCuenta::txtUsuarioEQSL: return eqsl ? eqsl->usuario : nullptr;
    case CampoCuenta::txtPasswordEQSL: return eqsl ? eqsl->secreto : nullptr;
    case CampoCuenta::txtUploadCode: return hrdlog ? hrdlog->secreto : nullptr;
    case CampoCuenta::txtPassword: return hamlog ? hamlog->secreto : nullptr;
  }
  return nullptr;
}

std::string CuentasWebQt::Texto(CampoCuenta c) const {
  QLineEdit* e = Caja(c);
  return e ? e->text().toStdString() : std::string();
}

void CuentasWebQt::PonerTexto(CampoCuenta c, const std::string& texto) {
  if (QLineEdit* e = Caja(c)) e->setText(QString::fromStdString(texto));
}

bool CuentasWebQt::chkOpenQSO() const { return hamlog && hamlog->chkOpenQSO->isChecked(); }

void CuentasWebQt::PonerOpenQSO(bool marcada) {
  if (hamlog) hamlog->chkOpenQSO->setChecked(marcada);
}

LogDelPrograma::LogDelPrograma() = default;

LogDelPrograma::~LogDelPrograma() { Desconectar(); }

// Safe to call twice, and the destructor relies on that: the first call clears w_, and a second
// one returns at once.
void LogDelPrograma::Desconectar() {
  if (!w_) return;
  if (p_.config) {
    // The configuration holds plain pointers to the sections, so they are withdrawn before the
    // sections are destroyed.
    p_.config->Registrar(ParAjustes::Log, nullptr);
    p_.config->Registrar(ParAjustes::EQSL, nullptr);
    p_.config->Registrar(ParAjustes::HRDLog, nullptr);
    p_.config->Registrar(ParAjustes::HAMLog, nullptr);
  }
  seccion_.reset();
  seccion_eqsl_.reset();
  seccion_hrdlog_.reset();
  seccion_hamlog_.reset();
  auto_qso_.reset();
  // The sections that point at the form are gone by now, and web_ still exists because the form's
  // logic was given a plain pointer to it. web_ in turn uses http_, so http_ goes last.
  delete w_;
  w_ = nullptr;
  web_.reset();
  http_.reset();
  using V = VentanaPrograma;
  // The main window forgets these windows before they are deleted below.
  for (V v : {V::frmEQSL, V::frmHRDLog, V::frmHAMLog, V::frmAutoQSO}) p_.ventana->AddWindow(v, nullptr);
  delete cuentas_.eqsl;
  delete cuentas_.hrdlog;
  delete cuentas_.hamlog;
  delete lista_;
  // Null pointers here make Caja and VentanaCuenta answer null from now on.
  cuentas_ = CuentasWebQt{};
  lista_ = nullptr;
  sLogADIF = nullptr;
  tmr_carga_.reset();
}

// Needs p.ventana, which is used unchecked; the configuration, the clock, the log and the two
// callbacks may be missing. Nothing may be connected already, since the plain window pointers are
// overwritten without being freed.
void LogDelPrograma::Conectar(Partes p) {
  p_ = std::move(p);
  if (!p_.ajustes) p_.ajustes = &sin_ajustes_;
  // The web logbooks' windows and uploads, before the QSO form that uses them.
  const struct {
    Web w;
    VentanaCuentaWeb::Tipo tipo;
    // Points at the member of cuentas_ that the loop fills, so Caja finds the new window there.
    VentanaCuentaWeb** ventana;
    VentanaPrograma id;
  } cuentas[] = {{Web::EQSL, VentanaCuentaWeb::Tipo::EQSL, &cuentas_.eqsl, VentanaPrograma::frmEQSL},
                 {Web::HRDLog, VentanaCuentaWeb::Tipo::HRDLog, &cuentas_.hrdlog, VentanaPrograma::frmHRDLog},
                 {Web::HAMLog, VentanaCuentaWeb::Tipo::HAMLog, &cuentas_.hamlog, VentanaPrograma::frmHAMLog}};
  for (const auto& c : cuentas) {
    // The callbacks outlive this loop and its table, so they capture a copy of the value and not a
    // reference to c.
    const Web w = c.w;
    VentanaCuentaWeb::Partes vp;
    vp.cargar = [this, w] { LeerCuenta(w); };
    vp.guardar = [this, w] {
      // SeccionCuenta answers null without a configuration, so p_.config is set whenever this call
      // is reached.
      if (ProfileSection* s = SeccionCuenta(w)) GuardarSeccion(p_.config->Store(), *s);
    };
    vp.abrir_pagina = [this, w](bool alta) {
      // web_ is created further down, and only with a clock, so it is looked up at the click and
      // not captured now.
      if (web_) AbrirPagina(alta ? web_->PaginaAlta(w) : web_->PaginaInicio(w));
    };
    *c.ventana = new VentanaCuentaWeb(c.tipo, std::move(vp), p_.ventana->Owner());
    (*c.ventana)->setWindowFlag(Qt::Window);
    p_.ventana->AddWindow(c.id, *c.ventana);
  }
  lista_ = new frmAutoQSO(p_.ventana->Owner());
  // The flag makes it a window of its own; a widget with a parent would otherwise be drawn inside
  // that parent.
  lista_->setWindowFlag(Qt::Window);
  p_.ventana->AddWindow(VentanaPrograma::frmAutoQSO, lista_);
  // The callsign is fetched through a function, so the section gets the one in force when it asks,
  // not the one at connection time.
  seccion_eqsl_ = std::make_unique<EQSLSettings>(&cuentas_, [this] { return p_.ajustes->Propia().indicativo; });
  seccion_hrdlog_ = std::make_unique<HRDLogSettings>(&cuentas_);
  seccion_hamlog_ = std::make_unique<HAMLogSettings>(&cuentas_);
  if (p_.config) {
    p_.config->Registrar(ParAjustes::EQSL, seccion_eqsl_.get());
    p_.config->Registrar(ParAjustes::HRDLog, seccion_hrdlog_.get());
    p_.config->Registrar(ParAjustes::HAMLog, seccion_hamlog_.get());
  }
  // Without a clock web_ and auto_qso_ stay null: no uploads are made, and decodes and reports are
  // dropped by the Anotar methods.
  if (p_.reloj) {
    http_ = std::make_unique<ClienteHTTPQt>();
    web_ = std::make_unique<LogbooksWebHTTP>(*this, *p_.ajustes, *http_, *p_.reloj);
    auto_qso_ = std::make_unique<QSOAutomatico>(*this, *p_.ajustes, *p_.reloj, [] { return static_cast<int64_t>(std::time(nullptr)); });
  }

  LogicaQSO::Partes q;
  q.web = web_.get();
  q.log = p_.log;
  q.paises = &sTablaPaises;
  q.cajas = p_.cajas;
  q.estacion = this;
  q.ajustes = p_.ajustes;
  q.portapapeles = &portapapeles_;
  q.spots = p_.spots;
  q.remoto = p_.remoto;
  q.utc = [h = p_.ventana] { return h->Utc(); };
  q.GuardarLog = [this] { GuardarSeccionLog(); };
  q.AbrirAyuda = [this] {
    const std::string pagina = p_.ajustes->Direccion(kClaveAyudaQSO);
    if (!pagina.empty() && p_.AbrirURL) p_.AbrirURL(pagina);
  };
  q.contacto = p_.contacto;
  q.eventos = p_.eventos;
  q.dialogos = p_.dialogos;
  // The callback uses seccion_, which can only be made afterwards because it takes the form. It
  // must therefore not run before the next statement; leaving Form_Load to W() keeps it so.
  w_ = new frmQSO(q, [this] {
    if (p_.config) LeerSeccion(p_.config->Store(), *seccion_);
  }, p_.ventana->Owner());
  seccion_ = std::make_unique<LogSettings>(w_, p_.carpeta_programa);
  if (p_.config) p_.config->Registrar(ParAjustes::Log, seccion_.get());
  sLogADIF = p_.log;
}

// The caller must have checked w_.
frmQSO& LogDelPrograma::W() const {
  if (!cargada_) {
    // Set before Form_Load, so a call that comes back here while the form loads gets the form and
    // does not load it again.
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

void LogDelPrograma::GuardarSeccionLog() {
  if (!w_ || !p_.config) return;
  // Loads the form first if needed; saving one never loaded would overwrite the stored settings
  // with its initial boxes.
  W();
  GuardarSeccion(p_.config->Store(), *seccion_);
}

// Without a clock the file is loaded in one go. With one, each timer tick loads a portion, so the
// event loop keeps running between portions.
void LogDelPrograma::CargarLogADIF() {
  if (!w_ || !p_.log) return;
  if (!p_.reloj) {
    p_.log->CargarLogADIF(DirectorioADIF());
    return;
  }
  if (!tmr_carga_) {
    tmr_carga_ = std::make_unique<Timer>(*p_.reloj, "tmrCargaLog", [this] {
      // PasoCarga's true answer ends the ticking, as does a log that is no longer there.
      if (!p_.log || p_.log->PasoCarga(kPasoCargaLog)) tmr_carga_->SetEnabled(false);
    });
    tmr_carga_->SetInterval(1);
  }
  p_.log->EmpezarCarga(DirectorioADIF());
  // If EmpezarCarga left nothing to load, the timer stays off.
  tmr_carga_->SetEnabled(p_.log->Cargando());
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

bool LogDelPrograma::ChkDXKeeper() const { return w_ && W().Casilla(DestinoQSO::chkDXKeeper); }

void LogDelPrograma::Portapapeles(const std::string& texto) { portapapeles_.PonerTexto(texto); }

void LogDelPrograma::ActualizarCamposADIF() {
  if (w_) W().logica().ActualizarCamposADIF();
}

void LogDelPrograma::MostrarQSO() {
  if (!w_) return;
  // The help page is a setting: the button waits for its address.
  SegunDireccion(*W().Command1, p_.ajustes->Direccion(kClaveAyudaQSO), kClaveAyudaQSO);
  W().Mostrar();
}

std::string LogDelPrograma::DirectorioADIF() const { return w_ ? W().Ruta(RutaQSO::ADIF) : std::string(); }

// Tries the file with an empty record; a result of 0 counts as failure and unticks automatic QSOs.
void LogDelPrograma::ComprobarArchivoADIF() {
  if (!w_ || !p_.log) return;
  if (p_.log->ModificarArchivoADIF(DirectorioADIF(), "") == 0) QuitarAutoQSO();
}

void LogDelPrograma::PotenciaQSO(const std::string& texto) {
  if (w_) W().PonerTexto(CampoQSO::txtPower, texto);
}

void LogDelPrograma::MostrarDatosEstacion() {
  if (p_.MostrarDatosEstacion) p_.MostrarDatosEstacion();
}

void LogDelPrograma::QuitarAutoQSO() { p_.ventana->SetAutoQSO(false); }

std::string LogDelPrograma::Destino() const { return p_.ventana->Destination(); }

void LogDelPrograma::MostrarRumbo(const std::string& rumbo) { p_.ventana->ShowBearing(rumbo); }

void LogDelPrograma::MostrarVoacap() { p_.ventana->ShowVoacap(); }

// The band lookup takes MHz: a dial at 14074000 Hz is looked up as 14.074.
int32_t LogDelPrograma::ColorDial() const { return BandaDeFrecuencia(p_.ventana->DialHz() / 1'000'000.0).Color; }

std::optional<std::string> LogDelPrograma::CaptionPotencia() const { return p_.ventana->PowerCaption(); }

void LogDelPrograma::ReiniciarConsultaCallsign() { p_.ventana->RestartCallsignLookup(kEsperaConsultaMs); }

VentanaCuentaWeb* LogDelPrograma::VentanaCuenta(Web w) const {
  return w == Web::EQSL ? cuentas_.eqsl : w == Web::HRDLog ? cuentas_.hrdlog : cuentas_.hamlog;
}

void LogDelPrograma::AnotarDecodificado(const Decode& d, const std::string& distancia) {
  if (auto_qso_)
    auto_qso_->AnotarDecodificado(d.callsign, WholeKhz(d.dial_hz), d.utc, TextoSNR(d.snr_db), d.locator, distancia);
}

void LogDelPrograma::AnotarReporte(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                                   const std::string& informe) {
  if (auto_qso_) auto_qso_->AnotarReporte(indicativo, frecuencia, hora, informe);
}

ProfileSection* LogDelPrograma::SeccionCuenta(Web w) const {
  if (!p_.config) return nullptr;
  if (w == Web::EQSL) return seccion_eqsl_.get();
  if (w == Web::HRDLog) return seccion_hrdlog_.get();
  return seccion_hamlog_.get();
}

void LogDelPrograma::LeerCuenta(Web w) const {
  if (ProfileSection* s = SeccionCuenta(w)) LeerSeccion(p_.config->Store(), *s);
}

// An open window's boxes count as they stand, saved or not. Only HAMLog uses the third value;
// HRDLog and HAMLog have no user name here.
CuentaWeb LogDelPrograma::Cuenta(Web w) const {
  // A closed window is loaded from the settings when its values are read.
  if (VentanaCuentaWeb* v = VentanaCuenta(w); v && v->isHidden()) LeerCuenta(w);
  switch (w) {
    case Web::EQSL:
      return {cuentas_.Texto(CampoCuenta::txtUsuarioEQSL), cuentas_.Texto(CampoCuenta::txtPasswordEQSL), false};
    case Web::HRDLog: return {"", cuentas_.Texto(CampoCuenta::txtUploadCode), false};
    case Web::HAMLog: return {"", cuentas_.Texto(CampoCuenta::txtPassword), cuentas_.chkOpenQSO()};
  }
  return {};
}

void LogDelPrograma::MostrarCuenta(Web w) {
  if (VentanaCuentaWeb* v = VentanaCuenta(w)) AlFrente(*v);
}

DireccionesWeb LogDelPrograma::Direcciones() const {
  DireccionesWeb d;
  const std::pair<const char*, std::string*> claves[] = {
      {kClaveEQSL, &d.eqsl}, {kClaveHRDLog, &d.hrdlog}, {kClaveHRDLogWeb, &d.hrdlog_web}, {kClaveHAMLog, &d.hamlog}};
  for (const auto& [clave, valor] : claves) {
    std::string v = p_.ajustes->Direccion(clave);
    while (!v.empty() && v.back() == '/') v.pop_back();
    // An empty setting, or one of slashes alone, leaves the default address; "x/up//" is stored as
    // "x/up".
    if (!v.empty()) *valor = v;
  }
  return d;
}

// The main window decides which widget shows the reply: a line edit gets the text, a page widget
// the service's HTML, or the text when there is none.
void LogDelPrograma::Caja(Web w, const EstadoCaja& e) {
  QWidget* c = p_.ventana->WebBox(w);
  if (!c) return;
  if (auto* linea = qobject_cast<QLineEdit*>(c)) linea->setText(QString::fromStdString(e.texto));
  if (auto* pagina = dynamic_cast<PaginaSinRed*>(c)) {
    // The service's own page, drawn here: its address carries the password.
    if (e.pagina.empty())
      pagina->setPlainText(QString::fromStdString(e.texto));
    else
      pagina->MostrarHTML(e.pagina);
  }
  Fondo(c, e.exito ? kVerde : kAmarillo);
  c->setVisible(true);
  c->raise();
}

void LogDelPrograma::OcultarCaja(Web w) {
  if (QWidget* c = p_.ventana->WebBox(w)) c->setVisible(false);
}

void LogDelPrograma::AbrirPagina(const std::string& url) {
  if (p_.AbrirURL) p_.AbrirURL(url);
}

bool LogDelPrograma::chkAutoQSO() const { return p_.ventana->AutoQSO(); }

void LogDelPrograma::AnadirLineaQSO(const std::string& linea) {
  if (lista_) lista_->AnadirLinea(linea);
}

// Empty values are written too, so a reply without a name or locator clears what those boxes held.
void LogDelPrograma::DatosServidor(const std::string& nombre, const std::string& qth,
                                   const std::string& locator) {
  if (!w_) return;
  frmQSO& w = W();
  w.PonerTexto(CampoQSO::txtNombre, nombre);
  w.PonerTexto(CampoQSO::txtQTH, qth);
  w.PonerTexto(CampoQSO::txtLocator, locator);
}

void LogDelPrograma::RellenarQSO(const ContactoAutomatico& c) {
  if (!w_) return;
  frmQSO& w = W();
  w.PonerTexto(CampoQSO::txtCallsign, c.indicativo);
  // The new callsign empties the locator until the spot server answers
  // again; the one it gave at the decode stands meanwhile.
  if (!c.locator.empty()) w.PonerTexto(CampoQSO::txtLocator, c.locator);
  w.PonerTexto(CampoQSO::txtFrecuencia, c.frecuencia);
  w.PonerTexto(CampoQSO::txtRST, c.rst_recibido);
  w.PonerTexto(CampoQSO::txtRST2, c.rst_enviado);
  // An empty power keeps what the box holds, whereas the reports above are written even when
  // empty.
  if (!c.potencia.empty()) w.PonerTexto(CampoQSO::txtPower, c.potencia);
}

void LogDelPrograma::ExportarQSO() {
  if (w_) W().logica().cmdGenerarADIF_Click();
}

void LogDelPrograma::BorrarDestino() {
  // Uses w_ directly because clearing the remembered destination needs no loaded form.
  if (w_) w_->logica().BorrarDestino();
}

// Both arguments are ignored; the form's logic can ask for the destination through Destino.
void LogDelPrograma::ActualizarCamposADIFDestino(const std::string&, const std::string&) { ActualizarCamposADIF(); }

// Without a form the locator counts as empty.
bool LogDelPrograma::LocatorVacio() const { return !w_ || W().Texto(CampoQSO::txtLocator).empty(); }

void LogDelPrograma::PonerNombre(const std::string& nombre) {
  if (w_) W().PonerTexto(CampoQSO::txtNombre, nombre);
}

}  // namespace zirko
