// A fresh install as a newcomer meets its setup windows, the whole program
// as main() builds it with the system's serial ports in a folder of the
// test: the rig window shows only what the chosen PTT method uses (no empty
// status bar without a CAT link, no empty space after a taller method), the
// power bar stays after the SDR method, a scan that finds nothing says that
// a program may hold the port; the alarm's sound file and the remote
// switch's port take the Linux forms (no path until one is chosen, the rig
// window's serial ports), and the settings file names no Windows port.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <filesystem>
#include <optional>

#include "remote/qt/remote_setup.h"
#include "rig/qt/rig_window.h"
#include "rig/serial/pty_port.h"
#include "ui/qt/alarms_program.h"
#include "tests/station/support/menu_windows.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/alarm_window.h"

namespace zirko::fresh_install_test {
namespace {

class FreshInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // One serial port in the system: a pseudo-terminal as /dev/ttyUSB0.
    std::filesystem::create_directories(pp.dir / "dev");
    std::filesystem::create_directories(pp.dir / "sys");
    puerto = (pp.dir / "dev/ttyUSB0").string();
    std::filesystem::create_symlink(pty.RutaEsclava(), puerto);
    pp.rig.PuertosDesde({(pp.dir / "dev").string(), (pp.dir / "sys").string()});
    ASSERT_EQ(pp.Arrancar(), 0);
    pp.Avanzar(500);
  }
  MainWindow& w() { return pp.programa->ventana(); }
  bool Visible(ControlPrincipal c) { return !w().Control(c)->isHidden(); }
  // A click's layout requests travel from a frame up to its window, one
  // pass of the event loop a level.
  void Asentar() {
    for (int i = 0; i < 4; ++i) pp.Avanzar(50);
  }
  VentanaRigQt& AbrirRig() {
    w().Menu("mnuRig")->trigger();
    return pp.rig.ventana_rig();
  }

  PseudoTerminal pty;
  std::string puerto;
  prueba::ProgramaCompleto pp{"zirko-nuevo"};
};

TEST_F(FreshInstall, TheRigWindowShowsOnlyWhatTheMethodUses) {
  VentanaRigQt& v = AbrirRig();
  ASSERT_TRUE(v.isVisible());
  ASSERT_TRUE(v.Metodo(MetodoPTT::LineasSinCAT)->isChecked()) << "a fresh install keys by COM";
  // No CAT link under COM, VOX and SDR: no status bar.
  EXPECT_FALSE(v.Estado()->isVisibleTo(&v));
  v.Metodo(MetodoPTT::VOX)->click();
  Asentar();
  EXPECT_FALSE(v.Estado()->isVisibleTo(&v));
  const int alto_vox = v.height();
  v.Metodo(MetodoPTT::SDR)->click();
  Asentar();
  EXPECT_FALSE(v.Estado()->isVisibleTo(&v));
  EXPECT_GT(v.height(), alto_vox + 100) << "the SDR controls";
  EXPECT_FALSE(Visible(ControlPrincipal::vsbPotencia)) << "the SDR type choice hides the power bar";

  // VOX again: the window as it was, and the power bar back.
  v.Metodo(MetodoPTT::VOX)->click();
  Asentar();
  EXPECT_EQ(v.height(), alto_vox);
  for (ControlPrincipal c : {ControlPrincipal::vsbPotencia, ControlPrincipal::lblPotencia, ControlPrincipal::lblPWR})
    EXPECT_TRUE(Visible(c)) << static_cast<int>(c);

  // CAT and a model: the status shows the scan, which finds no rig on the
  // one port; nothing holds it, so the hint says that a program may.
  v.Metodo(MetodoPTT::CAT)->click();
  v.cmdReScan_Click();
  const MotorCAT& motor = static_cast<RigCAT&>(pp.rig.rig()).Motor();
  for (int i = 0; i < 200 && !motor.BusquedaAgotada(); ++i) pp.Avanzar(100);
  ASSERT_TRUE(motor.BusquedaAgotada());
  EXPECT_TRUE(v.Estado()->isVisibleTo(&v));
  EXPECT_EQ(v.Estado()->text(), "RIG NOT FOUND");
  EXPECT_TRUE(v.AvisoHRD()->isVisibleTo(&v));
  EXPECT_NE(v.AvisoHRD()->text().indexOf("may hold the port"), -1) << v.AvisoHRD()->text().toStdString();
  EXPECT_FALSE(v.CerrarDuenos()->isVisibleTo(&v));
  EXPECT_FALSE(v.Duenos()->isVisibleTo(&v));
}

TEST_F(FreshInstall, TheAlarmFileAndTheRemoteSwitchPortTakeTheLinuxForms) {
  // The alarm window: the sound file chosen, no path until one is.
  w().Menu("mnuAlarma")->trigger();
  frmAlarma& alarma = pp.programa->alarmas().ventana();
  ASSERT_TRUE(alarma.isVisible());
  alarma.optArchivoSonido->click();
  EXPECT_EQ(alarma.Texto(ControlAlarma::txtArchivoSonido), "");

  // The remote switch offers the rig window's serial ports; none is chosen.
  w().Menu("mnuRemote")->trigger();
  frmRemoto& remoto = pp.programa->configuracion_remota().ventana();
  ASSERT_TRUE(remoto.isVisible());
  ASSERT_EQ(remoto.cboCOM->count(), 1);
  EXPECT_EQ(remoto.cboCOM->itemText(0).toStdString(), puerto);
  EXPECT_EQ(remoto.cboCOM->currentIndex(), -1);

  pp.Cerrar([this] { pp.rig.Desconectar(); });
  const std::string ini = prueba::LeerBytes(pp.p.archivo_ini);
  const size_t com = ini.find("\nRemoteCOM=");
  ASSERT_NE(com, std::string::npos) << ini;
  EXPECT_TRUE(ini[com + 11] == '\r' || ini[com + 11] == '\n') << "no port chosen: " << ini.substr(com + 1, 20);
  EXPECT_EQ(ini.find("COM1"), std::string::npos);
}

}  // namespace
}  // namespace zirko::fresh_install_test
