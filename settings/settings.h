// Settings and station data as the rest of the station sees them: the settings
// readers and writers of the main window's load, unload and profile menu, the
// stored web addresses, the own station's data and the beacon timer window. The settings subsystem
// implements `Ajustes`; what a profile switch shows (the menu's check mark and
// caption) it writes through the main window's profile menu (`ProfileMenu`).
// `NullAjustes` (an empty settings file: every default, nothing stored) stands
// in where none is given.
#pragma once

#include <string>

#include "radio/dial.h"

namespace zirko {

// The section of the web addresses read by Ajustes::Direccion.
inline constexpr const char* kSeccionDirecciones = "Direcciones";

// What the display settings reader writes into the main window.
class PantallaPrincipal : public virtual Dial {
 public:
  virtual void mnuResolucion_Click(int indice) = 0;  // 1..2
};

// The own station as the station-data window holds it now.
struct EstacionPropia {
  std::string indicativo;  // txtCallsign, as typed
  std::string locator;     // txtLocator
  bool millas = false;     // chkMillas: distances shown in miles
};

class Ajustes {
 public:
  virtual ~Ajustes() = default;
  // Settings path, folder and active profile; false when the program must
  // end here (another running copy owns the settings file).
  virtual bool IniciarConfiguracion() = 0;
  virtual int NumeroUsuario() const = 0;    // 1..8 (0 or missing reads as 1)
  virtual std::string NombrePerfil(int i) const = 0;  // frmPerfiles.txtProfiles(i)
  virtual std::string UltimaFrecuencia() const = 0;  // sUltimaFrecuencia
  // A web address kept in the settings ("" when none is stored).
  virtual std::string Direccion(const std::string& clave) const = 0;
  virtual EstacionPropia Propia() const = 0;
  // The profile menu's switch up to CambiarUsuario: check mark, menu caption,
  // sections saved and loaded; false when refused.
  virtual bool CambiarUsuario(int perfil) = 0;

  // --- readers and writers ---
  virtual void LeerTransverter() = 0;
  virtual void LeerRig() = 0;
  virtual void LeerPantalla() = 0;
  virtual void LeerTipoWaterfall() = 0;
  virtual void LeerRemoto() = 0;
  virtual void GuardarLog() = 0;
  virtual void GuardarRig() = 0;
  virtual void GuardarRemoto() = 0;
  virtual void GuardarPantalla() = 0;
  virtual void GuardarNumeroUsuario() = 0;
  virtual void GuardarTipoWaterfall() = 0;
  virtual void GuardarVolumenTX() = 0;
  virtual void GuardarVolumenAF() = 0;
  virtual void GuardarBeacon() = 0;
  // The unload's saves: the writers run between these two reach the
  // settings file in one replacement, made by EscribirGuardados, so that a
  // close cut short leaves the file as it was, never half saved.
  virtual void EmpezarGuardados() = 0;
  virtual void EscribirGuardados() = 0;

  // --- the beacon timer window ---
  virtual int TiempoBeacon() const = 0;
  virtual void MostrarTiempoBeacon(int segundos) = 0;
  virtual void CalcularTiempoBeacon() = 0;
};

class NullAjustes : public Ajustes {
 public:
  void SetPantalla(PantallaPrincipal* p) { pantalla_ = p; }
  bool IniciarConfiguracion() override { return true; }
  int NumeroUsuario() const override { return 1; }
  std::string NombrePerfil(int) const override { return "Vacio"; }
  std::string UltimaFrecuencia() const override { return "136.0"; }
  std::string Direccion(const std::string&) const override { return {}; }
  EstacionPropia Propia() const override { return {}; }
  bool CambiarUsuario(int) override { return true; }
  void LeerTransverter() override {}
  void LeerRig() override {}
  void LeerPantalla() override {
    if (!pantalla_) return;
    pantalla_->EscribirDial("136.0");
    pantalla_->mnuResolucion_Click(1);
  }
  void LeerTipoWaterfall() override {}
  void LeerRemoto() override {}
  void GuardarLog() override {}
  void GuardarRig() override {}
  void GuardarRemoto() override {}
  void GuardarPantalla() override {}
  void GuardarNumeroUsuario() override {}
  void GuardarTipoWaterfall() override {}
  void GuardarVolumenTX() override {}
  void GuardarVolumenAF() override {}
  void GuardarBeacon() override {}
  void EmpezarGuardados() override {}
  void EscribirGuardados() override {}
  int TiempoBeacon() const override { return 600; }
  void MostrarTiempoBeacon(int) override {}
  void CalcularTiempoBeacon() override {}

 private:
  PantallaPrincipal* pantalla_ = nullptr;
};

}  // namespace zirko
