// The rig setup window offscreen over the CAT engine on a pseudo-terminal
// with an in-process fake rig: a saved CAT rig connects 200 ms after the
// load, a model chosen under CAT starts a scan, a profile reload keeps each
// list entry once, an antenna chosen in the dial's band queues its command,
// the port lists and line options follow the keying choices, and closing
// only hides.
#include "rig/qt/rig_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "rig/command_slots.h"
#include "rig/serial/pty_port.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/rig/support/fakes.h"
#include "tests/rig/support/port_holder.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

using prueba_cat::RigTextoFalso;

constexpr int kModelo = 87;  // a text-command rig with antenna commands

class RigWindow : public ::testing::Test {
 protected:
  RigWindow() {
    std::filesystem::create_directories(raiz / "dev");
    v.raiz_puertos = {(raiz / "dev").string(), (raiz / "sys").string()};
    a.ptt = MetodoPTT::CAT;
    a.modelo = Emisoras()[kModelo].Nombre;
    a.marca = std::string(Emisoras().Marca(*Emisoras().MarcaDeModelo(kModelo)));
    a.puerto = pty.RutaEsclava();
    a.velocidad = 1;
    a.variante = 1;
    placa.al_cambiar_estado = [this](bool en_linea, const std::string& d) { panel.MostrarEstado(en_linea, d); };
    placa.al_cargar_correcciones = [this](int32_t f) { panel.CargarCorreccionesBanda(f); };
    panel.dial = [] { return 14'070'000; };
  }
  // Virtual time: the fake rig answers what reached the pseudo-terminal.
  void Avanzar(int ms) {
    for (int i = 0; i < ms; ++i) {
      reloj.Avanzar(1);
      const Bytes recibido = pty.Leer(0);
      escrito += recibido.size();
      if (!recibido.empty()) pty.Escribir(radio.Procesar(recibido));
      cat.Sondear(0);
    }
  }
  int Elementos(QComboBox* c) const { return c->count(); }
  // Serial ports with a UART behind them in the made-up /dev.
  void PuertosDelSistema(std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
      std::ofstream(raiz / "dev" / n) << "";
      std::filesystem::create_directories(raiz / "sys" / n / "device");
      std::ofstream(raiz / "sys" / n / "type") << "4\n";
    }
  }
  std::string Dev(const char* n) const { return (raiz / "dev" / n).string(); }

  PseudoTerminal pty;
  PuertoPseudoTerminal cat;
  RelojFalso reloj;
  prueba::EventosRigGrabados eventos;
  RigTextoFalso radio;
  RigCAT rig{reloj, cat, Emisoras(), eventos};
  // The SDR controls on a board whose requests run when the test says.
  prueba::PlacaUSBFalsa transporte;
  prueba::ControlUSBFalso usb{transporte};
  CorreccionesIQ iq;
  PlacaSDR placa{usb, reloj,
                 EntornoSDR{[] { return 14'070'000; }, [] { return 0; }, [] { return std::string(); },
                            [] { return false; }}};
  PanelSDR panel{placa, iq};
  VentanaRigQt v{rig, panel};
  prueba::CarpetaTemporal raiz{"zirko-rig-window"};
  size_t escrito = 0;
  AjustesRig a;
};

TEST_F(RigWindow, SavedCatRigConnects200msAfterTheLoadAndClosingOnlyHides) {
  v.AplicarAjustes(a);
  EXPECT_TRUE(v.Metodo(MetodoPTT::CAT)->isChecked());
  EXPECT_EQ(v.BotonReScan()->text(), "Connect");
  Avanzar(190);
  EXPECT_EQ(escrito, 0u) << "nothing reaches the port before 200 ms";
  EXPECT_EQ(rig.EstadoCAT(), EstadoEnlace::NoUsado);
  Avanzar(300);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  EXPECT_EQ(v.Estado()->text(), "ON LINE");
  EXPECT_EQ(v.BotonReScan()->text(), "Re-Scan");
  EXPECT_EQ(v.width(), VentanaRigQt::kAnchoAntenas);  // the model has antenna commands
  v.show();
  v.close();
  EXPECT_FALSE(v.isVisible());
  Avanzar(2000);
  EXPECT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);  // the link and its polls go on
}

TEST_F(RigWindow, AModelChosenUnderCatStartsAScanElsewhereOnlyTheCaption) {
  v.AplicarAjustes(a);
  Avanzar(400);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  const int marca = v.Marcas()->currentIndex();
  v.Modelos(marca)->setCurrentIndex(0);
  v.cboEmisoras_Click(marca);
  EXPECT_EQ(rig.EstadoCAT(), EstadoEnlace::Buscando);
  EXPECT_EQ(v.Estado()->text(), "SCANNING......");

  v.optVOX_Click();
  EXPECT_EQ(rig.EstadoCAT(), EstadoEnlace::NoUsado);
  EXPECT_EQ(rig.Capacidades().modelo, 0);
  v.BotonReScan()->setText("Connect");
  v.Modelos(marca)->setCurrentIndex(1);
  v.cboEmisoras_Click(marca);
  EXPECT_EQ(v.BotonReScan()->text(), "Re-Scan");
  EXPECT_EQ(rig.EstadoCAT(), EstadoEnlace::NoUsado);
}

TEST_F(RigWindow, AProfileReloadKeepsEachListEntryOnce) {
  v.AplicarAjustes(a);
  std::vector<int> antes{Elementos(v.TiposSDR()), Elementos(v.Marcas()), Elementos(v.PuertosPTT())};
  for (int m = 0; m < 7; ++m) antes.push_back(Elementos(v.Modelos(m)));
  EXPECT_EQ(antes[0], 7);
  EXPECT_EQ(antes[1], 7);
  Avanzar(400);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  a.ptt = MetodoPTT::LineasSinCAT;
  v.AplicarAjustes(a);
  std::vector<int> despues{Elementos(v.TiposSDR()), Elementos(v.Marcas()), Elementos(v.PuertosPTT())};
  for (int m = 0; m < 7; ++m) despues.push_back(Elementos(v.Modelos(m)));
  EXPECT_EQ(antes, despues);
  EXPECT_TRUE(v.Metodo(MetodoPTT::LineasSinCAT)->isChecked());
  EXPECT_EQ(rig.EstadoCAT(), EstadoEnlace::NoUsado);
}

TEST_F(RigWindow, AnAntennaChosenInTheDialsBandQueuesItsCommand) {
  v.AplicarAjustes(a);
  Avanzar(2000);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  rig.DialCambiado(7'050'000);  // the dial hook
  ASSERT_TRUE(rig.Motor().Ranura(kRanuraAntena).empty());
  v.Antena(8, 2)->click();  // 20m while the dial is on 40 m: nothing yet
  EXPECT_TRUE(rig.Motor().Ranura(kRanuraAntena).empty());
  v.Antena(6, 2)->click();  // 40m
  EXPECT_FALSE(rig.Motor().Ranura(kRanuraAntena).empty());
  AjustesRig leido;
  v.TomarAjustes(leido);
  EXPECT_EQ(leido.antena[5], 2);
  EXPECT_EQ(leido.antena[7], 2);
}

// Ports available at load fill both lists; the saved port is selected, a
// port that is gone is not; the line check shows on the options.
TEST_F(RigWindow, PortListsAndLineOptionsFollowTheKeyingChoices) {
  PuertosDelSistema({"ttyS1", "ttyS3", "ttyS12"});
  v.puerto_disponible = [this](const std::string& p) { return p != Dev("ttyS3"); };
  a.ptt = MetodoPTT::LineasSinCAT;
  a.puerto = "1";
  a.puerto_ptt = Dev("ttyS12");
  a.puerto_cw = "/dev/ttyS5";
  a.manipulador_cw = true;
  a.lineas_ptt = 1;
  a.lineas_cw = 1;
  v.AplicarAjustes(a);
  ASSERT_EQ(v.PuertosPTT()->count(), 2);
  EXPECT_EQ(v.PuertosPTT()->itemText(1).toStdString(), Dev("ttyS12"));
  EXPECT_EQ(v.PuertosPTT()->currentText().toStdString(), Dev("ttyS12"));
  EXPECT_EQ(v.PuertosCW()->currentIndex(), -1);
  EXPECT_EQ(rig.Manipulacion().Elecciones().puerto_cw, "/dev/ttyS5");
  // CW on the PTT port: its RTS choices are blocked, DTR taken.
  v.PuertosCW()->setCurrentIndex(1);
  v.cboCOMCW_Click();
  EXPECT_FALSE(v.LineaCW(1)->isEnabled());
  EXPECT_FALSE(v.LineaCW(3)->isEnabled());
  EXPECT_TRUE(v.LineaCW(2)->isChecked());
  // Switching CW keying off closes its port and hides its controls.
  v.CW()->setChecked(false);
  v.chkON_Click();
  EXPECT_FALSE(v.PuertosCW()->isVisibleTo(&v));
  EXPECT_FALSE(rig.Manipulacion().Elecciones().cw);
}

// The SDR controls sit in fraSDR with the one type list; a type choice sets
// the CW keyer option and the up-converter's PTT port here, and hands the
// rest to the other windows.
TEST_F(RigWindow, SdrTypeChoiceSetsTheCwKeyerAndThePttPort) {
  PuertosDelSistema({"ttyS1", "ttyS3", "ttyS12"});
  v.puerto_disponible = [this](const std::string& p) { return p != Dev("ttyS3"); };
  std::vector<ControlesTipoSDR> fuera;
  v.al_elegir_tipo_sdr = [&](const ControlesTipoSDR& c) { fuera.push_back(c); };
  a.ptt = MetodoPTT::SDR;
  a.tipo_sdr = "SoftRock RX";
  a.manipulador_cw = true;
  a.puerto = "1";
  a.puerto_ptt = Dev("ttyS12");
  v.AplicarAjustes(a);
  EXPECT_EQ(v.SeccionSDR()->findChild<QWidget*>("PanelSDR"), &panel);
  EXPECT_EQ(v.TiposSDR(), panel.Tipos());
  EXPECT_EQ(v.TiposSDR()->currentText(), "SoftRock RX");
  EXPECT_TRUE(v.SeccionSDR()->isVisibleTo(&v));
  EXPECT_TRUE(v.CW()->isChecked());

  auto elegir = [&](int indice) {
    v.TiposSDR()->setCurrentIndex(indice);
    v.cboTipoSDR_Click();
  };
  elegir(1);  // SoftRock TX/RX: no CW keying by the lines, no attenuator
  ASSERT_FALSE(fuera.empty());
  EXPECT_FALSE(fuera.back().att10_visible);
  EXPECT_EQ(rig.Manipulacion().Elecciones().tipo_sdr, 2);
  EXPECT_FALSE(v.CW()->isChecked());
  EXPECT_FALSE(v.CW()->isEnabled());
  EXPECT_FALSE(rig.Manipulacion().Elecciones().cw);
  EXPECT_FALSE(v.PuertosPTT()->isVisibleTo(&v));
  elegir(0);  // SoftRock RX: the option free again, still unticked
  EXPECT_TRUE(v.CW()->isEnabled());
  EXPECT_FALSE(v.CW()->isChecked());
  EXPECT_TRUE(fuera.back().att10_visible);
  elegir(6);  // the LF up-converter: only the ports found, the saved one chosen
  EXPECT_TRUE(v.PuertosPTT()->isVisibleTo(&v));
  EXPECT_EQ(v.PuertosPTT()->count(), 2);
  EXPECT_EQ(v.PuertosPTT()->currentText().toStdString(), Dev("ttyS12"));
  EXPECT_EQ(rig.Manipulacion().Elecciones().elegido_ptt, Dev("ttyS12"));
  EXPECT_EQ(rig.Manipulacion().Elecciones().tipo_sdr, kSDRConversorLF);

  // VOX leaves a disabled option as it is; COM frees it; both hide fraSDR.
  elegir(1);
  v.optVOX_Click();
  EXPECT_FALSE(v.CW()->isEnabled());
  EXPECT_FALSE(v.SeccionSDR()->isVisibleTo(&v));
  EXPECT_EQ(panel.bSDRTXActivo(), 0);
  v.optNOCAT_Click();
  EXPECT_TRUE(v.CW()->isEnabled());
}

// The VFO compensation: shown with the imported calibration once the rig is
// on line, the box choosing the calibration or the slider; a click while the
// link is down changes nothing but the setting.
TEST_F(RigWindow, VfoCompensationFollowsItsOptionOnceTheRigIsOnLine) {
  a.opcion_calibracion = false;
  a.offset_cat = 2;
  a.ppm_calibracion = 3.5f;
  a.modelo_calibracion = static_cast<float>(kModelo);
  v.AplicarAjustes(a);
  EXPECT_FALSE(v.CompensacionQEL()->isVisibleTo(&v));
  v.CompensacionQEL()->click();
  EXPECT_FALSE(v.MarcoOffsetCAT()->isVisibleTo(&v));
  EXPECT_FLOAT_EQ(rig.Motor().Compensacion(), 0.0f);
  v.CompensacionQEL()->click();
  rig.DialCambiado(14'076'000);
  Avanzar(2000);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  EXPECT_TRUE(v.CompensacionQEL()->isVisibleTo(&v));
  EXPECT_EQ(v.CompensacionQEL()->text(), "QEL VFO Compensation (+3.5 ppm)");
  EXPECT_TRUE(v.MarcoOffsetCAT()->isVisibleTo(&v));
  EXPECT_FLOAT_EQ(rig.Motor().Compensacion(), 2.0f);

  // Ticked: this model's calibration, sent with the dial at once.
  radio.recibidos.clear();
  v.CompensacionQEL()->click();
  EXPECT_FALSE(v.MarcoOffsetCAT()->isVisibleTo(&v));
  EXPECT_FLOAT_EQ(rig.Motor().Compensacion(), 3.5f);
  Avanzar(1000);
  EXPECT_NE(std::find(radio.recibidos.begin(), radio.recibidos.end(), "FA00014076050;"), radio.recibidos.end());
  // Unticked: the slider, whose moves are in force at once.
  v.CompensacionQEL()->click();
  EXPECT_FLOAT_EQ(rig.Motor().Compensacion(), 2.0f);
  v.OffsetCAT()->setValue(-5);
  EXPECT_FLOAT_EQ(rig.Motor().Compensacion(), -5.0f);
  AjustesRig leido;
  v.TomarAjustes(leido);
  EXPECT_FALSE(leido.opcion_calibracion);
  EXPECT_EQ(leido.offset_cat, -5);
  v.optVOX_Click();
  EXPECT_FALSE(v.CompensacionQEL()->isVisibleTo(&v));
  EXPECT_FALSE(v.MarcoOffsetCAT()->isVisibleTo(&v));
}

// A rig that answers nowhere: the saved candidate's failure shows only the
// button; the full scan that finds nothing names the program that holds a
// port, under "Close what holds the port:", and says that one may hold it
// only when none was found.
TEST_F(RigWindow, AScanThatFindsNoRigNamesWhatHoldsThePort) {
  radio.mudo = true;
  // The typed port is held by another program: skipped, and named after.
  PseudoTerminal otro;
  prueba::Poseedor rigctld(otro.RutaEsclava());
  a.puerto_cat = otro.RutaEsclava();
  v.AplicarAjustes(a);
  Avanzar(3000);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Perdido);
  EXPECT_FALSE(v.AvisoHRD()->isVisibleTo(&v));
  v.cmdReScan_Click();  // "Connect": the saved candidate, then the full scan
  for (int i = 0; i < 120 && !rig.Motor().BusquedaAgotada(); ++i) Avanzar(500);
  ASSERT_TRUE(rig.Motor().BusquedaAgotada());
  EXPECT_FALSE(v.AvisoHRD()->isVisibleTo(&v));
  EXPECT_TRUE(v.CerrarDuenos()->isVisibleTo(&v));
  EXPECT_EQ(v.CerrarDuenos()->text(), "Close what holds the port:");
  EXPECT_TRUE(v.Duenos()->isVisibleTo(&v));
  EXPECT_EQ(v.Duenos()->text().toStdString(), otro.RutaEsclava() + ": sleep (" + std::to_string(rigctld.pid) + ")");
  EXPECT_TRUE(v.BotonReScan()->isVisibleTo(&v));
  v.cmdReScan_Click();
  EXPECT_FALSE(v.CerrarDuenos()->isVisibleTo(&v));
  EXPECT_FALSE(v.Duenos()->isVisibleTo(&v));

  // Nothing holds a port now: the scan that finds nothing says a program may.
  rigctld.Parar();
  for (int i = 0; i < 120 && !rig.Motor().BusquedaAgotada(); ++i) Avanzar(500);
  ASSERT_TRUE(rig.Motor().BusquedaAgotada());
  EXPECT_TRUE(v.AvisoHRD()->isVisibleTo(&v));
  EXPECT_NE(v.AvisoHRD()->text().indexOf("may hold the port"), -1);
  EXPECT_FALSE(v.CerrarDuenos()->isVisibleTo(&v));
  EXPECT_FALSE(v.Duenos()->isVisibleTo(&v));
}

// Nothing detected yet and the rig on a port the system does not list: the
// path typed in the CAT port box is scanned first, and the settings keep it
// with the port found; a scan that finds nothing keeps nothing as detected.
TEST_F(RigWindow, ATypedPortIsScannedFirstAndKept) {
  PuertosDelSistema({"ttyS1"});
  a.puerto = "";
  v.AplicarAjustes(a);
  ASSERT_EQ(v.PuertoCAT()->count(), 1);
  EXPECT_EQ(v.PuertoCAT()->itemText(0).toStdString(), Dev("ttyS1"));
  radio.mudo = true;
  v.cmdReScan_Click();  // the scan, no rig anywhere
  for (int i = 0; i < 120 && !v.AvisoHRD()->isVisibleTo(&v); ++i) Avanzar(500);
  ASSERT_TRUE(v.AvisoHRD()->isVisibleTo(&v));
  AjustesRig guardado;
  v.TomarAjustes(guardado);
  EXPECT_EQ(guardado.puerto, "");

  radio.mudo = false;
  radio.recibidos.clear();
  v.PuertoCAT()->setEditText(QString::fromStdString(pty.RutaEsclava()));
  emit v.PuertoCAT()->lineEdit()->editingFinished();
  Avanzar(1000);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  ASSERT_FALSE(radio.recibidos.empty());
  EXPECT_EQ(rig.Motor().PuertoCAT(), pty.RutaEsclava());
  ASSERT_EQ(v.PuertoCAT()->count(), 2);
  EXPECT_EQ(v.PuertoCAT()->itemText(0).toStdString(), pty.RutaEsclava());
  v.TomarAjustes(guardado);
  EXPECT_EQ(guardado.puerto_cat, pty.RutaEsclava());
  EXPECT_EQ(guardado.puerto, pty.RutaEsclava());
}

}  // namespace
}  // namespace zirko
