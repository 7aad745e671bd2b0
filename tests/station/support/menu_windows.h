// Every window of the program with the way a user opens it, and the program
// as main() builds it (a settings file, rig control on a fake USB board), for
// the tests that walk all the windows.
#pragma once

#include <QAction>
#include <QPushButton>
#include <memory>
#include <string>

#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/support/program_builder.h"

namespace zirko::prueba {

// A menu item by its name, or (null) the main window's QSO button.
struct AperturaVentana {
  VentanaPrograma ventana;
  const char* menu;
};

inline constexpr AperturaVentana kAperturas[] = {
    {VentanaPrograma::frmDatosEstacion, "mnuOperator"},
    {VentanaPrograma::frmEQSL, "mnuEQSL"},
    {VentanaPrograma::frmHRDLog, "mnuHRDLog"},
    {VentanaPrograma::frmHAMLog, "mnuHAMLog"},
    {VentanaPrograma::frmRig, "mnuRig"},
    {VentanaPrograma::frmTarjetaSonido, "mnuTarjetaSonido"},
    {VentanaPrograma::frmAlarma, "mnuAlarma"},
    {VentanaPrograma::frmRemoto, "mnuRemote"},
    {VentanaPrograma::frmPerfiles, "mnuUserProfiles"},
    {VentanaPrograma::frmTemporizadorBeacon, "mnuBeacon"},
    {VentanaPrograma::frmCodigoPIC, "mnuPIC"},
    {VentanaPrograma::frmTransverter, "mnuTV"},
    {VentanaPrograma::frmSpotCluster, "mnuSkedsOpcion(2)"},
    {VentanaPrograma::frmSpotInterno, "mnuSkedsOpcion(3)"},
    {VentanaPrograma::frmAutoQSO, "mnuQSO"},
    {VentanaPrograma::frmVoacap, "mnuVoacapA(0)"},
    {VentanaPrograma::frmShortcuts, "mnuHelpA(1)"},
    {VentanaPrograma::frmAbout, "mnuHelpA(6)"},
    {VentanaPrograma::frmDonar, "mnuDonate"},
    {VentanaPrograma::frmQSO, nullptr},
};

// The donation page, so that its menu item is enabled.
inline constexpr const char* kAjustesVentanas =
    "[Operador]\r\nCallsign=ea4abc\r\n[Direcciones]\r\nDonacion=https://donate.example.org/zirko\r\n";

// Opens the window as the user does; false when the way is not there or disabled.
inline bool AbrirVentana(MainWindow& w, const AperturaVentana& a) {
  if (!a.menu) {
    static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdADIF))->click();
    return true;
  }
  QAction* item = w.Menu(a.menu);
  if (!item || !item->isEnabled()) return false;
  item->trigger();
  return true;
}

// The whole program as main() builds it. The transverter menu is enabled as
// a rig on line leaves it.
class ProgramaCompleto : public ProgramaPrueba {
 public:
  explicit ProgramaCompleto(const std::string& nombre) : ProgramaPrueba(nombre) {
    ArchivoAjustes();
    p.rig = &rig.rig();
  }
  ~ProgramaCompleto() { Cerrar([this] { rig.Desconectar(); }); }
  int Arrancar() {
    const int r = ProgramaPrueba::Arrancar([this](Programa& pr) { ConectarRig(rig, pr, &cajas); });
    if (r == 0) programa->ventana().HabilitarMenuTV(true);
    return r;
  }

  RigDelPrograma rig{reloj, std::make_unique<PlacaUSBFalsa>()};
};

}  // namespace zirko::prueba
