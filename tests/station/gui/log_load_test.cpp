// A log of years loads behind the shown window: the start does not wait for
// it, the window's loop keeps running while it loads, and a contact logged
// meanwhile is kept once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "logbook/adif_log.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

TEST(LogLoad, TheWindowShowsFirstAndTheLogLoadsBehindIt) {
  prueba::ProgramaPrueba prog("zirko-log-load");
  const std::string adi = (prog.dir / "station.adi").string();
  {
    // About 3 MB: several pieces of the load.
    std::ofstream f(adi, std::ios::binary);
    f << "Zirko log\r\n<EOH>\r\n";
    for (int k = 0; k < 40000; ++k)
      f << "<CALL:6>G4A" << (100 + k % 900) << " <BAND:3>20M <QSO_DATE:8>20270301 <MODE:4>ZIRK <EOR>\r\n";
    f << "<CALL:5>EA3AB <BAND:3>40M <QSO_DATE:8>20270301 <COUNTRY:5>Spain <EOR>\r\n";
  }
  std::ofstream(prog.ArchivoAjustes()) << "[Log]\r\nDirectorio ADIF=" << adi << "\r\n";
  ASSERT_EQ(prog.Arrancar(), 0);
  LogADIF& log = prog.programa->escucha().log();
  EXPECT_TRUE(prog.programa->ventana().isVisible());
  EXPECT_TRUE(log.Cargando()) << "the start waited for the log";

  int pasos = 0;
  while (log.Cargando() && pasos < 200) {
    prog.reloj.Avanzar(1);
    ++pasos;
  }
  EXPECT_FALSE(log.Cargando());
  EXPECT_GT(pasos, 1) << "the log loaded in one piece";
  EXPECT_EQ(log.Contactos(), 40001u);
  EXPECT_EQ(log.EstaEnLogADIF("Spain"), 1);
  EXPECT_TRUE(prog.cajas.cajas.empty());
}

}  // namespace
}  // namespace zirko
