// The settings store as the station's start and unload use it: the INI file
// of the active profile, read into and written from the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "settings/config_path.h"
#include "settings/configuration.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

class MainWindow;
class VentanasDatosEstacion;

class AjustesDelPrograma : public Ajustes {
 public:
  AjustesDelPrograma(std::string archivo_ini, std::string archivo_clave, MessageBoxes& cajas, MainWindow& ventana,
                     const ServiciosModem& audio);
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
  std::string Direccion(const std::string& clave) const override;
  // The station-data windows' operator window, once they exist (nothing
  // typed until then).
  void SetDatosEstacion(const VentanasDatosEstacion* v) { datos_ = v; }
  EstacionPropia Propia() const override;
  bool CambiarUsuario(int perfil) override;
  // The beacon timer window, once it exists (a 600 s period until then).
  void SetBeacon(VentanasDatosEstacion* v) { beacon_ = v; }
  int TiempoBeacon() const override;
  void MostrarTiempoBeacon(int segundos) override;
  void CalcularTiempoBeacon() override;

 private:
  class Nombres;

  MessageBoxes& cajas_;
  MainWindow& ventana_;
  const ServiciosModem& audio_;
  SettingsStore store_;
  Configuracion config_;
  std::unique_ptr<InstanceLock> bloqueo_;
  VentanasDatosEstacion* beacon_ = nullptr;
  const VentanasDatosEstacion* datos_ = nullptr;
};

}  // namespace zirko
