/*
 * Carries the QSO form's choices and the web logbook accounts between the settings store and their
 * windows. Each section works in three steps: Preparar reads the stored values into members,
 * Aplicar puts those members into the window, and Guardar reads the window again and adds its
 * values to a batch. Preparar leaves the window alone, so Aplicar needs a Preparar before it to
 * have stored values to show. Guardar takes nothing from the loaded members, so what stands in the
 * window at that moment is what gets saved.
 */
#include "logbook/log_settings.h"

#include <filesystem>

#include "platform/numbers.h"
#include "settings/setting_values.h"

namespace zirko {

namespace {

// Ties a box of the form to its key in "ADIF", so that loading, showing and saving walk the same
// tables and cannot drift apart.
struct ClaveCasilla {
  DestinoQSO casilla;
  const char* clave;
};

// "Via" stands between "EQSL" and "HRDLog" in both procedures.
constexpr ClaveCasilla kAntesDeVia[] = {{DestinoQSO::chkFile, "File"}, {DestinoQSO::chkEQSL, "EQSL"}};
constexpr ClaveCasilla kDespuesDeVia[] = {
    {DestinoQSO::chkHRDLog, "HRDLog"},     {DestinoQSO::chkHamLog, "HamLog"}, {DestinoQSO::chkTolvar, "Tolvar"},
    {DestinoQSO::chkDXKeeper, "DXKeeper"}, {DestinoQSO::chkLogger32, "Logger32"},
    {DestinoQSO::chkMIXW2, "MIXW2"},       {DestinoQSO::chkCluster, "Cluster"},
};

struct ClaveTexto {
  CampoQSO campo;
  const char* clave;
  size_t buffer;
};
// The order counts: setting the callsign can run LogicaQSO::txtCallsign_Change, which blanks name,
// QTH and locator, so "Indicativo" has to come before those three. The position here is also the
// index into textos_, which holds exactly five texts; a sixth entry needs a larger array.
constexpr ClaveTexto kTextos[] = {
    {CampoQSO::txtCallsign, "Indicativo", 50}, {CampoQSO::txtNombre, "Nombre", 50}, {CampoQSO::txtQTH, "QTH", 50},
    {CampoQSO::txtLocator, "Locator", 50},     {CampoQSO::txtPower, "Power", 10},
};

constexpr int kQSOX = 90, kQSOY = 273;

// Gives a box its slot in casillas_, so the number behind a DestinoQSO value must stay below
// kDestinosQSO.
size_t I(DestinoQSO d) { return static_cast<size_t>(d); }

// The owner may write the log again (the file's other rights stay).
void HacerEscribible(const std::string& ruta) {
  namespace fs = std::filesystem;
  // With an error_code the file calls report trouble here instead of throwing; a file whose rights
  // cannot be changed is passed over in silence and loading goes on.
  std::error_code ec;
  if (ruta.empty() || !fs::is_regular_file(ruta, ec)) return;
  fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace

void LogSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  const std::string adif = store.Seccion("ADIF");
  notas_ = a.Leer(adif, "Notas", 100);
  for (const auto& k : kAntesDeVia) casillas_[I(k.casilla)] = Interruptor(a.Leer(adif, k.clave, 10), k.casilla == DestinoQSO::chkFile);
  auto via = a.Leer(adif, "Via", 10);
  // A missing or empty "Via" selects eQSL, while a text that EnteroEnRango rejects for 1 to 5
  // gives nullopt, and Aplicar then leaves the route options as they are.
  if (!via || via->empty()) {
    via_ = static_cast<int>(ViaQSL::eQSL);
  } else {
    auto n = EnteroEnRango(via, 1, 5);
    via_ = n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
  }
  for (const auto& k : kDespuesDeVia) casillas_[I(k.casilla)] = Interruptor(a.Leer(adif, k.clave, 10), false);
  for (size_t i = 0; i < std::size(kTextos); ++i) textos_[i] = a.Leer(adif, kTextos[i].clave, kTextos[i].buffer).value_or("");
  x_ = PixelGuardado(a.Leer(adif, "PosicionVentanaX", 50), kQSOX);
  y_ = PixelGuardado(a.Leer(adif, "PosicionVentanaY", 50), kQSOY);
  const std::string log = store.Seccion("Log");
  ruta_adif_ = a.Leer(log, "Directorio ADIF", 200).value_or("");
  ruta_mixw2_ = a.Leer(log, "Directorio MIXW2", 200).value_or("");
}

void LogSettings::Aplicar() {
  VistaQSO& v = *ventana_;
  // Empty or missing notes do not overwrite what the form already shows, unlike the texts of
  // kTextos, which are set even when empty.
  if (notas_ && !notas_->empty()) v.PonerTexto(CampoQSO::txtNotas, *notas_);
  for (const auto& k : kAntesDeVia) v.PonerCasilla(k.casilla, casillas_[I(k.casilla)]);
  if (via_) v.PonerVia(static_cast<ViaQSL>(*via_));
  for (const auto& k : kDespuesDeVia) v.PonerCasilla(k.casilla, casillas_[I(k.casilla)]);
  for (size_t i = 0; i < std::size(kTextos); ++i) v.PonerTexto(kTextos[i].campo, textos_[i]);
  v.Colocar(x_, y_);
  v.PonerRuta(RutaQSO::ADIF, ruta_adif_);
  HacerEscribible(ruta_adif_);
  v.PonerRuta(RutaQSO::MixW2, ruta_mixw2_);
}

void LogSettings::Guardar(const SettingsStore& store, Lote& l) {
  const VistaQSO& v = *ventana_;
  const std::string adif = store.Seccion("ADIF");
  l.Poner(adif, "Notas", v.Texto(CampoQSO::txtNotas));
  for (const auto& k : kAntesDeVia) l.Poner(adif, k.clave, TextoInterruptor(v.Casilla(k.casilla)));
  const ViaQSL via = v.Via();
  // With no route chosen the batch gets nullopt for "Via" instead of the number of Ninguna.
  if (via == ViaQSL::Ninguna)
    l.Poner(adif, "Via", std::nullopt);
  else
    l.Poner(adif, "Via", Texto(static_cast<int>(via)));
  for (const auto& k : kDespuesDeVia) l.Poner(adif, k.clave, TextoInterruptor(v.Casilla(k.casilla)));
  for (const auto& k : kTextos) l.Poner(adif, k.clave, v.Texto(k.campo));
  l.Poner(adif, "PosicionVentanaX", TextoPixel(v.PosicionX()));
  l.Poner(adif, "PosicionVentanaY", TextoPixel(v.PosicionY()));
  const std::string log = store.Seccion("Log");
  const std::string ruta_adif = v.Ruta(RutaQSO::ADIF), ruta_mixw2 = v.Ruta(RutaQSO::MixW2);
  // The comparison is of exact texts: the same folder spelled differently, say with a slash at its
  // end, counts as another path and is written.
  if (ruta_adif != carpeta_programa_) l.Poner(log, "Directorio ADIF", ruta_adif);
  if (ruta_mixw2 != carpeta_programa_) l.Poner(log, "Directorio MIXW2", ruta_mixw2);
}

void EQSLSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  const std::string s = store.Seccion("EQSL");
  usuario_ = a.Leer(s, "Usuario", 50);
  password_ = a.LeerProtegido(s, "Password", 50).value_or("");
}

void EQSLSettings::Aplicar() {
  // An empty stored user counts like a missing one. The callsign filled in here stands in the box
  // like typed text, so the next Guardar stores it as "Usuario". Without a callback the box
  // becomes empty.
  std::string usuario = usuario_ && !usuario_->empty() ? *usuario_ : (indicativo_propio_ ? indicativo_propio_() : "");
  ventana_->PonerTexto(CampoCuenta::txtUsuarioEQSL, usuario);
  ventana_->PonerTexto(CampoCuenta::txtPasswordEQSL, password_);
}

void EQSLSettings::Guardar(const SettingsStore& store, Lote& l) {
  const std::string s = store.Seccion("EQSL");
  l.Poner(s, "Usuario", ventana_->Texto(CampoCuenta::txtUsuarioEQSL));
  l.PonerProtegido(s, "Password", ventana_->Texto(CampoCuenta::txtPasswordEQSL));
}

void HRDLogSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  codigo_ = a.LeerProtegido(store.Seccion("HRDLog"), "Upload Code", 50).value_or("");
}

void HRDLogSettings::Aplicar() { ventana_->PonerTexto(CampoCuenta::txtUploadCode, codigo_); }

void HRDLogSettings::Guardar(const SettingsStore& store, Lote& l) {
  l.PonerProtegido(store.Seccion("HRDLog"), "Upload Code", ventana_->Texto(CampoCuenta::txtUploadCode));
}

void HAMLogSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  const std::string s = store.Seccion("HAMLog");
  open_qso_ = Interruptor(a.Leer(s, "OpenQSO", 5), false);
  password_ = a.LeerProtegido(s, "Password", 50).value_or("");
}

void HAMLogSettings::Aplicar() {
  ventana_->PonerOpenQSO(open_qso_);
  ventana_->PonerTexto(CampoCuenta::txtPassword, password_);
}

void HAMLogSettings::Guardar(const SettingsStore& store, Lote& l) {
  const std::string s = store.Seccion("HAMLog");
  l.Poner(s, "OpenQSO", TextoInterruptor(ventana_->chkOpenQSO()));
  l.PonerProtegido(s, "Password", ventana_->Texto(CampoCuenta::txtPassword));
}

}  // namespace zirko
