// The settings module: the store with the active profile, the reader and
// writer procedures of the display, station and sound sections, the
// profile number and names, and the profile switch. Other subsystems add
// their own sections with Registrar, so that a switch saves and loads them
// in their place.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/display_settings.h"
#include "settings/profile_section.h"
#include "settings/setting_targets.h"
#include "settings/settings_store.h"
#include "settings/sound_settings.h"
#include "settings/station_settings.h"

namespace zirko {

class MessageBoxes;

inline constexpr int kPerfiles = 8;

// The reader/writer pairs in the order in which a profile switch saves and
// then loads them.
enum class ParAjustes {
  PuertosCOM, Beacon, Pantalla, Estacion, TarjetaSonido, EQSL, HRDLog, HAMLog, Log,
  PosicionSpotCluster, Rig, Alarma, Remoto, TipoWaterfall, Transverter,
};
inline constexpr size_t kParesAjustes = 15;

// The section suffix of profile n: empty for 1, the digit for 2 to 8.
std::string SufijoDePerfil(int n);
// The profile of a stored "NumeroUsuario": its last character when that is
// a digit from 1 to 8, else profile 1.
int PerfilDeNumeroUsuario(const std::optional<std::string>& texto);
// "User" followed by the profile's digit.
std::string NombrePerfilPorDefecto(int n);
// A profile name: characters whose code lies from 48 to 122 only.
bool NombrePerfilValido(const std::string& nombre);

class Configuracion {
 public:
  explicit Configuracion(SettingsStore& store);

  SettingsStore& Store() { return store_; }

  // The owners of the targets; null stand-ins until they are set.
  void PonerVentanaPrincipal(MainWindowSettings* v);
  void PonerDatosEstacion(StationDataWindow* v);
  void PonerTarjetaSonido(SoundCardWindow* v);
  void PonerTemporizadorBeacon(BeaconWindow* v);
  void PonerRig(RigSettingsLink* rig) { rig_ = rig ? rig : &sin_rig_; }
  void PonerMezclador(MixerLevels* m) { mezclador_ = m; }

  // Adds (or replaces) the pair that a profile switch runs at `par`.
  void Registrar(ParAjustes par, ProfileSection* seccion);

  // At start: the active profile from "NumeroUsuario" and its check
  // mark on the profile menu. The main window's load follows, then
  // CopiarNombresAlMenu.
  void IniciarConfiguracion(ProfileMenu& menu);
  int NumeroUsuario() const;  // 1..8
  void GuardarNumeroUsuario();
  void LeerPerfiles(ProfileNameBoxes& cajas);
  void GuardarPerfiles(const ProfileNameBoxes& cajas);

  // The profile switch. Saves the sections of the profile in use, drops a
  // CAT link, reads every section of profile n and only then applies them.
  // False, with the profile in use left in force, when n is not a profile or
  // the new sections cannot be read. Choosing the active profile does nothing.
  bool CambiarUsuario(int n);

  // The display, station and sound pairs.
  void LeerBeacon() { LeerSeccion(store_, beacon_); }
  void GuardarBeacon() { GuardarSeccion(store_, beacon_); }
  void LeerTipoWaterfall() { LeerSeccion(store_, paleta_); }
  void GuardarTipoWaterfall() { GuardarSeccion(store_, paleta_); }
  void LeerPantalla() { LeerSeccion(store_, pantalla_); }
  void GuardarPantalla() { GuardarSeccion(store_, pantalla_); }
  void LeerEstacion() { LeerSeccion(store_, estacion_); }
  void GuardarEstacion() { GuardarSeccion(store_, estacion_); }
  void LeerTarjetaSonido() { LeerSeccion(store_, tarjeta_); }
  void GuardarTarjetaSonido() { GuardarSeccion(store_, tarjeta_); }
  // The levels: 1 and the variable set when a level was found, else 0 and
  // the variable unchanged.
  uint8_t LeerVolumenAF(int32_t& lVolumenRX);
  uint8_t LeerVolumenTX(int32_t& lVolumenTX);
  void GuardarVolumenAF(int32_t lVolumenRX);
  void GuardarVolumenTX(int32_t lVolumenTX);

  // The active profile's last dial frequency, set by LeerPantalla.
  const std::string& sUltimaFrecuencia() const { return ultima_frecuencia_; }

 private:
  SettingsStore& store_;
  std::string ultima_frecuencia_ = kFrecuenciaInicial;

  NullMainWindowSettings sin_ventana_;
  NullStationDataWindow sin_estacion_;
  NullSoundCardWindow sin_tarjeta_;
  NullBeaconWindow sin_beacon_;
  NullRigSettingsLink sin_rig_;
  RigSettingsLink* rig_ = &sin_rig_;
  MixerLevels* mezclador_ = nullptr;

  BeaconSettings beacon_{&sin_beacon_};
  WaterfallPaletteSettings paleta_{&sin_ventana_};
  DisplaySettings pantalla_{&sin_ventana_, &ultima_frecuencia_};
  StationSettings estacion_{&sin_estacion_};
  SoundCardSettings tarjeta_{&sin_tarjeta_};
  std::array<ProfileSection*, kParesAjustes> pares_{};
};

// The profile menu's switch, mnuListaUsuarios_Click(Index), up to the switch
// itself: the check mark moves to the chosen item, mnuUsuario takes its
// caption, and CambiarUsuario runs; when the switch is refused the menu
// goes back to the profile in use. The main window then goes on with the
// cluster, log, remote and rig steps and puts sUltimaFrecuencia on the dial.
bool mnuListaUsuarios_Click(Configuracion& config, ProfileMenu& menu, int Index);

// The last step of IniciarConfiguracion: the menu items take the names of
// the name boxes, and mnuUsuario the name of the checked item.
void CopiarNombresAlMenu(const ProfileNameBoxes& cajas, ProfileMenu& menu);

// The profile names window's logic (frmPerfiles).
// Form_Load: default names, then the stored ones.
void CargarNombresPerfiles(Configuracion& config, ProfileNameBoxes& cajas);
// txtProfiles_Change: a refused character shows "Character not valid",
// turns the name into "Rename" and writes all eight names. True when refused.
bool ComprobarNombrePerfil(Configuracion& config, ProfileNameBoxes& cajas, MessageBoxes& avisos, int i);
// cmdOK_Click before the window closes: empty names get their default, the
// menu takes the names, and all eight are written.
void AceptarNombresPerfiles(Configuracion& config, ProfileNameBoxes& cajas, ProfileMenu& menu);

}  // namespace zirko
