// The whole station keys through rig control: the TX button raises the PTT
// port's line, the CW identification works the CW port's key line block by
// block, STOP drops both and the end of the transmission closes the ports;
// the tune tone keys and releases the same way. On a fresh install with the
// program's own rig control, a TS-2000 emulator on a pseudo-terminal reached
// by a typed path is found from the rig window and keyed by the PTT choice
// made there; its port vanishing while keyed ends the link and the
// transmission at once, with the operator told why and the process idle, and
// its return brings the rig back, every time, also when it vanishes again
// while the program reconnects.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "modem/qt/audio_memory.h"
#include "rig/serial/pty_port.h"
#include "rig/qt/rig_window.h"
#include "rig/rig_cat.h"
#include "station/qt/program.h"
#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"
#include "tools/zirko-modem/synth.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/rig/support/fake_port.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/rig/support/fakes.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/station/gui/pty_rig_program.h"
#include "tests/support/program_builder.h"

namespace zirko::rig_keying_test {
namespace {

class KeyingInTheProgram : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  KeyingInTheProgram() : ProgramaPrueba("zirko-keying") {}
  void SetUp() override {
    datos.indicativo = "EA4ABC";
    datos.cw_id = true;
    salida.guardar = false;
    Manipulador& m = rig.Manipulacion();
    m.SetPuertos(&ptt, &cw);
    m.SetCajas(&cajas);
    rig.ElegirMetodo(MetodoPTT::LineasSinCAT);
    EleccionesManipulacion& e = m.Elecciones();
    e.elegido_ptt = e.puerto_ptt = "/dev/ttyPTT";
    e.ptt.elegida = 1;
    e.cw = true;
    e.elegido_cw = e.puerto_cw = "/dev/ttyCW";
    e.cw_lineas.elegida = 2;
    SubmodoCorto("50701.8", false);
    p.salida = &salida;
    p.datos = &datos;
    p.rig = &rig;
    ASSERT_EQ(Arrancar(), 0);
    Avanzar(1500);
  }
  void TearDown() override { Cerrar(); }
  QPushButton* Boton() { return static_cast<QPushButton*>(programa->ventana().Control(ControlPrincipal::cmdTX_RX)); }
  int Pulsaciones() const {
    int n = 0;
    for (const auto& c : cw.lineas.cambios) n += c.linea == "DTR" && c.activo;
    return n;
  }

  DatosOperador datos;
  prueba::PuertoGrabado cat, ptt, cw;
  prueba::EventosRigGrabados eventos;
  RigCAT rig{reloj, cat, Emisoras(), eventos};
};

TEST_F(KeyingInTheProgram, TxButtonCwIdentificationAndStopKeyAndReleaseTheLines) {
  Boton()->click();
  Avanzar(50);
  ASSERT_TRUE(programa->estacion().modem().Transmitiendo());
  EXPECT_TRUE(ptt.Abierto());
  EXPECT_TRUE(ptt.lineas.rts);
  Avanzar(4000);  // the CW identification
  EXPECT_GE(Pulsaciones(), 3);
  EXPECT_TRUE(rig.PTTActivo());
  EXPECT_TRUE(ptt.lineas.rts) << "key-ups never release the transmitter";
  cajas.respuestas = {Respuesta::Si};
  Boton()->click();  // STOP
  for (int i = 0; i < 10 && programa->estacion().modem().Transmitiendo(); ++i) Avanzar(1000);
  ASSERT_FALSE(programa->estacion().modem().Transmitiendo());
  EXPECT_FALSE(rig.PTTActivo());
  EXPECT_FALSE(ptt.lineas.rts);
  EXPECT_FALSE(cw.lineas.dtr);
  EXPECT_FALSE(ptt.Abierto());
  EXPECT_FALSE(cw.Abierto());
}

TEST_F(KeyingInTheProgram, TuneToneKeysAndReleases) {
  programa->estacion().operacion().imgTuneOFF_Click();
  Avanzar(500);
  ASSERT_TRUE(programa->estacion().modem().Transmitiendo());
  EXPECT_TRUE(ptt.lineas.rts);
  programa->estacion().operacion().imgTuneON_Click();
  for (int i = 0; i < 10 && programa->estacion().modem().Transmitiendo(); ++i) Avanzar(1000);
  ASSERT_FALSE(programa->estacion().modem().Transmitiendo());
  EXPECT_FALSE(rig.PTTActivo());
  EXPECT_FALSE(ptt.lineas.rts);
  EXPECT_FALSE(cw.lineas.dtr);
}

// A fresh install: no settings file, the program's own rig control, no
// serial port in the system's lists, and a TS-2000 emulator on a
// pseudo-terminal behind the path <dir>/rig (what a virtual serial port or a
// rig bridge gives).
class RigOnATypedPort : public ::testing::Test, protected prueba::ProgramaConRigPty {
 protected:
  RigOnATypedPort() : ProgramaConRigPty("zirko-rig-pty") {}
  void SetUp() override {
    p.entrada = &sintetica;
    ini = ArchivoAjustes("config/Zirko/Zirko.ini");
    std::ofstream(dir / "cty.dat") << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
                                  "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n";
    std::filesystem::create_directories(dir / "dev");
    ruta = (dir / "rig").string();
    Enchufar();
    datos.indicativo = "EA4ABC";
    salida.guardar = false;
    p.datos = &datos;
    p.salida = &salida;
    rig = std::make_unique<RigDelPrograma>(reloj, std::make_unique<prueba::PlacaUSBFalsa>());
    rig->PuertosDesde({(dir / "dev").string(), (dir / "sys").string()});
    p.rig = &rig->rig();
    ASSERT_EQ(Arrancar([this](Programa& programa) { ConectarRig(*rig, programa, &cajas); }), 0);
    Avanzar(500);
  }
  void TearDown() override {
    Cerrar([this] { rig->Desconectar(); });
    rig.reset();
  }
  // The emulator's pseudo-terminal plugged in behind the typed path.
  void Enchufar() { ProgramaConRigPty::Enchufar(ruta); }
  void Desenchufar() { ProgramaConRigPty::Desenchufar(ruta); }
  QPushButton* Boton() { return static_cast<QPushButton*>(programa->ventana().Control(ControlPrincipal::cmdTX_RX)); }
  VentanaRigQt* VentanaRig() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmRig") return static_cast<VentanaRigQt*>(w);
    return nullptr;
  }
  static void Elegir(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  bool Transmitiendo() { return programa->estacion().modem().Transmitiendo(); }
  bool Visible(ControlPrincipal c) { return !programa->ventana().Control(c)->isHidden(); }
  // The rig window from the Rig menu: CAT, Kenwood TS-2000 on the typed
  // path, on line, PTT "Via CAT".
  VentanaRigQt* EnLineaPorLaRuta() {
    programa->ventana().Menu("mnuRig")->trigger();
    VentanaRigQt* v = VentanaRig();
    if (!v) return nullptr;
    v->Metodo(MetodoPTT::CAT)->click();
    Elegir(v->Marcas(), "Kenwood");
    Elegir(v->Modelos(v->Marcas()->currentIndex()), "TS-2000");
    if (!AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Perdido; }, 5000)) return nullptr;
    v->PuertoCAT()->lineEdit()->setText(QString::fromStdString(ruta));
    emit v->PuertoCAT()->lineEdit()->editingFinished();
    if (!AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Activo; }, 10'000)) return nullptr;
    v->ViaCAT()->click();
    return v;
  }
  static double CPU() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  }
  // A key's value in the settings file ("<none>" when absent).
  std::string Valor(const std::string& clave) const {
    std::ifstream f(ini);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string texto = ss.str();
    size_t i = texto.find("\n" + clave + "=");
    if (i == std::string::npos) return "<none>";
    i += clave.size() + 2;
    return texto.substr(i, texto.find_first_of("\r\n", i) - i);
  }

  prueba::EntradaSintetica sintetica{[](BloqueEstereo&) { return false; }};
  DatosOperador datos;
  std::string ini, ruta;
  std::unique_ptr<RigDelPrograma> rig;
};

TEST_F(RigOnATypedPort, FoundByItsPathKeyedByTheChosenMethodLostAndBackWithTheProcessIdle) {
  // The rig window from the Rig menu: CAT, Kenwood TS-2000. No port is
  // listed, so the model's scan finds nothing.
  programa->ventana().Menu("mnuRig")->trigger();
  VentanaRigQt* v = VentanaRig();
  ASSERT_TRUE(v && v->isVisible());
  v->Metodo(MetodoPTT::CAT)->click();
  Elegir(v->Marcas(), "Kenwood");
  Elegir(v->Modelos(v->Marcas()->currentIndex()), "TS-2000");
  ASSERT_TRUE(AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Perdido; }, 5000));
  EXPECT_TRUE(radio.recibidos.empty());

  // The path typed in the CAT port box: scanned first, the rig found there.
  ASSERT_TRUE(v->PuertoCAT()->isVisible());
  v->PuertoCAT()->lineEdit()->setText(QString::fromStdString(ruta));
  emit v->PuertoCAT()->lineEdit()->editingFinished();
  ASSERT_TRUE(AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Activo; }, 5000));
  EXPECT_EQ(v->Estado()->text(), "ON LINE");

  // Fresh install: PTT "Via COM" with no PTT port. TX is refused with the
  // settings that mend it; nothing is keyed.
  ASSERT_TRUE(v->ViaCOM()->isChecked());
  Boton()->click();
  Avanzar(300);
  EXPECT_FALSE(rig->rig().PTTActivo());
  EXPECT_FALSE(radio.ptt);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Select a COM Port\n\nRig Setup: choose the PTT Port, or PTT Via CAT");
  ASSERT_FALSE(Transmitiendo());

  // "Via CAT": TX keys the rig by its command.
  v->ViaCAT()->click();
  Boton()->click();
  ASSERT_TRUE(AvanzarHasta([&] { return radio.ptt; }, 2000));
  EXPECT_TRUE(rig->rig().PTTActivo());
  EXPECT_TRUE(Transmitiendo());

  // The port vanishes while keyed: the link and the transmission end at
  // once, with the operator told, and the process stays idle while the path
  // is missing.
  cajas.cajas.clear();
  Desenchufar();
  const double cpu0 = CPU();
  QElapsedTimer reloj_real;
  reloj_real.start();
  while (reloj_real.elapsed() < 5000) {
    QTest::qWait(20);
    reloj.Avanzar(20);
  }
  const double cpu = CPU() - cpu0;
  EXPECT_LT(cpu, 0.5) << "CPU seconds over 5 s with the port gone";
  EXPECT_EQ(rig->rig().EstadoCAT(), EstadoEnlace::Perdido);
  EXPECT_FALSE(rig->rig().PTTActivo());
  EXPECT_FALSE(Transmitiendo());
  ASSERT_EQ(cajas.cajas.size(), 1u);  // within 5 s of fake time, a third of the watchdog's
  EXPECT_EQ(cajas.cajas[0].texto.rfind("CAT disconnected\n\n", 0), 0u);
  EXPECT_EQ(cajas.cajas[0].titulo, "CAT Error");

  // The port comes back: the rig is on line again, and not keyed.
  radio.recibidos.clear();
  Enchufar();
  ASSERT_TRUE(AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Activo; }, 5000));
  Avanzar(500);
  EXPECT_FALSE(radio.ptt);
  EXPECT_FALSE(rig->rig().PTTActivo());

  // The typed path is kept, and the rig found there.
  Cerrar([this] { rig->Desconectar(); });
  EXPECT_EQ(fin, 0);
  EXPECT_EQ(Valor("Puerto CAT"), ruta);
  EXPECT_EQ(Valor("Puerto Detectado"), ruta);
  EXPECT_EQ(Valor("Audio Input"), "2");
}

// A transmission keyed through CAT ends as its STOP ends it when the rig's
// port vanishes (banner, STOP button, countdown and sound), with "CAT
// disconnected" said; the port's return brings the rig back every time,
// also when it vanishes again while the program tries it.
TEST_F(RigOnATypedPort, ATransmissionEndsWithItsRigsPortAndTheRigIsBackEveryTime) {
  ASSERT_NE(EnLineaPorLaRuta(), nullptr);
  for (int vez = 1; vez <= 6; ++vez) {
    SCOPED_TRACE(testing::Message() << "time " << vez);
    cajas.cajas.clear();
    Boton()->click();
    ASSERT_TRUE(AvanzarHasta([&] { return radio.ptt && Transmitiendo(); }, 3000));
    ASSERT_EQ(Boton()->text(), "STOP");
    ASSERT_TRUE(Visible(ControlPrincipal::txtTransmitting));

    // The port vanishes; the sound card plays nothing meanwhile, so the
    // message cannot end by itself.
    Desenchufar();
    for (int i = 0; i < 200 && rig->rig().EstadoCAT() != EstadoEnlace::Perdido; ++i) {
      reloj.Avanzar(10);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(rig->rig().EstadoCAT(), EstadoEnlace::Perdido);
    EXPECT_FALSE(rig->rig().PTTActivo());
    ASSERT_EQ(cajas.cajas.size(), 1u);
    EXPECT_EQ(cajas.cajas[0].texto.rfind("CAT disconnected\n\n", 0), 0u);
    EXPECT_EQ(cajas.cajas[0].titulo, "CAT Error");
    EXPECT_FALSE(Boton()->isEnabled()) << "stopped as STOP stops it, the button disabled until the end";
    ASSERT_TRUE(AvanzarHasta([&] { return !Transmitiendo(); }, 10'000)) << "the transmission went on";
    EXPECT_EQ(Boton()->text(), "TX");
    EXPECT_TRUE(Boton()->isEnabled());
    EXPECT_FALSE(Visible(ControlPrincipal::txtTransmitting));
    EXPECT_FALSE(Visible(ControlPrincipal::lblCuentaAtras));
    EXPECT_FALSE(salida.Abierta());

    if (vez % 2 == 0) {
      // Back with the rig silent for a moment: gone again while the
      // program tries it.
      radio.mudo = true;
      Enchufar();
      ASSERT_TRUE(AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Buscando; }, 3000));
      Desenchufar();
      Avanzar(500);
      EXPECT_NE(rig->rig().EstadoCAT(), EstadoEnlace::Activo);
      radio.mudo = false;
    }
    Enchufar();
    ASSERT_TRUE(AvanzarHasta([&] { return rig->rig().EstadoCAT() == EstadoEnlace::Activo; }, 5000))
        << "the returned port was not opened";
    Avanzar(300);
    EXPECT_FALSE(radio.ptt);
  }
  EXPECT_EQ(fin, -1);
}

}  // namespace
}  // namespace zirko::rig_keying_test
