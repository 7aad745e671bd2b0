// The whole station offscreen on memory sound devices and a fake clock,
// operated from its window: F12 sends the own callsign block by block, a key
// aimed at another window does nothing, STOP ends the transmission at the
// next block and gives every control back, a dial change from the rig waits
// for the end, and the SWR protection cuts a message but not the tune tone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "modem/code.h"
#include "modem/qt/audio_memory.h"
#include "station/qt/program.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

using T = Temporizadores;

class RigSWRFalso : public NullRig {
 public:
  bool ProteccionSWR() const override { return true; }
};

bool Silencio(const BloqueEstereo& b) {
  for (int16_t v : b)
    if (v != 0) return false;
  return true;
}

// Left on 50.7 MHz with the short sub-mode (Zk05) and the waterfall on.
class OperationGui : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  OperationGui() : ProgramaPrueba("zirko-operate") {}
  void SetUp() override {
    datos.indicativo = "EA4ABC";
    salida.inmediato = false;  // one buffer played every 0.128 s, as a card does
    salida.guardar = false;
    salida.al_reproducir = [this](const BloqueEstereo& b) { oidos.push_back(Silencio(b) ? 0 : 1); };
    SubmodoCorto("50701.8", true);
    p.salida = &salida;
    p.datos = &datos;
    p.rig = &rig;
    ASSERT_EQ(Arrancar(), 0);
    Ventana().activateWindow();
    QApplication::setActiveWindow(&Ventana());
    QCoreApplication::processEvents();
    ASSERT_EQ(Modem().ModoActual.sNombreCorto, "Zk05");
    Avanzar(1500);  // reception runs
  }
  void TearDown() override { Cerrar(); }
  MainWindow& Ventana() { return programa->ventana(); }
  zirko::Modem& Modem() { return programa->estacion().modem(); }
  QPushButton* Boton() { return static_cast<QPushButton*>(Ventana().Control(ControlPrincipal::cmdTX_RX)); }
  // Blocks the transmitter has written: played or still queued.
  size_t Escritos() const { return oidos.size() + static_cast<size_t>(salida.BuffersPendientes()); }
  // A key held for 30 ms (the poll sees keys that are down).
  void Tecla(QWidget* destino, int tecla) {
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier);
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &abajo);
    Avanzar(32);
    QCoreApplication::sendEvent(destino, &arriba);
  }
  std::vector<uint8_t> oidos;  // 1 for every block played with the tone
  DatosOperador datos;
  RigSWRFalso rig;
};

TEST_F(OperationGui, F12AndEscActOnTheirKeyEventsWithoutAPollingTimer) {
  // Listening, no timer polls the keys or the transmit volume.
  EXPECT_FALSE(programa->estacion().timers()[T::tmrTeclas].Enabled());
  EXPECT_FALSE(programa->estacion().timers()[T::tmrVolumenSlider].Enabled());
  auto pulsar = [this](int tecla) {
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(Ventana().Control(ControlPrincipal::txtFrecuencia), &abajo);
    QCoreApplication::processEvents();  // the clock stands still
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(Ventana().Control(ControlPrincipal::txtFrecuencia), &arriba);
  };
  pulsar(Qt::Key_F12);
  EXPECT_EQ(Boton()->text(), "STOP");
  EXPECT_TRUE(programa->estacion().timers()[T::tmrVolumenSlider].Enabled());
  cajas.respuestas = {Respuesta::Si};
  pulsar(Qt::Key_Escape);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "The message will be cut. Are you sure?");
  cajas.cajas.clear();
  for (int i = 0; i < 10 && Modem().Transmitiendo(); ++i) Avanzar(1000);
  EXPECT_FALSE(Modem().Transmitiendo());
  Avanzar(400);
  EXPECT_FALSE(programa->estacion().timers()[T::tmrVolumenSlider].Enabled());
  EXPECT_TRUE(Ventana().Control(ControlPrincipal::txtVU)->isVisible());
}

TEST_F(OperationGui, F12SendsTheOwnCallsignBlockByBlock) {
  // A key aimed at another window is not ours.
  QWidget otra;
  otra.show();
  QApplication::setActiveWindow(&otra);
  Tecla(&otra, Qt::Key_F12);
  Avanzar(100);
  EXPECT_FALSE(Modem().Transmitiendo());
  EXPECT_EQ(Boton()->text(), "TX");
  QApplication::setActiveWindow(&Ventana());
  QCoreApplication::processEvents();

  ASSERT_TRUE(Ventana().isActiveWindow());
  Tecla(Ventana().Control(ControlPrincipal::txtFrecuencia), Qt::Key_F12);
  Avanzar(20);
  ASSERT_TRUE(Modem().Transmitiendo());
  EXPECT_EQ(Boton()->text(), "STOP");
  EXPECT_TRUE(Ventana().Control(ControlPrincipal::txtTransmitting)->isVisible());
  Avanzar(8000);
  EXPECT_TRUE(Ventana().Control(ControlPrincipal::ProgressBar)->isVisible());
  EXPECT_TRUE(Ventana().Control(ControlPrincipal::lblCuentaAtras)->isVisible());
  // The picture is taken while the key is down (the box red).
  for (int i = 0; i < 40 && programa->estacion().operacion().ColorIndicadorTX() != kColorRojo; ++i) Avanzar(128);
  for (int i = 0; i < 60 && Modem().Transmitiendo(); ++i) Avanzar(1000);
  ASSERT_FALSE(Modem().Transmitiendo());
  EXPECT_TRUE(cajas.cajas.empty());

  // Silence, 7 pilot blocks, each chip of EA4ABC for the symbol length, the tail.
  const Composicion c = ComponerCodigo("EA4ABC");
  ASSERT_TRUE(c.ok);
  std::vector<uint8_t> esperado{0};
  esperado.insert(esperado.end(), 7, 1);
  const TipoModo& m = Modem().ModoActual;
  for (int k = 1; k <= c.chips; ++k) esperado.insert(esperado.end(), m.iBloquesSimbolo, c.bChips[k]);
  esperado.insert(esperado.end(), static_cast<size_t>(m.bChipsCola * m.iBloquesSimbolo), 0);
  // The output reset at the end may drop part of the silent tail, nothing more.
  const size_t n = std::min(oidos.size(), esperado.size());
  EXPECT_EQ(std::vector<uint8_t>(oidos.begin(), oidos.begin() + static_cast<long>(n)),
            std::vector<uint8_t>(esperado.begin(), esperado.begin() + static_cast<long>(n)));
  EXPECT_EQ(std::count(esperado.begin() + static_cast<long>(n), esperado.end(), 1), 0);
  EXPECT_GT(n, esperado.size() - static_cast<size_t>(m.bChipsCola * m.iBloquesSimbolo));
  EXPECT_EQ(Boton()->text(), "TX");
  EXPECT_FALSE(Ventana().Control(ControlPrincipal::txtTransmitting)->isVisible());
}

TEST_F(OperationGui, StopEndsAtTheNextBlockAndGivesEveryControlBack) {
  for (bool por_esc : {false, true}) {
    SCOPED_TRACE(por_esc ? "Esc" : "button");
    Boton()->click();
    Avanzar(2000);
    for (const auto& c : cajas.cajas) ADD_FAILURE() << c.texto;
    ASSERT_TRUE(Modem().Transmitiendo());
    for (const char* m : {"mnuFrequenciesList(16)", "mnuListaUsuarios(1)", "mnuTV"})
      EXPECT_FALSE(Ventana().Menu(m)->isEnabled()) << m;
    EXPECT_FALSE(Ventana().Control(ControlPrincipal::imgOFFMode)->isEnabled());

    // A dial change reported by the rig: the sub-mode waits for the end.
    Ventana().EscribirDial("14065.0");
    Avanzar(500);
    EXPECT_EQ(Modem().ModoActual.sNombreCorto, "Zk05");

    const size_t antes = Escritos();
    if (por_esc) {
      cajas.respuestas = {Respuesta::Si};
      Tecla(Ventana().Control(ControlPrincipal::txtFrecuencia), Qt::Key_Escape);
      Avanzar(10);
      ASSERT_EQ(cajas.cajas.size(), 1u);
      EXPECT_EQ(cajas.cajas.back().texto, "The message will be cut. Are you sure?");
      cajas.cajas.clear();
    } else {
      Boton()->click();
      EXPECT_FALSE(Boton()->isEnabled());
    }
    Avanzar(20);
    EXPECT_LE(Escritos(), antes + 1);  // at most the block being prepared
    Avanzar(2000);                        // the end's 1.7 s wait
    EXPECT_FALSE(Modem().Transmitiendo());
    EXPECT_EQ(Boton()->text(), "TX");
    EXPECT_TRUE(Boton()->isEnabled());
    for (const char* m : {"mnuFrequenciesList(16)", "mnuListaUsuarios(1)"})
      EXPECT_TRUE(Ventana().Menu(m)->isEnabled()) << m;
    EXPECT_TRUE(Ventana().Control(ControlPrincipal::imgOFFMode)->isEnabled());
    Avanzar(500);
    EXPECT_EQ(Modem().ModoActual.sNombreCorto, "Zk2");  // 14.065 MHz, short member
    Ventana().EscribirDial("50701.8");
    Avanzar(500);
    ASSERT_EQ(Modem().ModoActual.sNombreCorto, "Zk05");
  }
}

TEST_F(OperationGui, SwrProtectionCutsAMessageButNotTheTuneTone) {
  Boton()->click();
  Avanzar(1000);
  programa->estacion().timers()[T::tmrSWR].Reiniciar(2000);
  Avanzar(2100);
  EXPECT_EQ(programa->modem().transmisor()->bMotivoParadaTX, kTXParadaSWR);
  Avanzar(2000);
  EXPECT_FALSE(Modem().Transmitiendo());

  programa->estacion().operacion().imgTuneOFF_Click();
  Avanzar(500);
  ASSERT_TRUE(Modem().Transmitiendo());
  EXPECT_EQ(static_cast<QLineEdit*>(Ventana().Control(ControlPrincipal::txtTransmitting))->text(), "TX Test Tone");
  programa->estacion().timers()[T::tmrSWR].Reiniciar(2000);
  Avanzar(2500);
  EXPECT_TRUE(Modem().Transmitiendo());
  programa->estacion().operacion().imgTuneON_Click();
  Avanzar(500);
  EXPECT_FALSE(Modem().Transmitiendo());
  EXPECT_FALSE(Ventana().interruptor(ControlPrincipal::fraTune).On());
}

}  // namespace
}  // namespace zirko

namespace zirko {
namespace {

TEST(OperationSettings, HelpPagesAndExemptCallsignAreReadFromTheSettingsFile) {
  prueba::AbridorURLGrabado url;
  prueba::ProgramaPrueba prog("zirko-operate-ini");
  std::ofstream(prog.ArchivoAjustes()) << "[Direcciones]\r\nGrupo=https://groups.example/zirko\r\n";
  prog.salida.inmediato = true;
  prog.salida.guardar = false;
  prog.p.salida = &prog.salida;
  prog.p.url = &url;
  RelojFalso& reloj = prog.reloj;
  {
    ASSERT_EQ(prog.Arrancar(), 0);
    Programa& programa = *prog.programa;
    programa.estacion().operacion().mnuHelpA_Click(2);
    programa.estacion().operacion().mnuHelpA_Click(4);  // no blog address stored
    EXPECT_EQ(url.abiertas, std::vector<std::string>{"https://groups.example/zirko"});

    // The sound-card window's OK is locked while the tune tone runs.
    Operacion& op = programa.estacion().operacion();
    ASSERT_NE(programa.datos_estacion(), nullptr);
    frmTarjetaSonido& tarjeta = programa.datos_estacion()->tarjeta();
    op.imgTuneOFF_Click();
    ASSERT_TRUE(programa.estacion().modem().Transmitiendo());
    EXPECT_FALSE(tarjeta.cmdOK->isEnabled());
    op.imgTuneON_Click();
    for (int i = 0; i < 100 && programa.estacion().modem().Transmitiendo(); ++i) reloj.Avanzar(10);
    EXPECT_TRUE(tarjeta.cmdOK->isEnabled());

    // 100 W on the power bar: the operator window offers the CAT power and,
    // when it is ticked, takes half of it like the QSO window.
    frmDatosEstacion& datos = programa.datos_estacion()->datos();
    datos.Marca(CasillaEstacion::chkCATpower)->setChecked(true);
    auto* barra = static_cast<QScrollBar*>(programa.ventana().Control(ControlPrincipal::vsbPotencia));
    barra->setRange(0, 100);
    barra->setValue(0);
    op.vsbPotencia_Scroll();
    EXPECT_EQ(static_cast<QLabel*>(programa.ventana().Control(ControlPrincipal::lblPotencia))->text(), "100 W");
    EXPECT_FALSE(datos.Marca(CasillaEstacion::chkCATpower)->isHidden());
    EXPECT_EQ(datos.Caja(CampoEstacion::txtPower)->text(), "50");
    prog.Cerrar();
  }
}

// Rig control's events land on the dial, the SWR timer and the CAT box; the
// SWR warning ends a transmission the TX button started.
TEST_F(OperationGui, SubsystemEventsReachTheStation) {
  EventosDelPrograma& e = programa->eventos();
  e.FrecuenciaLeida({50702000});
  Avanzar(200);
  EXPECT_EQ(Ventana().TextoDial(), "50702.0");
  EXPECT_EQ(programa->estacion().operacion().lFrecuenciaDial(), 50702000);

  e.EnlaceCambiado({EstadoEnlace::Activo});
  EXPECT_EQ(Ventana().Control(ControlPrincipal::txtCAT)->palette().color(QPalette::Base), QColor(0, 255, 0));

  programa->estacion().operacion().cmdTX_RX_Click();
  Avanzar(1000);
  ASSERT_TRUE(Modem().Transmitiendo());
  e.SWRAlto({3.0f});
  EXPECT_FALSE(Ventana().Control(ControlPrincipal::txtSWR)->isHidden());
  EXPECT_EQ(programa->estacion().timers()[T::tmrSWR].Interval(), 2000);
  Avanzar(2100);
  EXPECT_EQ(programa->modem().transmisor()->bMotivoParadaTX, kTXParadaSWR);
  Avanzar(2000);
  EXPECT_FALSE(Modem().Transmitiendo());
}

// The cluster rows in the top-left corner stay hidden until a spot fills
// them: a click on the empty corner leaves the dial, and the frequency saved
// with it, as they are.
TEST(DialGui, AClickOnTheEmptyClusterCornerLeavesTheDial) {
  prueba::ProgramaPrueba prog("zirko-dial-corner");
  prog.ArchivoAjustes();
  ASSERT_EQ(prog.Arrancar(), 0);
  MainWindow& w = prog.programa->ventana();
  w.Menu({ControlPrincipal::mnuFrequenciesList, 10})->trigger();
  ASSERT_EQ(w.TextoDial(), "14065.0");
  QWidget* rincon = w.Control(ControlPrincipal::txtClusterFrecuencia);
  EXPECT_FALSE(rincon->isVisible());
  QWidget* centro = rincon->parentWidget();
  const QPoint p = rincon->geometry().center();
  QWidget* bajo = centro->childAt(p);
  QWidget* destino = bajo ? bajo : centro;
  const QPoint local = destino->mapFrom(centro, p);
  QMouseEvent pulsar(QEvent::MouseButtonPress, local, destino->mapToGlobal(local), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(destino, &pulsar);
  QMouseEvent soltar(QEvent::MouseButtonRelease, local, destino->mapToGlobal(local), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(destino, &soltar);
  EXPECT_EQ(w.TextoDial(), "14065.0");
  prog.Cerrar();
  ASSERT_EQ(prog.Arrancar(), 0);
  EXPECT_EQ(prog.programa->ventana().TextoDial(), "14065.0");
}

}  // namespace
}  // namespace zirko
