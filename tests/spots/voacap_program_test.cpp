// VOACAP in the whole program, offscreen: the main window's two buttons and
// the coverage-map menu open their queries through the program's page
// opener, with the station data, the destination, the QSO window's locator,
// the UTC clock and the service's address from the settings file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_memory.h"
#include "station/qt/program.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/operating_fakes.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

TEST(VoacapInTheProgram, ButtonsAndMenuOpenTheQueriesThroughThePageOpener) {
  prueba::AbridorURLGrabado url;
  prueba::ProgramaPrueba prog("zirko-voacap-program");
  std::ofstream(prog.ArchivoAjustes()) << "[Direcciones]\r\nVOACAP=https://voacap.example/hf/\r\n"
                                         "[VOACAP]\r\nPower=100\r\n";
  prog.p.url = &url;
  RelojFalso& reloj = prog.reloj;
  CajasMensajeGrabadas& cajas = prog.cajas;
  {
    ASSERT_EQ(prog.Arrancar(), 0);
    Programa& programa = *prog.programa;
    reloj.Avanzar(1100);  // the UTC clock reads the time
    ASSERT_NE(programa.datos_estacion(), nullptr);
    programa.datos_estacion()->datos().PonerTexto(CampoEstacion::txtCallsign, "EA4ABC");
    programa.datos_estacion()->datos().PonerTexto(CampoEstacion::txtLocator, "IN80dk");
    static_cast<QLineEdit*>(programa.ventana().Control(ControlPrincipal::txtDestination))->setText("DL1XYZ");
    ASSERT_NE(programa.logbook().Ventana(), nullptr);
    programa.logbook().Ventana()->PonerTexto(CampoQSO::txtLocator, "JN58td");

    Operacion& op = programa.estacion().operacion();
    op.cmdVoacapShort_Click();
    op.mnuVoacapA_Click(10);  // "VOACAP Coverage Map 10m Short Path"
    ASSERT_EQ(url.abiertas.size(), 2u) << (cajas.cajas.empty() ? "" : cajas.cajas[0].texto);
    EXPECT_EQ(url.abiertas[0],
              "https://voacap.example/hf/voacap.php?year=2027&month=3&txname=EA4ABC&txlat=40.4375&txlon=-3.7083"
              "&txantenna=isotrope.ant&txpower=0.100&txmode=22&rxname=DL1XYZ&rxlat=48.1458&rxlon=11.6250"
              "&rxantenna=isotrope.ant&path=Short");
    // Row 10m as the window starts: gain 2 dBi, SWR 5, 20 m and 1 m of
    // feeder (1.64 dB): 109 W.
    EXPECT_EQ(url.abiertas[1],
              "https://voacap.example/hf/voaarea.php?time=9&band=28.295&year=2027&month=3&txname=EA4ABC"
              "&txlat=40.4375&txlon=-3.7083&txantenna=isotrope.ant&txpower=0.109&txmode=17"
              "&rxantenna=isotrope.ant&path=Short");

    op.mnuVoacapA_Click(0);  // Setup
    QWidget* w = programa.ventana().ventanas()[VentanaPrograma::frmVoacap];
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "VOACAP");
    EXPECT_TRUE(w->isVisible());
    prog.Cerrar();
  }
}

}  // namespace
}  // namespace zirko
