/*
 * Ties the settings store, the active profile and the registered sections together. The active
 * profile is kept as the store's user suffix, from which section names are formed, so the same
 * section objects serve whichever profile is in force. CambiarUsuario walks the table pares_ three
 * times: Guardar under the old suffix, Preparar under the new one, then Aplicar. The free
 * functions keep the profile menu and the name boxes in step with it. IniciarConfiguracion has to
 * run before sections are read, since it sets the suffix from the stored number.
 */
#include "settings/configuration.h"

#include "platform/message_box.h"
#include "platform/numbers.h"
#include "settings/config_path.h"

namespace zirko {

namespace {

// Used without a profile suffix: it holds the names of all profiles, and the active number must be
// readable before a suffix is known.
constexpr const char* kSeccionPerfiles = "User Profiles";

// The last character of the number's text, which is the whole digit for profiles 1 to 8.
std::string ClavePerfil(int n) { return Texto(n).substr(Texto(n).size() - 1); }

}  // namespace

std::string SufijoDePerfil(int n) {
  std::string ultimo = ClavePerfil(n);
  return ultimo == "1" ? std::string() : ultimo;
}

// "3" and "User3" both give 3, while "9", "0" and an absent text give 1.
int PerfilDeNumeroUsuario(const std::optional<std::string>& texto) {
  if (!texto || texto->empty()) return 1;
  char c = texto->back();
  return (c >= '1' && c <= '8') ? c - '0' : 1;
}

std::string NombrePerfilPorDefecto(int n) { return "User" + ClavePerfil(n); }

// An empty name passes; AceptarNombresPerfiles gives it a default later. A space (32) and the
// bytes of non-ASCII UTF-8 characters (128 and up) are refused.
bool NombrePerfilValido(const std::string& nombre) {
  for (unsigned char c : nombre)
    if (c < 48 || c > 122) return false;
  return true;
}

// Five of the fifteen places are filled here. The others stay null until Registrar is called for
// them, so loops over pares_ test each entry.
Configuracion::Configuracion(SettingsStore& store) : store_(store) {
  Registrar(ParAjustes::Beacon, &beacon_);
  Registrar(ParAjustes::Pantalla, &pantalla_);
  Registrar(ParAjustes::Estacion, &estacion_);
  Registrar(ParAjustes::TarjetaSonido, &tarjeta_);
  Registrar(ParAjustes::TipoWaterfall, &paleta_);
}

void Configuracion::PonerVentanaPrincipal(MainWindowSettings* v) {
  if (!v) v = &sin_ventana_;
  paleta_.PonerVentana(v);
  pantalla_.PonerVentana(v);
}
void Configuracion::PonerDatosEstacion(StationDataWindow* v) { estacion_.PonerVentana(v ? v : &sin_estacion_); }
void Configuracion::PonerTarjetaSonido(SoundCardWindow* v) { tarjeta_.PonerVentana(v ? v : &sin_tarjeta_); }
void Configuracion::PonerTemporizadorBeacon(BeaconWindow* v) { beacon_.PonerVentana(v ? v : &sin_beacon_); }

void Configuracion::Registrar(ParAjustes par, ProfileSection* seccion) {
  pares_[static_cast<size_t>(par)] = seccion;
}

// The reverse of SufijoDePerfil: an empty suffix is 1 and "4" is 4. It relies on the suffix having
// come from that function.
int Configuracion::NumeroUsuario() const {
  const std::string& s = store_.SufijoUsuario();
  return s.empty() ? 1 : s[0] - '0';
}

void Configuracion::IniciarConfiguracion(ProfileMenu& menu) {
  // A folder that cannot be made leaves the defaults in force; the first
  // write then reports the failure.
  CrearCarpetaPrivada(CarpetaDe(store_.ArchivoINI()));
  int n = PerfilDeNumeroUsuario(store_.Abrir().Leer(kSeccionPerfiles, "NumeroUsuario", 20));
  store_.PonerSufijoUsuario(SufijoDePerfil(n));
  menu.MarcarItem(n);
}

// CambiarUsuario does not call this; the number of a newly chosen profile is stored when a caller
// does so.
void Configuracion::GuardarNumeroUsuario() {
  store_.Escribir([&](Lote& l) { l.Poner(kSeccionPerfiles, "NumeroUsuario", ClavePerfil(NumeroUsuario())); });
}

void Configuracion::LeerPerfiles(ProfileNameBoxes& cajas) {
  Instantanea a = store_.Abrir();
  for (int n = 1; n <= kPerfiles; ++n) {
    auto nombre = a.Leer(kSeccionPerfiles, ClavePerfil(n), 40);
    // A stored name with a refused character (a file edited by hand) is left
    // in the file and the box keeps its name: the check's immediate write of
    // all eight boxes would replace the names not yet read.
    if (nombre && NombrePerfilValido(*nombre)) cajas.PonerNombre(n, *nombre);
  }
}

void Configuracion::GuardarPerfiles(const ProfileNameBoxes& cajas) {
  store_.Escribir([&](Lote& l) {
    for (int n = 1; n <= kPerfiles; ++n) l.Poner(kSeccionPerfiles, ClavePerfil(n), cajas.txtProfiles(n));
  });
}

// The order carries the guarantee: saving needs the old suffix, reading needs the new one, and the
// windows change once reading can no longer fail.
bool Configuracion::CambiarUsuario(int n) {
  if (n < 1 || n > kPerfiles) return false;
  if (n == NumeroUsuario()) return true;

  // The profile in use, in one write; its sound levels stay with it.
  store_.Escribir([&](Lote& l) {
    for (ProfileSection* s : pares_)
      if (s) s->Guardar(store_, l);
    if (mezclador_) {
      std::string seccion = store_.Seccion("Tarjeta Sonido");
      // A level of 0 is not written, which leaves the stored one as it was. The key is built from
      // rig_, here still before the new sections are applied.
      if (mezclador_->lVolumenRX() != 0) l.Poner(seccion, ClaveVolumenAF(*rig_), Texto(mezclador_->lVolumenRX()));
      if (mezclador_->lVolumenTX() != 0) l.Poner(seccion, ClaveVolumenTX(*rig_), Texto(mezclador_->lVolumenTX()));
    }
  });

  // Preparar forms its section names from the store's suffix, so the suffix changes before the
  // reading, and the old one is kept for the two ways back.
  std::string anterior = store_.SufijoUsuario();
  store_.PonerSufijoUsuario(SufijoDePerfil(n));
  // Every section of the new profile is read before any is applied.
  try {
    Instantanea a = store_.Abrir();
    if (!a.Legible()) {
      store_.PonerSufijoUsuario(anterior);
      return false;
    }
    for (ProfileSection* s : pares_)
      if (s) s->Preparar(store_, a);
  } catch (...) {
    store_.PonerSufijoUsuario(anterior);
    return false;
  }

  // Placed after the reading, so that a refused switch leaves the CAT link up.
  if (rig_->EnlaceCATActivo()) rig_->optVOX_Click();
  for (ProfileSection* s : pares_)
    if (s) s->Aplicar();
  // The mixer loads last, when the suffix and the sections are already those of the new profile.
  if (mezclador_) mezclador_->CargarVolumenes();
  return true;
}

uint8_t Configuracion::LeerVolumenAF(int32_t& lVolumenRX) {
  auto v = NivelGuardado(store_.Abrir(), store_.Seccion("Tarjeta Sonido"), ClaveVolumenAF(*rig_));
  if (!v) return 0;
  lVolumenRX = *v;
  return 1;
}

uint8_t Configuracion::LeerVolumenTX(int32_t& lVolumenTX) {
  auto v = NivelGuardado(store_.Abrir(), store_.Seccion("Tarjeta Sonido"), ClaveVolumenTX(*rig_));
  if (!v) return 0;
  lVolumenTX = *v;
  return 1;
}

void Configuracion::GuardarVolumenAF(int32_t lVolumenRX) {
  store_.Escribir([&](Lote& l) { l.Poner(store_.Seccion("Tarjeta Sonido"), ClaveVolumenAF(*rig_), Texto(lVolumenRX)); });
}

void Configuracion::GuardarVolumenTX(int32_t lVolumenTX) {
  store_.Escribir([&](Lote& l) { l.Poner(store_.Seccion("Tarjeta Sonido"), ClaveVolumenTX(*rig_), Texto(lVolumenTX)); });
}

// The menu moves before the switch runs, so its mark and title are noted first. If a move from 2
// to 5 is refused, the mark returns to 2 with the title it had. An Index outside 1 to 8 changes
// nothing.
bool mnuListaUsuarios_Click(Configuracion& config, ProfileMenu& menu, int Index) {
  if (Index < 1 || Index > kPerfiles) return false;
  int antes = menu.ItemMarcado();
  std::string titulo_antes = menu.TituloUsuario();
  menu.MarcarItem(Index);
  menu.PonerTituloUsuario(menu.TituloItem(Index));
  if (config.CambiarUsuario(Index)) return true;
  menu.MarcarItem(antes);
  menu.PonerTituloUsuario(titulo_antes);
  return false;
}

void CopiarNombresAlMenu(const ProfileNameBoxes& cajas, ProfileMenu& menu) {
  for (int i = 1; i <= kPerfiles; ++i) {
    menu.PonerTituloItem(i, cajas.txtProfiles(i));
    // Needs the check mark to be in place already, as set by IniciarConfiguracion or the menu
    // switch.
    if (menu.ItemMarcado() == i) menu.PonerTituloUsuario(cajas.txtProfiles(i));
  }
}

void CargarNombresPerfiles(Configuracion& config, ProfileNameBoxes& cajas) {
  // Defaults go in first because LeerPerfiles skips names that are absent or refused, and those
  // boxes then keep their default.
  for (int i = 1; i <= kPerfiles; ++i) cajas.PonerNombre(i, NombrePerfilPorDefecto(i));
  config.LeerPerfiles(cajas);
}

// The result is the reverse of NombrePerfilValido: false means that the name may stay. "Rename"
// itself passes the check, so checking the replaced name again ends at the first line. The boxes
// must be loaded beforehand, since all eight are written.
bool ComprobarNombrePerfil(Configuracion& config, ProfileNameBoxes& cajas, MessageBoxes& avisos, int i) {
  if (NombrePerfilValido(cajas.txtProfiles(i))) return false;
  avisos.Mostrar("Character not valid", "Profiles Error", Botones::Ok, Icono::Exclamacion);
  cajas.PonerNombre(i, "Rename");
  config.GuardarPerfiles(cajas);
  return true;
}

void AceptarNombresPerfiles(Configuracion& config, ProfileNameBoxes& cajas, ProfileMenu& menu) {
  // Defaults are filled in before the copy and the write, so the menu and the file receive the
  // same names.
  for (int i = 1; i <= kPerfiles; ++i)
    if (cajas.txtProfiles(i).empty()) cajas.PonerNombre(i, NombrePerfilPorDefecto(i));
  CopiarNombresAlMenu(cajas, menu);
  config.GuardarPerfiles(cajas);
}

}  // namespace zirko
