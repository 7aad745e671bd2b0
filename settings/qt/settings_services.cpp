/*
 * Ties the settings store, the configuration and the program's windows together for the station's
 * start and later requests. IniciarConfiguracion has to succeed first: it claims the settings
 * file, loads the configuration and then lets the windows load. Names and addresses are looked up
 * again at each request, while beacon and station data come from windows attached later, with
 * fallbacks until then.
 */
#include "settings/qt/settings_services.h"

#include <array>

namespace zirko {

// The profile names as the profile names window loads them.
class AjustesDelPrograma::Nombres : public ProfileNameBoxes {
 public:
  // at throws std::out_of_range for an index outside 1 to kPerfiles; 0 wraps to a huge position
  // and throws as well.
  std::string txtProfiles(int i) const override { return nombres_.at(static_cast<size_t>(i - 1)); }
  void PonerNombre(int i, const std::string& n) override { nombres_.at(static_cast<size_t>(i - 1)) = n; }

 private:
  std::array<std::string, kPerfiles> nombres_;
};

// config_ is built on store_, so store_ must stay declared before it in the class.
AjustesDelPrograma::AjustesDelPrograma(std::string archivo_ini, std::string archivo_clave, MessageBoxes& cajas,
                                       MainWindowSettings& ventana, ProfileMenu& menu,
                                       const ServiciosModem& audio)
    : cajas_(cajas),
      menu_(menu),
      audio_(audio),
      store_(std::move(archivo_ini), std::move(archivo_clave), &cajas),
      config_(store_) {
  config_.PonerVentanaPrincipal(&ventana);
}

AjustesDelPrograma::~AjustesDelPrograma() = default;

// The folder comes first, then the lock on the settings file. Leftover temporaries are removed
// only after the single-copy check passes, so a start that is refused leaves them alone. On false
// no configuration is read and the callback does not run; bloqueo_ otherwise keeps the lock object
// for this object's lifetime.
bool AjustesDelPrograma::IniciarConfiguracion() {
  CrearCarpetaPrivada(CarpetaDe(store_.ArchivoINI()));
  bloqueo_ = std::make_unique<InstanceLock>(store_.ArchivoINI());
  if (!ComprobarCopiaUnica(*bloqueo_, store_.ArchivoINI(), cajas_)) return false;
  store_.BorrarTemporalesHuerfanos();
  config_.IniciarConfiguracion(menu_);
  if (AlIniciarConfiguracion) AlIniciarConfiguracion();
  return true;
}

// The stored name, read each time: the profile names window may have
// renamed it since the start.
std::string AjustesDelPrograma::NombrePerfil(int i) const {
  Nombres nombres;
  CargarNombresPerfiles(const_cast<Configuracion&>(config_), nombres);
  return nombres.txtProfiles(i);
}

// Web addresses and the exempt callsign: section "Direcciones", empty when unset.
std::string AjustesDelPrograma::Direccion(const std::string& clave) const {
  return store_.Abrir().Leer(kSeccionDirecciones, clave, 1024).value_or(std::string());
}

// The pointer is not owned: the window must outlive its use here or be detached with
// SetDatosEstacion(nullptr).
EstacionPropia AjustesDelPrograma::Propia() const { return datos_ ? datos_->Propia() : EstacionPropia{}; }

bool AjustesDelPrograma::CambiarUsuario(int perfil) { return mnuListaUsuarios_Click(config_, menu_, perfil); }

int AjustesDelPrograma::TiempoBeacon() const { return beacon_ ? beacon_->TiempoBeacon() : 600; }

void AjustesDelPrograma::MostrarTiempoBeacon(int segundos) {
  if (beacon_) beacon_->MostrarTiempoBeacon(segundos);
}

// Without a beacon window the request is dropped, not kept for later.
void AjustesDelPrograma::CalcularTiempoBeacon() {
  if (beacon_) beacon_->CalcularTiempoBeacon();
}

}  // namespace zirko
