// The rig setup window offscreen over the CAT engine on a pseudo-terminal
// with an in-process fake rig: a saved CAT rig connects 200 ms after the
// load, a model chosen under CAT starts a scan, a profile reload keeps each
// list entry once, an antenna chosen in the dial's band queues its command,
// the port lists and line options follow the keying choices, and closing
// only hides. With ZIRKO_CAPTURAS set to a folder the window is saved there.
#include "rig/qt/rig_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "rig/command_slots.h"
#include "rig/pty_port.h"
#include "tests/rig/support/cat_fake_rigs.h"

namespace zirko {
namespace {

using prueba_cat::RigTextoFalso;

constexpr int kModelo = 87;  // a text-command rig with antenna commands

struct EventosNulos : EventosRig {
  void FrecuenciaLeida(const FrecuenciaRig&) override {}
  void EnlaceCambiado(const CambioEnlace&) override {}
  void SWRAlto(const AvisoSWR&) override {}
  void ManipulacionRechazada(const RechazoPTT&) override {}
};

// The application exists before the fixture's window.
struct Aplicacion {
  Aplicacion() {
    static int argc = 1;
    static char nombre[] = "rig_window_tests";
    static char* argv[] = {nombre, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }
};

class VentanaRig : public ::testing::Test, private Aplicacion {
 protected:
  VentanaRig() {
    v.listar_puertos = [this] { return puertos; };
    a.ptt = MetodoPTT::CAT;
    a.modelo = Emisoras()[kModelo].Nombre;
    a.marca = std::string(Emisoras().Marca(*Emisoras().MarcaDeModelo(kModelo)));
    a.puerto = pty.RutaEsclava();
    a.velocidad = 1;
    a.variante = 1;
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

  PseudoTerminal pty;
  PuertoPseudoTerminal cat;
  FakeClock reloj;
  EventosNulos eventos;
  RigTextoFalso radio;
  RigCAT rig{reloj, cat, Emisoras(), eventos};
  VentanaRigQt v{rig};
  std::vector<std::string> puertos{pty.RutaEsclava()};
  size_t escrito = 0;
  AjustesRig a;
};

TEST_F(VentanaRig, SavedCatRigConnects200msAfterTheLoadAndClosingOnlyHides) {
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

TEST_F(VentanaRig, AModelChosenUnderCatStartsAScanElsewhereOnlyTheCaption) {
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

TEST_F(VentanaRig, AProfileReloadKeepsEachListEntryOnce) {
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

TEST_F(VentanaRig, AnAntennaChosenInTheDialsBandQueuesItsCommand) {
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
TEST_F(VentanaRig, PortListsAndLineOptionsFollowTheKeyingChoices) {
  puertos = {"/dev/ttyS1", "/dev/ttyS3", "/dev/ttyS12"};
  v.puerto_disponible = [](const std::string& p) { return p != "/dev/ttyS3"; };
  a.ptt = MetodoPTT::LineasSinCAT;
  a.puerto = "1";
  a.puerto_ptt = "/dev/ttyS12";
  a.puerto_cw = "/dev/ttyS5";
  a.manipulador_cw = true;
  a.lineas_ptt = 1;
  a.lineas_cw = 1;
  v.AplicarAjustes(a);
  ASSERT_EQ(v.PuertosPTT()->count(), 2);
  EXPECT_EQ(v.PuertosPTT()->itemText(1), "/dev/ttyS12");
  EXPECT_EQ(v.PuertosPTT()->currentText(), "/dev/ttyS12");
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

TEST_F(VentanaRig, Picture) {
  QByteArray carpeta = qgetenv("ZIRKO_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZIRKO_CAPTURAS not set";
  v.AplicarAjustes(a);
  Avanzar(2000);
  v.show();
  QApplication::processEvents();
  EXPECT_TRUE(v.grab().save(QString::fromUtf8(carpeta) + "/frmRig.png"));
}

}  // namespace
}  // namespace zirko
