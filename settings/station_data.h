// frmDatosEstacion's logic: the character rules of its boxes, the 5 s power
// delay before the station data go to the spot server, the CAT power, the
// locator form at load, and the OK sequence (check, announce, save, remote
// frames, code, PSK Reporter). The window owns the controls and reaches them
// through StationDataWindow.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/timer.h"
#include "radio/station_state.h"
#include "settings/setting_targets.h"
#include "settings/station_networks.h"

namespace zirko {

class Configuracion;
class MessageBoxes;

inline constexpr int kRetardoPotenciaMs = 5000;

// Characters a box takes: never "#" or "$" (they separate the fields of the
// spot-server and remote messages built from these boxes) nor a control
// character, in the callsign, name, QTH and antenna boxes.
bool CaracterPermitido(CampoEstacion campo, char c);
// The box's text after its change: refused characters dropped, the callsign
// upper-cased.
std::string TextoCampoEstacion(CampoEstacion campo, std::string texto);
// Half the number of a power caption, format "0": "40 W" -> "20", "25 W" -> "13".
std::string MitadPotencia(const std::string& caption);
// The locator as the load shows it: AA00aa when valid, else unchanged.
std::string LocatorAlCargar(const std::string& locator);

class DatosEstacion {
 public:
  struct Partes {
    StationDataWindow* ventana = nullptr;
    Configuracion* config = nullptr;
    MessageBoxes* cajas = nullptr;
    StationNetworks* spots = nullptr;
    StationState* estado = nullptr;  // the remote side and its notices
    // frmPrincipal.lblPotencia's caption while it is visible, else nullopt.
    std::function<std::optional<std::string>()> lblPotencia;
    // ComponerCodigo: the transmitted code of the callsign in the box.
    std::function<void()> ComponerCodigo;
  };
  DatosEstacion(TimerDriver& reloj, Partes p);

  // Form_Load after the language: the section "Operador", the locator's
  // form, the CAT power. True when chkCATpower is to be shown.
  bool Form_Load();
  void txtPower_Change() { tmrPower.Reiniciar(kRetardoPotenciaMs); }
  void tmrPower_Timer();
  void chkCATpower_Click();
  // True when the window unloads; false (the window stays open) when the
  // locator is refused.
  bool cmdOK_Click();
  // Any other close: a pending power notice goes with the window.
  void Descargar() { tmrPower.SetEnabled(false); }

  static constexpr std::array<FilaTimer, 1> kTimers = {{{"tmrPower", 0, false}}};

 private:
  TablaTimers timers_;

 public:
  Timer& tmrPower;

 private:
  // The main window's power caption when it is shown and reads in watts.
  std::optional<std::string> LecturaEnVatios() const;

  Partes p_;
  NullStationNetworks sin_spots_;
  StationState sin_estado_;
};

}  // namespace zirko
