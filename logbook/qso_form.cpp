/*
 * Runs the QSO form: it reacts to changes in the boxes, checks a contact and sends it to the
 * targets the operator ticked. The boxes live in the view, and the handlers read and write them
 * there; the class itself keeps the start time, the other station's name and locator, and the last
 * records built. An export goes through Comprobar, then Datos, which takes one copy of the boxes,
 * then one Servir call per target tried, and ends with a single message listing the failures. The
 * free functions at the top shape the texts the targets expect.
 */
#include "logbook/qso_form.h"

#include <filesystem>
#include <stdexcept>

#include "logbook/adif_log.h"
#include "radio/callsign.h"
#include "logbook/country_table.h"
#include "logbook/file_append.h"
#include "radio/locator.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "ui/language.h"

namespace zirko {

namespace {

// LineaMixW2 writes this many fields, so a line holds 26 separators even when most fields are
// empty.
constexpr int kCamposMixW2 = 27;

// Drops blanks and tabs at both ends; line breaks and inner blanks stay.
std::string Recortado(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// The first n characters of a UTF-8 text.
std::string Primeros(std::string_view t, size_t n) {
  // k counts bytes and c counts characters: after a lead byte the inner loop takes its
  // continuation bytes (10xxxxxx) too, so no character is split. For "añb" and n = 2, k goes to 1,
  // then to 3, and the result is the three bytes of "añ".
  size_t k = 0;
  for (size_t c = 0; c < n && k < t.size(); ++c) {
    ++k;
    while (k < t.size() && (static_cast<unsigned char>(t[k]) & 0xC0) == 0x80) ++k;
  }
  return std::string(t.substr(0, k));
}

// The semicolon separates the fields of the line, so one inside a value would shift the fields
// after it; "dipole; 5 W" becomes "dipole, 5 W".
std::string ValorMixW2(std::string_view v) {
  std::string r = SinSaltos(v);
  for (char& c : r)
    if (c == ';') c = ',';
  return r;
}

// False for an empty path, a folder, or a path that cannot be examined, since the error_code keeps
// the test from throwing.
bool ExisteArchivo(const std::string& ruta) {
  std::error_code ec;
  return !ruta.empty() && std::filesystem::is_regular_file(ruta, ec);
}

std::string Fecha(const FechaHoraUTC& t) { return Formato(t.Anio, 4, 0) + Formato(t.Mes, 2, 0) + Formato(t.Dia, 2, 0); }

}  // namespace

// Removes each plus sign wherever it stands: "+05" becomes "05", and "-15" is unchanged.
std::string SinMas(std::string_view rst) {
  std::string r;
  for (char c : rst)
    if (c != '+') r.push_back(c);
  return r;
}

// An empty text stays empty, so clearing the power box does not make txtPower_Change put a number
// into it.
std::string PotenciaEntera(std::string_view texto) {
  if (texto.empty()) return {};
  return Formato(Val(texto), 1, 0);
}

std::string PotenciaDeCaption(std::string_view caption) { return Formato(Val(caption), 1, 0); }

// 1 when the upper-case text holds nothing but A to Z. An empty text passes too; a blank, a digit
// or an accented letter gives 0, so "Ana Maria" fails on its blank.
uint8_t ValidarNombre(std::string_view texto) {
  for (char c : Mayusculas(texto))
    if (c < 'A' || c > 'Z') return 0;
  return 1;
}

// If either locator is not valid the result stays empty, and txtLocator_Change recognises that by
// the empty bearing. Miles affect the distance alone.
DistanciaRumbo CalcularDistanciaRumbo(std::string propio, std::string otro, bool millas) {
  if (!ValidarLocator(propio) || !ValidarLocator(otro)) return {};
  DistanciaRumbo r;
  r.distancia = CalcularDistancia(propio, otro);
  if (millas) r.distancia = KmAMillas(r.distancia);
  r.rumbo = Formato(CalcularRumbo(propio, otro), 3, 0);
  return r;
}

// Fields are found by position, so the ones not filled here still go out as empty places between
// semicolons.
std::string LineaMixW2(const DatosRegistroADIF& d) {
  std::string campos[kCamposMixW2];
  campos[0] = ValorMixW2(d.sIndicativoPropio);
  campos[1] = ValorMixW2(d.txtCallsign);
  campos[2] = Fecha(d.UTCActual) + Formato(d.UTCInicioQSO.Hora, 2, 0) + Formato(d.UTCInicioQSO.Minuto, 2, 0) + "00";
  // The form holds kHz and this field takes Hz: "14074" becomes 14074000.
  campos[6] = Formato(Val(d.txtFrecuencia) * 1000, 1, 0);
  campos[9] = "ZIRKO";
  campos[10] = ValorMixW2(d.txtRST2);
  campos[11] = ValorMixW2(d.txtRST);
  campos[14] = ValorMixW2(d.txtNombre);
  campos[15] = ValorMixW2(d.txtQTH);
  campos[21] = ValorMixW2(d.txtLocator);
  campos[22] = ValorMixW2(d.txtNotas);
  std::string linea;
  for (int i = 0; i < kCamposMixW2; ++i) {
    if (i > 0) linea += ";";
    linea += campos[i];
  }
  return linea + "\r\n";
}

std::string TextoTolvarLog(const std::string& registro) { return "ZIRKO: <SAVE:1>Y" + registro; }

// The tag's length is counted in Windows-1252, not in the UTF-8 bytes held here, where an accented
// letter would count twice. "EA1ABC" gives "<CALL:6>EA1ABC<EOR>" after the prefix.
std::string TextoTolvarBusqueda(const std::string& base) {
  return "ZIRKO: <CALL:" + Texto(static_cast<int64_t>(Utf8ACp1252(base).size())) + ">" + base + "<EOR>";
}

std::string NombreDestino(DestinoExport d) {
  switch (d) {
    case DestinoExport::ArchivoADIF: return "ADIF file";
    case DestinoExport::Cluster: return "DX cluster";
    case DestinoExport::EQSL: return "eQSL";
    case DestinoExport::HRDLog: return "HRDLog";
    case DestinoExport::HAMLog: return "HAMLog";
    case DestinoExport::Tolvar: return "Tolvar";
    case DestinoExport::DXKeeper: return "DXKeeper";
    case DestinoExport::MixW2: return "MixW2";
    case DestinoExport::Logger32: return "Logger32";
    case DestinoExport::Servidor: return "spot server";
  }
  return {};
}

// Fills in a default object for each of these parts that is null, so the handlers call them
// without a test. The view has no default and must be given; log, cajas, paises, eventos,
// AbrirAyuda and GuardarLog may be empty and are tested where they are used.
LogicaQSO::LogicaQSO(Partes p) : p_(std::move(p)) {
  if (!p_.estacion) p_.estacion = &sin_estacion_;
  if (!p_.ajustes) p_.ajustes = &sin_ajustes_;
  if (!p_.spots) p_.spots = &sin_spots_;
  if (!p_.remoto) p_.remoto = &sin_remoto_;
  if (!p_.web) p_.web = &sin_web_;
  if (!p_.portapapeles) p_.portapapeles = &sin_portapapeles_;
  if (!p_.dialogos) p_.dialogos = &sin_dialogos_;
  if (!p_.utc) p_.utc = [] { return FechaHoraUTC{}; };
}

// These two targets cannot be served here, whatever their boxes say.
bool LogicaQSO::DestinoDisponible(DestinoQSO d) {
  return d != DestinoQSO::chkDXKeeper && d != DestinoQSO::chkLogger32;
}

// True for a ticked box whose target can be served. A ticked DXKeeper or Logger32 gives false, so
// code that must know about those boxes asks the view directly.
bool LogicaQSO::Marcado(DestinoQSO d) const { return DestinoDisponible(d) && p_.vista->Casilla(d); }

// Called from the handlers' catch blocks with a number that tells which one failed: 14 for the
// locator, 16 for loading, 17 for the callsign. The automatic QSO is stopped before the box is
// shown, so it does not run on behind it.
void LogicaQSO::BugDetectado(int numero) {
  p_.estacion->QuitarAutoQSO();
  if (p_.cajas)
    p_.cajas->Mostrar("Error " + Texto(numero) + ". Please, notify this error to " + p_.contacto, "Bug detected",
                      Botones::Ok, Icono::Critico);
}

// Sets the contact's start time; inicio_ later goes into the records through Datos, while the box
// merely shows its hours and minutes.
void LogicaQSO::Estampar() {
  inicio_ = p_.utc();
  p_.vista->PonerTexto(CampoQSO::txtTimeON, Formato(inicio_.Hora, 2, 0) + ":" + Formato(inicio_.Minuto, 2, 0));
}

void LogicaQSO::Form_Load() {
  try {
    auto caption = p_.estacion->CaptionPotencia();
    // A power already in the box wins; the caption fills an empty box, and then just when it holds
    // a "W".
    if (caption && caption->find('W') != std::string::npos && p_.vista->Texto(CampoQSO::txtPower).empty())
      p_.vista->PonerTexto(CampoQSO::txtPower, PotenciaDeCaption(*caption));
    // Nobody has clicked yet, so both handlers are run once to make the path displays agree with
    // the boxes.
    chkFile_Click();
    chkMIXW2_Click();
  } catch (const std::exception&) {
    BugDetectado(16);
  }
}

void LogicaQSO::ActualizarCamposADIF() {
  const std::string destino = p_.estacion->Destino();
  if (!destino.empty()) {
    // Setting a text that is already there need not raise a change, so for the same callsign the
    // handler is called directly; otherwise the new text raises it.
    if (p_.vista->Texto(CampoQSO::txtCallsign) == destino)
      txtCallsign_Change();
    else
      p_.vista->PonerTexto(CampoQSO::txtCallsign, destino);
  }
  p_.vista->PonerTexto(CampoQSO::txtTimeON, Formato(inicio_.Hora, 2, 0) + ":" + Formato(inicio_.Minuto, 2, 0));
}

// Starts a new contact for the callsign: new start time, last contact from the log, and the
// personal fields blanked, since they belong to the station entered before.
void LogicaQSO::txtCallsign_Change() {
  VistaQSO& v = *p_.vista;
  try {
    const std::string texto = v.Texto(CampoQSO::txtCallsign);
    const std::string mayusculas = Mayusculas(texto);
    if (texto != mayusculas) {
      // The replacement raises the change again, which does the rest.
      v.PonerTexto(CampoQSO::txtCallsign, mayusculas);
      // Setting the text may have moved the cursor; at the end, the operator can go on typing.
      v.CursorAlFinal(CampoQSO::txtCallsign);
      return;
    }
    // An emptied box stops here, before the start time is stamped and the other fields are
    // blanked.
    if (texto.empty()) return;
    Estampar();
    TipoUltimoQSO ultimo = p_.log ? p_.log->UltimoQSO(texto) : TipoUltimoQSO{};
    // An empty band means no earlier contact to show, so the date is blanked with it.
    v.PonerTexto(CampoQSO::txtUltimaFecha, ultimo.Banda.empty() ? "" : ultimo.Fecha);
    v.PonerTexto(CampoQSO::txtUltimaBanda, ultimo.Banda);
    v.PonerTexto(CampoQSO::txtNombre, "");
    v.PonerTexto(CampoQSO::txtQTH, "");
    v.PonerTexto(CampoQSO::txtLocator, "");
    p_.estacion->ReiniciarConsultaCallsign();
    // The box holds kHz and the log is asked in MHz: "7074" becomes 7.074.
    const double mhz = Val(v.Texto(CampoQSO::txtFrecuencia)) / 1000;
    // The log is asked for the base callsign, while the last contact above is looked up with the
    // text as typed. Without a log nothing is underlined.
    v.SubrayarCallsign(p_.log && p_.log->TrabajadoEnBanda(IndicativoBase(texto), mhz) == 1);
  } catch (const std::exception&) {
    BugDetectado(17);
  }
}

void LogicaQSO::txtCallsign_Click() {
  VistaQSO& v = *p_.vista;
  for (CampoQSO c : {CampoQSO::txtCallsign, CampoQSO::txtNombre, CampoQSO::txtQTH, CampoQSO::txtLocator,
                     CampoQSO::txtDistancia, CampoQSO::txtDireccion})
    v.PonerTexto(c, "");
  // Blanking the callsign makes txtCallsign_Change return early without a stamp, so the start time
  // is set here.
  Estampar();
}

void LogicaQSO::Vaciar(CampoQSO c) { p_.vista->PonerTexto(c, ""); }

void LogicaQSO::txtLocator_Change() {
  VistaQSO& v = *p_.vista;
  try {
    const std::string locator = v.Texto(CampoQSO::txtLocator);
    const EstacionPropia propia = p_.ajustes->Propia();
    DistanciaRumbo dr = CalcularDistanciaRumbo(propia.locator, locator, propia.millas);
    // A locator that is unfinished or wrong leaves distance and bearing as they were while the
    // operator types.
    if (dr.rumbo.empty()) return;
    v.PonerTexto(CampoQSO::txtDistancia, dr.distancia);
    v.PonerTexto(CampoQSO::txtDireccion, dr.rumbo);
    // The station's bearing display follows the form only while the form holds the station being
    // worked; another callsign typed in changes just the form's own boxes.
    if (v.Texto(CampoQSO::txtCallsign) == p_.estacion->Destino()) {
      p_.estacion->MostrarRumbo(dr.rumbo);
      // Stored before MostrarVoacap, so that whatever the call leads to finds the new locator.
      locator_destino_ = locator;
      p_.estacion->MostrarVoacap();
    }
  } catch (const std::exception&) {
    BugDetectado(14);
  }
}

void LogicaQSO::txtNombre_Change() {
  if (p_.vista->Texto(CampoQSO::txtCallsign) == p_.estacion->Destino())
    nombre_destino_ = p_.vista->Texto(CampoQSO::txtNombre);
}

void LogicaQSO::txtPower_Change() {
  const std::string texto = p_.vista->Texto(CampoQSO::txtPower);
  const std::string entero = PotenciaEntera(texto);
  // Writing only a differing text ends the chain: the rewritten value raises the change again, is
  // already whole, and is left alone.
  if (entero != texto) p_.vista->PonerTexto(CampoQSO::txtPower, entero);
}

void LogicaQSO::txtFrecuencia_Change() { p_.vista->ColorFrecuencia(p_.estacion->ColorDial()); }

void LogicaQSO::chkFile_Click() { p_.vista->MostrarRuta(RutaQSO::ADIF, p_.vista->Casilla(DestinoQSO::chkFile)); }

void LogicaQSO::chkMIXW2_Click() {
  p_.vista->MostrarRuta(RutaQSO::MixW2, p_.vista->Casilla(DestinoQSO::chkMIXW2));
}

void LogicaQSO::Command1_Click() {
  if (p_.AbrirAyuda) p_.AbrirAyuda();
}

// False when no file was chosen, with the path unchanged, or when the log could not open the file,
// with the new path already in the form. Without a log, choosing a file is enough.
bool LogicaQSO::cmdPathADIF_Click() {
  const std::string ruta = NombreArchivoADI(p_.dialogos->GuardarADI());
  if (ruta.empty()) return false;
  p_.vista->PonerRuta(RutaQSO::ADIF, ruta);
  return !p_.log || p_.log->AbrirArchivoADIF(ruta) == 1;
}

void LogicaQSO::cmdPathMiXW2_Click() {
  const std::string ruta = Recortado(p_.dialogos->AbrirMixW2());
  if (!ruta.empty()) p_.vista->PonerRuta(RutaQSO::MixW2, ruta);
}

// Takes the contact as one set of values, so the records and the targets agree even if a box
// changes during the export. Texts pass through SinSaltos, and the eQSL mark comes from Marcado.
DatosRegistroADIF LogicaQSO::Datos() const {
  const VistaQSO& v = *p_.vista;
  DatosRegistroADIF d;
  d.txtCallsign = SinSaltos(v.Texto(CampoQSO::txtCallsign));
  d.txtNombre = SinSaltos(v.Texto(CampoQSO::txtNombre));
  d.txtQTH = SinSaltos(v.Texto(CampoQSO::txtQTH));
  d.txtFrecuencia = SinSaltos(v.Texto(CampoQSO::txtFrecuencia));
  d.txtNotas = SinSaltos(v.Texto(CampoQSO::txtNotas));
  d.txtRST2 = SinSaltos(v.Texto(CampoQSO::txtRST2));
  d.txtRST = SinSaltos(v.Texto(CampoQSO::txtRST));
  d.txtPower = SinSaltos(v.Texto(CampoQSO::txtPower));
  d.txtLocator = SinSaltos(v.Texto(CampoQSO::txtLocator));
  d.txtDistancia = SinSaltos(v.Texto(CampoQSO::txtDistancia));
  d.chkEQSL = Marcado(DestinoQSO::chkEQSL);
  const EstacionPropia propia = p_.ajustes->Propia();
  d.sIndicativoPropio = SinSaltos(propia.indicativo);
  d.sLocatorPropio = SinSaltos(propia.locator);
  d.chkMillas = propia.millas;
  d.bRemotoCliente = p_.remoto->RemotoCliente();
  d.sLocatorRemoto = SinSaltos(p_.remoto->LocatorRemoto());
  d.UTCActual = p_.utc();
  d.UTCInicioQSO = inicio_;
  return d;
}

// Returns false in each case, so a check can stop the automatic QSO, tell the operator and fail in
// one return statement.
bool LogicaQSO::Parar(const std::string& texto, const std::string& titulo) {
  p_.estacion->QuitarAutoQSO();
  if (p_.cajas) p_.cajas->Mostrar(texto, titulo, Botones::Ok, Icono::Exclamacion);
  return false;
}

// Tests in a fixed order and stops at the first failure, so the operator sees one message at a
// time. Nothing has been written or sent by then.
bool LogicaQSO::Comprobar() {
  VistaQSO& v = *p_.vista;
  bool alguno = false;
  // Walks the boxes by number, which needs the DestinoQSO values to run from 0 without gaps. With
  // DXKeeper or Logger32 as the sole ticked box, none counts and the export is refused.
  for (size_t i = 0; i < kDestinosQSO; ++i) alguno = alguno || Marcado(static_cast<DestinoQSO>(i));
  if (!alguno) return Parar("Select the export options", "ADIF");
  if (ValidarIndicativo(p_.ajustes->Propia().indicativo).empty()) {
    Parar("Your Callsign wrong", "ADIF Notification");
    p_.estacion->MostrarDatosEstacion();
    return false;
  }
  if (ValidarIndicativo(v.Texto(CampoQSO::txtCallsign)).empty()) return Parar("Callsign wrong", "ADIF Notification");
  if (!ValidarLocator(v.Texto(CampoQSO::txtLocator))) return Parar("Locator wrong", "ADIF Notification");
  LogbooksWeb& web = *p_.web;
  // A missing account also opens its window after the message, so the operator can fill it in at
  // once; the two web checks below do the same.
  if (Marcado(DestinoQSO::chkEQSL) && !web.CuentaLista(Web::EQSL)) {
    Parar("Enter your eQSL Personal Info", web.Nombre(Web::EQSL) + " Error");
    web.MostrarCuenta(Web::EQSL);
    return false;
  }
  if (Marcado(DestinoQSO::chkHRDLog) && !web.CuentaLista(Web::HRDLog)) {
    Parar("Write the " + web.Nombre(Web::HRDLog) + " Upload Code", web.Nombre(Web::HRDLog) + " Notification");
    web.MostrarCuenta(Web::HRDLog);
    return false;
  }
  if (Marcado(DestinoQSO::chkHamLog) && !web.CuentaLista(Web::HAMLog)) {
    Parar("Write the HAMLOG Password", web.Nombre(Web::HAMLog) + " Notification");
    web.MostrarCuenta(Web::HAMLog);
    return false;
  }
  // DXKeeper is never served here, so the cluster link is always tested.
  if (Marcado(DestinoQSO::chkCluster) && !p_.spots->ClusterConectado())
    return Parar("Connection error", "Cluster Error");
  return true;
}

// Adds one entry to the report whatever happens: f returns the outcome and may write the reason
// into its argument. A standard exception becomes a failure with its own text, so one target's
// trouble does not keep the next from being tried.
void LogicaQSO::Servir(InformeExport& inf, DestinoExport d, const std::function<Desenlace(std::string&)>& f) {
  SalidaExport s{d, Desenlace::Fallido, {}};
  try {
    s.desenlace = f(s.detalle);
  } catch (const std::exception& e) {
    s.desenlace = Desenlace::Fallido;
    s.detalle = e.what();
  }
  inf.salidas.push_back(std::move(s));
}

void LogicaQSO::InformarFallos(const InformeExport& inf) {
  std::string texto;
  for (const SalidaExport& s : inf.salidas) {
    // Targets marked NoDisponible stay in the report but are not shown as failures.
    if (s.desenlace != Desenlace::Fallido) continue;
    texto += "\n" + zirko::NombreDestino(s.destino);
    if (!s.detalle.empty()) texto += ": " + s.detalle;
  }
  if (!texto.empty() && p_.cajas)
    p_.cajas->Mostrar(TextoPrograma(TextoIdioma::QSONoLlegoATodos) + texto, "QSO export", Botones::Ok,
                      Icono::Exclamacion);
}

// Exports the contact and returns what became of it. With comprobado false nothing was tried;
// comprobado without completo means the export stopped at one of the two log files.
InformeExport LogicaQSO::cmdGenerarADIF_Click() {
  InformeExport inf;
  VistaQSO& v = *p_.vista;
  if (!Comprobar()) return inf;
  inf.comprobado = true;

  // The contact in its exported form.
  v.PonerTexto(CampoQSO::txtLocator, FormatearLocator(v.Texto(CampoQSO::txtLocator)));
  v.PonerTexto(CampoQSO::txtRST, SinMas(v.Texto(CampoQSO::txtRST)));
  v.PonerTexto(CampoQSO::txtRST2, SinMas(v.Texto(CampoQSO::txtRST2)));
  // Read after the rewriting above, so the records carry the formatted locator and the reports
  // without plus signs.
  const DatosRegistroADIF datos = Datos();
  // Without a country table an empty one is used, in which no callsign finds an entity.
  static const TablaPaises sin_paises;
  const TablaPaises& paises = p_.paises ? *p_.paises : sin_paises;
  sRegistro_ = RegistroADIF(datos, 0, paises);
  sRegistroCorto_ = RegistroADIFCorto(datos);

  if (Marcado(DestinoQSO::chkFile)) {
    // Kept outside the lambda because the code below needs the result; if the write throws, Servir
    // notes the failure and this stays false.
    bool escrito = false;
    Servir(inf, DestinoExport::ArchivoADIF, [&](std::string& detalle) {
      escrito = p_.log && p_.log->ModificarArchivoADIF(v.Ruta(RutaQSO::ADIF), sRegistro_) == 1;
      if (!escrito && p_.log) {
        // The operator chooses the file, and the contact that asked for it
        // goes there before the other targets.
        p_.estacion->QuitarAutoQSO();
        // The path is read from the form again, since cmdPathADIF_Click has just replaced it. One
        // retry is made; a cancelled dialog counts as not written.
        escrito = cmdPathADIF_Click() && p_.log->ModificarArchivoADIF(v.Ruta(RutaQSO::ADIF), sRegistro_) == 1;
      }
      if (!escrito) detalle = TextoPrograma(TextoIdioma::MotivoNoEscrito);
      return escrito ? Desenlace::Hecho : Desenlace::Fallido;
    });
    // Raised once the record is in the ADIF file, with kHz turned into MHz: "14074" is reported as
    // 14.074.
    if (escrito && p_.eventos) p_.eventos->ContactoAnotado({datos.txtCallsign, Val(datos.txtFrecuencia) / 1000});
    // No file chosen: nothing else goes out.
    if (!escrito) return inf;
  }
  // Checked before anything goes to the cluster or the web logbooks. The operator may choose a
  // file, but this export ends here and has to be started again.
  if (Marcado(DestinoQSO::chkMIXW2) && !ExisteArchivo(v.Ruta(RutaQSO::MixW2))) {
    Parar("MIXW2.adi file not found", "MIXW2 Error");
    inf.salidas.push_back({DestinoExport::MixW2, Desenlace::Fallido, TextoPrograma(TextoIdioma::MotivoArchivoNoEncontrado)});
    cmdPathMiXW2_Click();
    return inf;
  }
  if (Marcado(DestinoQSO::chkCluster)) {
    Servir(inf, DestinoExport::Cluster, [&](std::string& detalle) {
      // The cluster gets at most 25 characters of the notes, counted as characters and not as
      // bytes.
      if (p_.spots->EnviarSpotCluster(datos.txtCallsign, datos.txtFrecuencia, Primeros(datos.txtNotas, 25)))
        return Desenlace::Hecho;
      detalle = TextoPrograma(TextoIdioma::MotivoClusterCaido);
      return Desenlace::Fallido;
    });
  }
  const struct {
    DestinoQSO casilla;
    Web web;
    DestinoExport destino;
  } webs[] = {{DestinoQSO::chkEQSL, Web::EQSL, DestinoExport::EQSL},
              {DestinoQSO::chkHRDLog, Web::HRDLog, DestinoExport::HRDLog},
              {DestinoQSO::chkHamLog, Web::HAMLog, DestinoExport::HAMLog}};
  for (const auto& w : webs) {
    if (!Marcado(w.casilla)) continue;
    Servir(inf, w.destino, [&](std::string& detalle) {
      // Hecho rests on what Enviar returns at this moment; a failure after that does not reach
      // this report.
      if (p_.web->Enviar(w.web, sRegistro_, sRegistroCorto_)) return Desenlace::Hecho;
      detalle = TextoPrograma(TextoIdioma::MotivoSubidaNoEmpieza);
      return Desenlace::Fallido;
    });
  }
  if (Marcado(DestinoQSO::chkTolvar)) {
    Servir(inf, DestinoExport::Tolvar, [&](std::string& detalle) {
      if (p_.portapapeles->PonerTexto(TextoTolvarLog(sRegistro_))) return Desenlace::Hecho;
      detalle = TextoPrograma(TextoIdioma::MotivoSinPortapapeles);
      return Desenlace::Fallido;
    });
  }
  // Asks the view itself, because Marcado is false for this box; the same holds for Logger32
  // below.
  if (v.Casilla(DestinoQSO::chkDXKeeper))
    inf.salidas.push_back({DestinoExport::DXKeeper, Desenlace::NoDisponible, "needs DDE (Windows only)"});
  if (Marcado(DestinoQSO::chkMIXW2)) {
    Servir(inf, DestinoExport::MixW2, [&](std::string& detalle) {
      // The line is converted first because AnadirEntero appends bytes as they are. It does not
      // create files, so one that vanished since the check above gives NoExiste.
      switch (AnadirEntero(v.Ruta(RutaQSO::MixW2), Utf8ACp1252(LineaMixW2(datos)))) {
        case ResultadoAnadir::Hecho: return Desenlace::Hecho;
        case ResultadoAnadir::NoExiste: detalle = TextoPrograma(TextoIdioma::MotivoArchivoNoEncontrado); break;
        case ResultadoAnadir::SoloLectura: detalle = TextoPrograma(TextoIdioma::MotivoLogSoloLectura); break;
        case ResultadoAnadir::DiscoLleno: detalle = TextoPrograma(TextoIdioma::MotivoDiscoLleno); break;
        case ResultadoAnadir::Error: detalle = TextoPrograma(TextoIdioma::MotivoLogNoEscrito); break;
      }
      return Desenlace::Fallido;
    });
  }
  if (v.Casilla(DestinoQSO::chkLogger32))
    inf.salidas.push_back({DestinoExport::Logger32, Desenlace::NoDisponible, "needs window messages (Windows only)"});

  // This target has no box: the contact is announced whenever the export gets this far.
  Servir(inf, DestinoExport::Servidor, [&](std::string& detalle) {
    if (p_.spots->AnunciarQSO(datos.txtCallsign, datos.txtNombre, datos.txtQTH, datos.txtLocator))
      return Desenlace::Hecho;
    detalle = TextoPrograma(TextoIdioma::MotivoNoConectado);
    return Desenlace::Fallido;
  });
  // Means that the steps were gone through, not that they succeeded; the outcomes are in salidas.
  inf.completo = true;
  if (p_.GuardarLog) p_.GuardarLog();
  v.Ocultar();
  // The spot-server notice is best effort, as it always was; the others are
  // what the operator asked for.
  InformeExport avisos = inf;
  // Filters a copy, so the caller still gets the spot server's outcome in inf.
  std::erase_if(avisos.salidas, [](const SalidaExport& s) { return s.destino == DestinoExport::Servidor; });
  InformarFallos(avisos);
  return inf;
}

}  // namespace zirko
