// A USB SDR chosen in the settings file of the whole program: the board is
// opened and tuned on its USB thread, the modem's receive and transmit I/Q
// paths take the band's corrections, a dial on another band brings that
// band's record, and the records are written back at the unload. Keying
// under the SDR method: the start goes on only once the board took its
// transmit request, a failed request or a STOP meanwhile leaves nothing
// keyed, and a slow board never holds the main window.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "modem/qt/audio_memory.h"
#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/rig/support/loop_latency.h"
#include "tests/station/support/fakes.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

class ProgramWithSdr : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  ProgramWithSdr() : ProgramaPrueba("zirko-sdr") {}
  void SetUp() override {
    p.entrada = &sintetica;
    ini = ArchivoAjustes();
  }
  void TearDown() override { Cerrar(); }
  std::string ini;
  prueba::EntradaSintetica sintetica{[](BloqueEstereo&) { return false; }};
};

TEST_F(ProgramWithSdr, TheModemsIQPathsTakeTheBoardsCorrections) {
  std::ofstream(dir / "cty.dat") << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
                                "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n";
  std::ofstream(ini) << "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n[RIG]\r\nPTT=4\r\nTipo SDR=SoftRock TX/RX\r\n"
                        "Fase RX9=120\r\nGanancia TX9=-30\r\nModificado9=1\r\nDelay RX=2\r\n"
                        "[Tarjeta Sonido]\r\nLROutput=0\r\n";
  auto propia = std::make_unique<prueba::PlacaUSBFalsa>();
  prueba::PlacaUSBFalsa& placa = *propia;
  RigDelPrograma rig(reloj, std::move(propia));
  p.rig = &rig.rig();
  // The program closes, and the rig comes off it, before the rig goes.
  const auto cierre = qScopeGuard([&] { Cerrar([&] { rig.Desconectar(); }); });
  ASSERT_EQ(Arrancar([&](Programa& programa) { ConectarRig(rig, programa); }), 0);
  Programa& programa = *ProgramaPrueba::programa;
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

  Cerrar([&] { rig.Desconectar(); });
  EXPECT_EQ(fin, 0);
  std::ifstream f(ini);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("Fase RX9=120"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("Tipo SDR=SoftRock TX/RX"), std::string::npos);
}

// Under a transmitting board the sound card's levels are the board's own
// keys: read from them at start, written back to them at the unload, the
// plain keys left as they were.
TEST_F(ProgramWithSdr, ATransmittingBoardKeepsItsOwnSoundLevels) {
  std::ofstream(ini) << "[RIG]\r\nPTT=4\r\nTipo SDR=SoftRock TX/RX\r\n"
                        "[Tarjeta Sonido]\r\nVolumen TX=1000\r\nVolumen TX SDR=30000\r\n"
                        "Volumen AF=2000\r\nVolumen AF SDR=40000\r\n";
  salida.guardar = false;
  p.salida = &salida;  // the sound card whose mixer holds the levels
  RigDelPrograma rig(reloj, std::make_unique<prueba::PlacaUSBFalsa>());
  p.rig = &rig.rig();
  const auto cierre = qScopeGuard([&] { Cerrar([&] { rig.Desconectar(); }); });
  ASSERT_EQ(Arrancar([&](Programa& programa) { ConectarRig(rig, programa); }), 0);
  Programa& programa = *ProgramaPrueba::programa;
  EXPECT_EQ(programa.modem().VolumenTX(), 30000);
  EXPECT_EQ(programa.modem().VolumenRX(), 39976);  // 40000 as the AF bar's 61 % gives it back
  rig.rig().EstablecerPotencia(70);
  Cerrar([&] { rig.Desconectar(); });
  std::ifstream f(ini);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("Volumen TX SDR=45874"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("Volumen TX=1000"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("Volumen AF=2000"), std::string::npos) << ss.str();
}

// The program on a SoftRock TX/RX on 20 m, with a fixed callsign and a
// memory output, its board on the USB thread.
class SdrKeying : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  SdrKeying() : ProgramaPrueba("zirko-sdr-ptt") {}
  void SetUp() override {
    p.entrada = &sintetica;
    const std::string ini = ArchivoAjustes();
    std::ofstream(dir / "cty.dat") << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
                                  "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n";
    std::ofstream(ini) << "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n[RIG]\r\nPTT=4\r\nTipo SDR=SoftRock TX/RX\r\n";
    datos.indicativo = "EA4ABC";
    salida.guardar = false;
    p.datos = &datos;
    p.salida = &salida;
    auto propia = std::make_unique<prueba::PlacaUSBFalsa>();
    placa = propia.get();
    rig = std::make_unique<RigDelPrograma>(reloj, std::move(propia));
    p.rig = &rig->rig();
    ASSERT_EQ(Arrancar([this](Programa& programa) { ConectarRig(*rig, programa, &cajas); }), 0);
    // The opening, and the main window's tuning once the dial is set.
    Esperar([&] { return rig->placa_sdr().EnLinea() && placa->Registro().size() >= 2; });
    ASSERT_TRUE(rig->placa_sdr().EnLinea());
  }
  void TearDown() override {
    Cerrar([this] { rig->Desconectar(); });
    rig.reset();
  }
  QPushButton* Boton() { return static_cast<QPushButton*>(programa->ventana().Control(ControlPrincipal::cmdTX_RX)); }
  // The board answers in real time on its thread: the fake clock runs with
  // the event loop until `hecho`, 10 s at most.
  template <typename F>
  void Esperar(F hecho) {
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < 10'000) {
      reloj.Avanzar(10);
      if (salida.Abierta()) salida.Reproducir(1);
      QTest::qWait(5);
    }
  }
  bool Transmitiendo() { return programa->estacion().modem().Transmitiendo(); }
  // The board's requests after the first `desde`.
  std::vector<std::string> Peticiones(size_t desde) const {
    const auto r = placa->Registro();
    return {r.begin() + static_cast<long>(desde), r.end()};
  }
  static std::string Frecuencia(int64_t oscilador) {
    return "40320755 " + HexDeBytes(PeticionFrecuenciaSDR(*PalabraFrecuenciaSDR(oscilador)).datos);
  }

  prueba::EntradaSintetica sintetica{[](BloqueEstereo&) { return false; }};
  DatosOperador datos;
  prueba::PlacaUSBFalsa* placa = nullptr;
  std::unique_ptr<RigDelPrograma> rig;
};

TEST_F(SdrKeying, TheStartGoesOnOnceTheBoardTookTheTransmitRequest) {
  placa->espera = std::chrono::milliseconds(300);
  const size_t antes = placa->Registro().size();
  Boton()->click();
  // Keyed and shown as transmitting, the sound waits for the board.
  EXPECT_TRUE(rig->rig().PTTActivo());
  EXPECT_FALSE(Transmitiendo());
  EXPECT_EQ(Boton()->text(), "STOP");
  Esperar([&] { return Transmitiendo(); });
  ASSERT_TRUE(Transmitiendo());
  EXPECT_EQ(Peticiones(antes), (std::vector<std::string>{"C0500001", Frecuencia(14'070'000 * 4)}));

  cajas.respuestas = {Respuesta::Si};
  Boton()->click();  // STOP
  Esperar([&] { return !Transmitiendo() && Peticiones(antes).size() >= 4; });
  EXPECT_FALSE(rig->rig().PTTActivo());
  EXPECT_EQ(Peticiones(antes), (std::vector<std::string>{"C0500001", Frecuencia(14'070'000 * 4), "C0500000",
                                                         Frecuencia((14'070'000 - 8000) * 4)}));
}

// The power setting of the transmitting board is the sound card's transmit
// level (70 % of 65535, rounded half to even).
TEST_F(SdrKeying, ThePowerSettingGoesToTheSoundCard) {
  rig->rig().EstablecerPotencia(70);
  EXPECT_EQ(programa->modem().VolumenTX(), 45874);
  EXPECT_TRUE(rig->rig().PotenciaRetenida());
}

// A transmit request that fails, and a STOP before the board answered: the
// start is undone, nothing stays keyed and the board is told to receive.
TEST_F(SdrKeying, AFailedRequestOrAStopDuringTheWaitLeavesNothingKeyed) {
  for (const bool falla : {true, false}) {
    SCOPED_TRACE(falla ? "failed request" : "STOP while waiting");
    placa->espera = std::chrono::milliseconds(300);
    placa->resultado_conmutar = falla ? -7 : 1;
    cajas.cajas.clear();
    const size_t antes = placa->Registro().size();
    Boton()->click();
    ASSERT_EQ(Boton()->text(), "STOP");
    if (!falla) Boton()->click();
    Esperar([&] { return Boton()->text() == "TX" && Peticiones(antes).size() >= 4; });
    EXPECT_EQ(Boton()->text(), "TX");
    EXPECT_TRUE(Boton()->isEnabled());
    EXPECT_FALSE(rig->rig().PTTActivo());
    EXPECT_FALSE(Transmitiendo());
    EXPECT_FALSE(salida.Abierta());
    EXPECT_EQ(Peticiones(antes), (std::vector<std::string>{"C0500001", Frecuencia(14'070'000 * 4), "C0500000",
                                                           Frecuencia((14'070'000 - 8000) * 4)}));
    if (falla) {
      ASSERT_FALSE(cajas.cajas.empty());
      EXPECT_EQ(cajas.cajas.front().texto.rfind("USB error\n\n", 0), 0u);
      EXPECT_EQ(cajas.cajas.front().titulo, "SDR Error");
    }
    placa->espera = std::chrono::milliseconds(0);
    placa->resultado_conmutar = 1;
    Esperar([&] { return rig->placa_sdr().EnLinea(); });
  }
}

// The type choice reaches the sound-card window's attenuator, the other
// methods show it again; the adjustment frames take the language's texts.
TEST_F(SdrKeying, TheTypeChoiceReachesTheOtherWindowsAndTheLanguage) {
  ASSERT_NE(programa->datos_estacion(), nullptr);
  QWidget* att = programa->datos_estacion()->tarjeta().chkATT10Caja;
  ASSERT_NE(att, nullptr);
  EXPECT_TRUE(att->isHidden());  // a transmitting board
  VentanaRigQt& frm = *static_cast<VentanaRigQt*>(programa->ventana().ventanas()[VentanaPrograma::frmRig]);
  frm.TiposSDR()->setCurrentIndex(0);  // SoftRock RX
  frm.cboTipoSDR_Click();
  EXPECT_FALSE(att->isHidden());
  frm.TiposSDR()->setCurrentIndex(6);  // the LF up-converter
  frm.cboTipoSDR_Click();
  EXPECT_TRUE(att->isHidden());
  frm.optVOX_Click();
  EXPECT_FALSE(att->isHidden());
  EXPECT_TRUE(programa->datos_estacion()->datos().Marca(CasillaEstacion::chkCATpower)->isHidden());

  QGroupBox* rx = frm.SDR().findChild<QGroupBox*>("fraSDRRX");
  const QString antes = rx->title();
  ASSERT_TRUE(antes.startsWith("RX Adjust   20M Band")) << antes.toStdString();
  programa->idiomas().ElegirIdioma(2);
  const std::string texto = programa->idiomas().Texto(TextoIdioma::AjusteRX);
  ASSERT_FALSE(texto.empty());
  EXPECT_NE(texto, "RX Adjust");
  EXPECT_EQ(rx->title(), QString::fromStdString(texto) + antes.mid(9));
}

// 2 s per request: while the transmission start waits for the board, the
// main window's event loop never stops for more than 100 ms.
TEST_F(SdrKeying, ASlowBoardNeverHoldsTheMainWindow) {
  placa->espera = std::chrono::milliseconds(2000);
  prueba::LatenciaBucle latencia(programa->ventana());
  Boton()->click();
  QElapsedTimer espera;
  espera.start();
  while (!Transmitiendo() && espera.elapsed() < 15'000) {
    reloj.Avanzar(10);
    QTest::qWait(10);
  }
  latencia.Parar();
  EXPECT_TRUE(Transmitiendo());
  // Below 100 ms but for at most one tick a loaded machine delayed; never
  // anywhere near a request's 2 s.
  EXPECT_LE(latencia.Lentos(), 1) << "worst gap " << latencia.Peor() << " ms";
  EXPECT_LT(latencia.Peor(), 500) << "event loop held for " << latencia.Peor() << " ms";
  EXPECT_GT(latencia.Pintados(), 100);
  placa->espera = std::chrono::milliseconds(0);
}

}  // namespace
}  // namespace zirko
