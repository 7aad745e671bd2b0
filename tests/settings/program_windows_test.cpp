// The station-data windows in the whole program: loaded hidden during the
// start from the settings file, shown by the main window's menus, and serving
// the station's callsign, beacon pause and sound devices.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QScopeGuard>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_memory.h"
#include "settings/qt/sound_card_window.h"
#include "station/main_controls.h"
#include "station/qt/program.h"
#include "tests/station/support/fakes.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

class ProgramWithWindows : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  ProgramWithWindows() : ProgramaPrueba("zirko-ventanas") {}
  void SetUp() override {
    p.entrada = &entrada;
    ini = ArchivoAjustes();
    std::ofstream(dir / "cty.dat") << "Spain:  14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n    EA;\n";
  }
  void TearDown() override { Cerrar(); }

  // The device list as the last search left it.
  struct EntradaMemoriaFalsa : EntradaMemoria {
    using EntradaMemoria::EntradaMemoria;
    std::vector<std::string> nombres{"Card A", "Card B", "USB"};
    std::vector<DispositivoAudio> Dispositivos() const override { return ListaDispositivos(nombres); }
  };
  std::string ini;
  EntradaMemoriaFalsa entrada{cajas, {"Card A", "Card B", "USB"}};  // the program's, in place of the builder's
};

TEST_F(ProgramWithWindows, StartLoadsTheWindowsAndTheMenusShowThem) {
  std::ofstream(ini) << "[Operador]\r\nCallsign=ea4abc\r\nLocator=in80dg\r\n"
                        "[BEACON]\r\nX=2\r\n[Tarjeta Sonido]\r\nEntrada=0\r\nNombre Entrada=USB\r\n";
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  VentanasDatosEstacion* v = programa.datos_estacion();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Operador().indicativo, "EA4ABC");
  EXPECT_EQ(v->Operador().locator, "IN80dg");
  EXPECT_EQ(v->tarjeta().cboTarjetaSonidoEntrada->currentIndex(), 2);  // found by its name
  for (int i = 0; i < 300 && !entrada.Abierta(); ++i) reloj.Avanzar(10);  // reception starts
  EXPECT_EQ(entrada.DispositivoAbierto(), 2);

  const TipoModo& modo = programa.estacion().modem().ModoActual;
  EXPECT_EQ(v->TiempoBeacon(), (modo.iMinutosCiclo * 60 + modo.bSegundosCiclo) * 2);

  for (auto [menu, ventana] : {std::pair{ControlPrincipal::mnuOperator, VentanaPrograma::frmDatosEstacion},
                               {ControlPrincipal::mnuTarjetaSonido, VentanaPrograma::frmTarjetaSonido},
                               {ControlPrincipal::mnuBeacon, VentanaPrograma::frmTemporizadorBeacon}}) {
    programa.estacion().operacion().MostrarVentanaDeMenu(menu);
    QWidget* w = programa.ventana().ventanas()[ventana];
    ASSERT_NE(w, nullptr) << NombreVentana(ventana);
    EXPECT_TRUE(w->isVisible()) << NombreVentana(ventana);
  }
  EXPECT_EQ(programa.ventana().ventanas()[VentanaPrograma::frmDatosEstacion], &v->datos());
  v->datos().close();
  v->tarjeta().close();
  v->beacon().close();
}

// Each opening of the sound-card window reads the stored choice back into
// its fresh lists; the input already open on that device is left running.
TEST_F(ProgramWithWindows, OpeningTheSoundCardWindowLeavesTheRunningInputAlone) {
  std::ofstream(ini) << "[Tarjeta Sonido]\r\nEntrada=2\r\nNombre Entrada=USB\r\n";
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  for (int i = 0; i < 300 && !entrada.Abierta(); ++i) reloj.Avanzar(10);
  ASSERT_EQ(entrada.intentos, (std::vector<int>{2}));
  VentanasDatosEstacion* v = programa.datos_estacion();
  ASSERT_NE(v, nullptr);
  for (int vez = 0; vez < 2; ++vez) {
    programa.estacion().operacion().MostrarVentanaDeMenu(ControlPrincipal::mnuTarjetaSonido);
    ASSERT_TRUE(v->tarjeta().isVisible());
    EXPECT_EQ(v->tarjeta().cboTarjetaSonidoEntrada->currentIndex(), 2);
    v->tarjeta().close();
  }
  EXPECT_EQ(entrada.intentos, (std::vector<int>{2})) << "the running input was closed and opened again";
  EXPECT_EQ(entrada.DispositivoAbierto(), 2);
}

// The device search answers when it will: the window opened from its menu
// shows the lists it had, greyed, while the program goes on, and fills them
// afresh with the stored choice when the answer comes; an answer after the
// window closed leaves it alone.
TEST_F(ProgramWithWindows, TheSoundCardWindowFillsItsListsWhenTheSearchAnswers) {
  std::ofstream(ini) << "[Tarjeta Sonido]\r\nEntrada=2\r\nNombre Entrada=USB\r\n";
  std::vector<std::function<void()>> respuestas;
  int busquedas = 0;
  p.buscar_dispositivos = [&](std::function<void()> hecho) {
    if (busquedas++ == 0) return true;  // the start's look at the devices is fresh
    respuestas.push_back(std::move(hecho));
    return false;
  };
  // The program closes before the search's answers it holds go.
  const auto cierre = qScopeGuard([this] { Cerrar(); });
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  for (int i = 0; i < 300 && !entrada.Abierta(); ++i) reloj.Avanzar(10);
  ASSERT_EQ(entrada.intentos, (std::vector<int>{2}));
  frmTarjetaSonido& ventana = programa.datos_estacion()->tarjeta();
  QComboBox* lista = ventana.cboTarjetaSonidoEntrada;

  programa.ventana().Menu(ControlPrincipal::mnuTarjetaSonido)->trigger();
  ASSERT_TRUE(ventana.isVisible());
  ASSERT_EQ(respuestas.size(), 1u);
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_EQ(lista->count(), 3);  // the lists it had
  EXPECT_EQ(lista->currentText(), "USB");
  reloj.Avanzar(500);  // the program goes on meanwhile
  QCoreApplication::processEvents();
  EXPECT_TRUE(ventana.isVisible());

  entrada.nombres.push_back("Card C");  // what the search found
  respuestas[0]();
  EXPECT_TRUE(lista->isEnabled());
  EXPECT_TRUE(ventana.cboTarjetaSonidoSalida->isEnabled());
  EXPECT_EQ(lista->count(), 4);
  EXPECT_EQ(lista->currentText(), "USB");
  EXPECT_EQ(entrada.intentos, (std::vector<int>{2})) << "the running input was closed and opened again";

  // Closed before the answer: the answer fills nothing.
  ventana.close();
  programa.ventana().Menu(ControlPrincipal::mnuTarjetaSonido)->trigger();
  ASSERT_EQ(respuestas.size(), 2u);
  ventana.close();
  entrada.nombres.push_back("Card D");
  respuestas[1]();
  EXPECT_EQ(lista->count(), 4);
  EXPECT_TRUE(lista->isEnabled());
}

}  // namespace
}  // namespace zirko
