// settings/qt holds the windows that edit settings (operator data, sound
// card, beacon timer, profile names), the items enabled by a web address
// setting, and the settings as the program runs them, here.
//
// The settings store as the station's start and unload use it: the INI file
// of the active profile, read into and written from the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modem/modem_api.h"
#include "settings/config_path.h"
#include "settings/configuration.h"
#include "settings/settings.h"

namespace zirko {

// The station-data windows as the settings reach them: the own station as
// typed in the operator's window, and the beacon timer.
class StationDataWindows {
 public:
  virtual ~StationDataWindows() = default;
  virtual EstacionPropia Propia() const = 0;
  virtual int TiempoBeacon() const = 0;
  virtual void MostrarTiempoBeacon(int segundos) = 0;
  virtual void CalcularTiempoBeacon() = 0;
};

class AjustesDelPrograma : public Ajustes {
 public:
  // `ventana` takes the display section; `menu` is the profile menu.
  AjustesDelPrograma(std::string archivo_ini, std::string archivo_clave, MessageBoxes& cajas,
                     MainWindowSettings& ventana, ProfileMenu& menu, const ServiciosModem& audio);
  ~AjustesDelPrograma() override;

  Configuracion& Config() { return config_; }
  // Runs once the settings file and the active profile are known: the windows
  // that hold settings load here, hidden.
  std::function<void()> AlIniciarConfiguracion;

  bool IniciarConfiguracion() override;
  int NumeroUsuario() const override { return config_.NumeroUsuario(); }
  std::string NombrePerfil(int i) const override;
  // Rig control's sections (its serial ports among them), when the program
  // has set these.
  void LeerTransverter() override {
    if (AlLeerTransverter) AlLeerTransverter();
  }
  void LeerRig() override {
    if (AlLeerRig) AlLeerRig();
  }
  std::function<void()> AlLeerRig, AlGuardarRig, AlLeerTransverter;
  void LeerPantalla() override { config_.LeerPantalla(); }
  std::string UltimaFrecuencia() const override { return config_.sUltimaFrecuencia(); }
  void LeerTipoWaterfall() override { config_.LeerTipoWaterfall(); }
  void GuardarLog() override {
    if (AlGuardarLog) AlGuardarLog();
  }
  // The QSO window's sections, written by the logbook.
  std::function<void()> AlGuardarLog;
  void LeerRemoto() override {
    if (AlLeerRemoto) AlLeerRemoto();
  }
  // The section "Remote", read and written by remote operation.
  std::function<void()> AlLeerRemoto, AlGuardarRemoto;
  void GuardarRig() override {
    if (AlGuardarRig) AlGuardarRig();
  }
  void GuardarRemoto() override {
    if (AlGuardarRemoto) AlGuardarRemoto();
  }
  void GuardarPantalla() override { config_.GuardarPantalla(); }
  void GuardarNumeroUsuario() override { config_.GuardarNumeroUsuario(); }
  void GuardarTipoWaterfall() override { config_.GuardarTipoWaterfall(); }
  void GuardarVolumenTX() override { config_.GuardarVolumenTX(audio_.VolumenTX()); }
  void GuardarVolumenAF() override { config_.GuardarVolumenAF(audio_.VolumenRX()); }
  void GuardarBeacon() override { config_.GuardarBeacon(); }
  void EmpezarGuardados() override { store_.EmpezarGrupo(); }
  void EscribirGuardados() override { store_.TerminarGrupo(); }
  std::string Direccion(const std::string& clave) const override;
  // The station-data windows' operator window, once they exist (nothing
  // typed until then).
  void SetDatosEstacion(const StationDataWindows* v) { datos_ = v; }
  EstacionPropia Propia() const override;
  bool CambiarUsuario(int perfil) override;
  // The beacon timer window, once it exists (a 600 s period until then).
  void SetBeacon(StationDataWindows* v) { beacon_ = v; }
  int TiempoBeacon() const override;
  void MostrarTiempoBeacon(int segundos) override;
  void CalcularTiempoBeacon() override;

 private:
  class Nombres;

  MessageBoxes& cajas_;
  ProfileMenu& menu_;
  const ServiciosModem& audio_;
  SettingsStore store_;
  Configuracion config_;
  std::unique_ptr<InstanceLock> bloqueo_;
  StationDataWindows* beacon_ = nullptr;
  const StationDataWindows* datos_ = nullptr;
};

}  // namespace zirko
