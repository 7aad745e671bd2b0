// What the settings readers set and the writers take back, by owner. Each
// window (or subsystem) implements its interface; a setter that stands for a
// control runs that control's handler when the value changes, as a user's
// action would, and the menu "_Click" calls do what choosing the item does.
// Null implementations stand in where no owner is given.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings.h"

namespace zirko {

// frmPrincipal: the dial, the display menus and the switches.
class MainWindowSettings : public virtual PantallaPrincipal {
 public:
  // Menu click procedures; the index is always an existing item.
  virtual void mnuColour_Click(int indice) = 0;          // 1..7
  virtual void mnuTipoIdioma_Click(int indice) = 0;      // 1..15
  virtual void mnuColorWaterfall_Click(int indice) = 0;  // 1..2
  // The first item, in index order, that carries the check mark; 0 for none.
  virtual int ColourMarcado() const = 0;
  virtual int ResolucionMarcada() const = 0;
  virtual int TipoIdiomaMarcado() const = 0;
  virtual int ColorWaterfallMarcado() const = 0;
  // The alarm switch pictures, set directly: imgONAlarm shown and
  // imgOFFAlarm hidden when on, the reverse when off.
  virtual void MostrarAlarma(bool on) = 0;
  virtual bool imgONAlarmVisible() const = 0;
  // The waterfall switch's handlers: imgOFFWaterFall_Click starts it,
  // imgONWaterFall_Click stops it.
  virtual void imgOFFWaterFall_Click() = 0;
  virtual void imgONWaterFall_Click() = 0;
  virtual bool imgONWaterFallVisible() const = 0;
  // chkAllSpots and chkAutoQSO values.
  virtual bool chkAllSpots() const = 0;
  virtual void PonerAllSpots(bool marcado) = 0;
  virtual bool chkAutoQSO() const = 0;
  virtual void PonerAutoQSO(bool marcado) = 0;
  // The sub-mode switch pictures, set directly (imgONMode / imgOFFMode).
  virtual void MostrarModo(bool on) = 0;
  virtual bool imgONModeVisible() const = 0;
  virtual bool imgOFFModeVisible() const = 0;
};

// frmDatosEstacion: the operator's station data.
enum class CasillaEstacion { chkCWID, chkCWLocator, chkMillas, chkCATpower };
enum class CampoEstacion {
  txtCallsign, txtName, txtQTH, txtLocator, txtPower,
  txtLFAntena, txtMFAntena, txtHFAntena, txtVHFAntena, txtUHFAntena
};
class StationDataWindow {
 public:
  virtual ~StationDataWindow() = default;
  virtual bool Casilla(CasillaEstacion c) const = 0;
  virtual void PonerCasilla(CasillaEstacion c, bool marcada) = 0;  // runs its Click when changed
  virtual std::string Texto(CampoEstacion c) const = 0;
  virtual void PonerTexto(CampoEstacion c, const std::string& texto) = 0;  // runs its Change when changed
};

// frmTarjetaSonido: the attenuator and the two device lists.
class SoundCardWindow {
 public:
  virtual ~SoundCardWindow() = default;
  virtual bool chkATT10() const = 0;
  virtual void PonerATT10(bool marcada) = 0;
  virtual int EntradasEnLista() const = 0;  // items of cboTarjetaSonidoEntrada
  virtual int IndiceEntrada() const = 0;    // its ListIndex, -1 for none
  virtual void PonerIndiceEntrada(int indice) = 0;  // runs its Click when changed
  virtual void cboTarjetaSonidoentrada_Click() = 0;
  virtual int SalidasEnLista() const = 0;   // cboTarjetaSonidoSalida
  virtual int IndiceSalida() const = 0;
  virtual void PonerIndiceSalida(int indice) = 0;  // runs cboTarjetaSonidoSalida_Click when changed
  // An item's text, the device's name ("" outside the list).
  virtual std::string TextoEntrada(int indice) const = 0;
  virtual std::string TextoSalida(int indice) const = 0;
};

// frmTemporizadorBeacon: the beacon slider sldBeacon, 1 to 12.
class BeaconWindow {
 public:
  virtual ~BeaconWindow() = default;
  virtual int sldBeacon() const = 0;
  virtual void PonerSldBeacon(int valor) = 0;
};

// Rig control, as the profile switch and the level keys see it.
class RigSettingsLink {
 public:
  virtual ~RigSettingsLink() = default;
  virtual bool EnlaceCATActivo() const = 0;  // frmRig.lblStatus green
  // frmRig.optVOX_Click: PTT by VOX, the CAT link dropped and the rig polls stopped.
  virtual void optVOX_Click() = 0;
  virtual bool optSDR() const = 0;
  // The type code (bTiposSDR) of the SDR type selected in frmRig.cboTipoSDR;
  // 0 when none is selected. 2 is the type that transmits and receives.
  virtual uint8_t TipoSDRSeleccionado() const = 0;
};

// The sound-card mixer's levels lVolumenRX and lVolumenTX (0 to 65535).
class MixerLevels {
 public:
  virtual ~MixerLevels() = default;
  virtual int32_t lVolumenRX() const = 0;
  virtual int32_t lVolumenTX() const = 0;
  // CargarVolumenes: takes the levels of the active profile (or decides them).
  virtual void CargarVolumenes() = 0;
};

// The main window's profile menus: mnuListaUsuarios (items 1 to 8) and mnuUsuario.
class ProfileMenu {
 public:
  virtual ~ProfileMenu() = default;
  virtual std::string TituloItem(int i) const = 0;
  virtual void PonerTituloItem(int i, const std::string& titulo) = 0;
  virtual int ItemMarcado() const = 0;  // 0 for none
  virtual void MarcarItem(int i) = 0;   // the only item with the check mark
  virtual std::string TituloUsuario() const = 0;
  virtual void PonerTituloUsuario(const std::string& titulo) = 0;
};

// frmPerfiles: the eight name boxes txtProfiles (1 to 8).
class ProfileNameBoxes {
 public:
  virtual ~ProfileNameBoxes() = default;
  virtual std::string txtProfiles(int i) const = 0;
  // Sets a box's text without running its character check.
  virtual void PonerNombre(int i, const std::string& nombre) = 0;
};

// The stand-ins Configuracion uses while no owner is given: they show
// nothing and read as empty, 0 or off (the beacon slider at its first step,
// no sound device chosen).
class NullMainWindowSettings : public MainWindowSettings {
 public:
  int32_t DialHz() const override { return 0; }
  std::string TextoDial() const override { return {}; }
  void EscribirDial(const std::string&) override {}
  void mnuResolucion_Click(int) override {}
  void mnuColour_Click(int) override {}
  void mnuTipoIdioma_Click(int) override {}
  void mnuColorWaterfall_Click(int) override {}
  int ColourMarcado() const override { return 0; }
  int ResolucionMarcada() const override { return 0; }
  int TipoIdiomaMarcado() const override { return 0; }
  int ColorWaterfallMarcado() const override { return 0; }
  void MostrarAlarma(bool) override {}
  bool imgONAlarmVisible() const override { return false; }
  void imgOFFWaterFall_Click() override {}
  void imgONWaterFall_Click() override {}
  bool imgONWaterFallVisible() const override { return false; }
  bool chkAllSpots() const override { return false; }
  void PonerAllSpots(bool) override {}
  bool chkAutoQSO() const override { return false; }
  void PonerAutoQSO(bool) override {}
  void MostrarModo(bool) override {}
  bool imgONModeVisible() const override { return false; }
  bool imgOFFModeVisible() const override { return false; }
};

class NullStationDataWindow : public StationDataWindow {
 public:
  bool Casilla(CasillaEstacion) const override { return false; }
  void PonerCasilla(CasillaEstacion, bool) override {}
  std::string Texto(CampoEstacion) const override { return {}; }
  void PonerTexto(CampoEstacion, const std::string&) override {}
};

class NullSoundCardWindow : public SoundCardWindow {
 public:
  bool chkATT10() const override { return false; }
  void PonerATT10(bool) override {}
  int EntradasEnLista() const override { return 0; }
  int IndiceEntrada() const override { return -1; }
  void PonerIndiceEntrada(int) override {}
  void cboTarjetaSonidoentrada_Click() override {}
  int SalidasEnLista() const override { return 0; }
  int IndiceSalida() const override { return -1; }
  void PonerIndiceSalida(int) override {}
  std::string TextoEntrada(int) const override { return {}; }
  std::string TextoSalida(int) const override { return {}; }
};

class NullBeaconWindow : public BeaconWindow {
 public:
  int sldBeacon() const override { return 1; }
  void PonerSldBeacon(int) override {}
};

// No rig: the CAT link is never up, no SDR.
class NullRigSettingsLink : public RigSettingsLink {
 public:
  bool EnlaceCATActivo() const override { return false; }
  void optVOX_Click() override {}
  bool optSDR() const override { return false; }
  uint8_t TipoSDRSeleccionado() const override { return 0; }
};

}  // namespace zirko
