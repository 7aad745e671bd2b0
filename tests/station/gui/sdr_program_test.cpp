// A USB SDR chosen in the settings file of the whole program: the board is
// opened and tuned on its USB thread, the modem's receive and transmit I/Q
// paths take the band's corrections, a dial on another band brings that
// band's record, and the records are written back at the unload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "station/program.h"
#include "tests/modem/support/synth.h"
#include "station/qt/rig_program.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/station/fakes.h"
#include "tests/station/support/program_support.h"

namespace zirko {
namespace {

class ProgramaConSDR : public prueba::ProgramaConArchivoAjustes {
 protected:
  void SetUp() override { Preparar("zirko-sdr", entrada); }
  prueba::EntradaSintetica entrada{[](BloqueEstereo&) { return false; }};
};

TEST_F(ProgramaConSDR, TheModemsIQPathsTakeTheBoardsCorrections) {
  std::ofstream(dir / "datos" / "cty.dat") << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
                                              "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n";
  std::filesystem::create_directories(dir / "config" / "Zirko");
  std::ofstream(ini) << "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n[RIG]\r\nPTT=4\r\nTipo SDR=SoftRock TX/RX\r\n"
                        "Fase RX9=120\r\nGanancia TX9=-30\r\nModificado9=1\r\nDelay RX=2\r\n"
                        "[Tarjeta Sonido]\r\nLROutput=0\r\n";
  auto propia = std::make_unique<prueba::PlacaUSBFalsa>();
  prueba::PlacaUSBFalsa& placa = *propia;
  RigDelPrograma rig(reloj, std::move(propia));
  p.rig = &rig.rig();
  Programa programa(p, rutas);
  rig.Conectar(programa);
  int fin = -1;
  programa.ventana().AlTerminar = [&](int e) { fin = e; };
  ASSERT_EQ(programa.Main(), 0);
  prueba::AvanzarHasta(reloj, [&] { return rig.placa_sdr().EnLinea(); });
  EXPECT_TRUE(rig.placa_sdr().EnLinea());
  EXPECT_TRUE(rig.rig().SDRSeleccionado());
  EXPECT_EQ(placa.Registro().front(), "open");

  const AjustesSDR& rx = programa.modem().receptor().Cadena().Ajustes();
  EXPECT_EQ(rx.bSDRRXActivo, 1);
  EXPECT_FLOAT_EQ(rx.sngOffsetSDR, 8000.0f);
  EXPECT_FLOAT_EQ(rx.sngFaseRX, 0.012f);
  EXPECT_EQ(rx.iRetardoRX, 2);
  const AjustesSalida tx = programa.ajustes_salida_sdr(AjustesSalida{});
  EXPECT_TRUE(tx.bSDRTXActivo);
  EXPECT_FLOAT_EQ(tx.sngGananciaTX, -0.003f);
  EXPECT_EQ(tx.bIntercambioLROutput, 2);

  // A frequency on 40 m tunes the board, nothing goes over CAT, and the
  // 40 m record (never set) is the one in use.
  rig.rig().EstablecerFrecuencia(7'040'000);
  EXPECT_FLOAT_EQ(programa.modem().receptor().Cadena().Ajustes().sngFaseRX, 0.0f);
  EXPECT_TRUE(rig.rig().EnlaceActivo());
  prueba::AvanzarHasta(reloj, [&] {
    const auto r = placa.Registro();
    return r.back() == "40320755 " + HexDeBytes(PeticionFrecuenciaSDR(*PalabraFrecuenciaSDR((7'040'000 - 8000) * 4)).datos);
  });

  prueba::CerrarPrograma(programa, reloj, fin);
  EXPECT_EQ(fin, 0);
  rig.Desconectar();
  std::ifstream f(ini);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("Fase RX9=120"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("Tipo SDR=SoftRock TX/RX"), std::string::npos);
}

}  // namespace
}  // namespace zirko
