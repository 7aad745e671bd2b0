#include "settings/station_data.h"

#include <gtest/gtest.h>

#include "tests/settings/support/fakes.h"
#include "station_fixture.h"
#include "tests/remote/support/fakes.h"

namespace zirko {
namespace {

using C = CampoEstacion;

TEST(StationFields, RefuseMessageSeparatorsAndControlCharacters) {
  EXPECT_EQ(TextoCampoEstacion(C::txtCallsign, "ea4 abc"), "EA4 ABC");
  EXPECT_EQ(TextoCampoEstacion(C::txtCallsign, "ea#4$abc\t"), "EA4ABC");
  // Each separator or control character is dropped without a blank in its place. The two blanks
  // left before 10m are the one ahead of $ and the one after the line feed.
  for (C c : {C::txtName, C::txtQTH, C::txtLFAntena, C::txtMFAntena, C::txtHFAntena, C::txtVHFAntena,
              C::txtUHFAntena})
    EXPECT_EQ(TextoCampoEstacion(c, "Dipole #2 $\x7f\r\n 10m"), "Dipole 2  10m") << static_cast<int>(c);
  // Not upper-cased outside the callsign; UTF-8 letters pass.
  EXPECT_EQ(TextoCampoEstacion(C::txtQTH, "Logroño"), "Logroño");
  EXPECT_EQ(TextoCampoEstacion(C::txtPower, "10"), "10");
}

TEST(StationFields, HalfThePowerAndTheLocatorOnLoad) {
  EXPECT_EQ(MitadPotencia("40 W"), "20");
  EXPECT_EQ(MitadPotencia("25 W"), "13");  // halves away from zero
  EXPECT_EQ(MitadPotencia("W"), "0");
  EXPECT_EQ(LocatorAlCargar("in80dg"), "IN80dg");
  // Loading does not refuse a short locator; JN1 passes unchanged here and is refused only by OK.
  EXPECT_EQ(LocatorAlCargar("JN1"), "JN1");
  EXPECT_EQ(LocatorAlCargar(""), "");
}

class DatosEstacionTest : public ::testing::Test {
 protected:
  DatosEstacionTest() {
    std::filesystem::create_directories(dir / "Zirko");
  }
  // Built on first use, so a test that makes its own DatosEstacion never has a second one on the
  // same clock and window.
  DatosEstacion& Logica() {
    if (!logica_)
      logica_ = std::make_unique<DatosEstacion>(
          reloj, DatosEstacion::Partes{&e.datos, &e.config, &e.cajas, &spots, &remoto.estado,
                                       [this] { return potencia; }, [this] { log.push_back("ComponerCodigo"); }});
    return *logica_;
  }
  void Cargar(const std::string& archivo) {
    prueba::EscribirBytes(ini, archivo);
    e.config.IniciarConfiguracion(e.menu);
    Logica().Form_Load();
  }
  std::string Guardado(const std::string& clave) {
    return e.store.Abrir().Leer("Operador", clave, 50).value_or("");  // empty reads as absent
  }

  prueba::CarpetaTemporal dir;
  std::string ini = dir / "Zirko/Zirko.ini";
  prueba::Estacion e{ini, dir / "key"};
  RelojFalso reloj;
  RegistroLlamadas log;
  prueba::AnuncioGrabado spots{log};
  prueba::RemotoFalso remoto{log};
  std::optional<std::string> potencia;
  std::unique_ptr<DatosEstacion> logica_;
};

TEST_F(DatosEstacionTest, ThreePowerChangesInFourSecondsGiveOneMessage) {
  Cargar("");
  for (int i = 0; i < 3; ++i) {
    Logica().txtPower_Change();
    reloj.Avanzar(2000);
  }
  // The changes fall at 0, 2000 and 4000 ms and the clock now stands at 6000. A wait that did not
  // restart with each change would have sent its message at 5000.
  EXPECT_EQ(spots.mensajes_001, 0);
  reloj.Avanzar(2999);  // 4999 ms after the last change
  EXPECT_EQ(spots.mensajes_001, 0);
  reloj.Avanzar(1);
  EXPECT_EQ(spots.mensajes_001, 1);
  reloj.Avanzar(60000);
  EXPECT_EQ(spots.mensajes_001, 1);
}

TEST_F(DatosEstacionTest, OKWithinTheDelayAnnouncesOnceByItsOwnPath) {
  Cargar("[Operador]\nCallsign=ea4 abc\nLocator=jn11ck\nPotencia=5\n");
  Logica().txtPower_Change();
  reloj.Avanzar(1000);
  log.clear();
  ASSERT_TRUE(Logica().cmdOK_Click());
  EXPECT_EQ(log, (RegistroLlamadas{"ConectarCluster", "EnviarAlServidor 1", "ComponerCodigo", "InformarPSKReporter"}));
  // Runs well past the end of the pending wait: the count stays at 1 because OK sent the message
  // and dropped the delayed one.
  reloj.Avanzar(10000);
  EXPECT_EQ(spots.mensajes_001, 1);
  EXPECT_EQ(Guardado("Callsign"), "EA4ABC");
  EXPECT_EQ(Guardado("Locator"), "JN11ck");
}

TEST_F(DatosEstacionTest, AnInvalidLocatorSavesNothingAndLeavesTheWindowOpen) {
  Cargar("[Operador]\nCallsign=EA4ABC\nLocator=IN80dg\n");
  // JN1 is too short, and SA00aa has the right length but starts with S, beyond the A to R range
  // of a locator's first pair.
  for (const char* malo : {"JN1", "SA00aa"}) {
    e.datos.PonerTexto(C::txtLocator, malo);
    e.datos.PonerTexto(C::txtCallsign, "EA4 XYZ");
    log.clear();
    EXPECT_FALSE(Logica().cmdOK_Click());
    ASSERT_FALSE(e.cajas.cajas.empty());
    EXPECT_EQ(e.cajas.cajas.back().texto, "Locator not valid");
    EXPECT_EQ(e.cajas.cajas.back().titulo, "Locator Error");
    EXPECT_EQ(e.cajas.cajas.back().icono, Icono::Critico);
    EXPECT_EQ(e.datos.Texto(C::txtCallsign), "EA4XYZ");  // only the blanks went
    EXPECT_EQ(Guardado("Locator"), "IN80dg");
    EXPECT_EQ(spots.mensajes_001, 0);
  }
  // An empty locator is not an error: OK accepts it and the old IN80dg is gone from the settings.
  e.datos.PonerTexto(C::txtLocator, "");
  EXPECT_TRUE(Logica().cmdOK_Click());
  EXPECT_EQ(Guardado("Locator"), "");
}

TEST_F(DatosEstacionTest, BaseOperatedByItsOwnClientClosesTheClusterAndSendsQTHAndLocator) {
  Cargar("[Operador]\nCallsign=EA4ABC\nLocator=IN80dg\n");
  remoto.servidor = true;
  // The user still counts as the station's own callsign with a prefix, a suffix and small letters
  // around it: EA4ABC is found inside EA8/ea4abc/P.
  remoto.usuario = "EA8/ea4abc/P";
  log.clear();
  EXPECT_TRUE(Logica().cmdOK_Click());
  EXPECT_EQ(log, (RegistroLlamadas{"CerrarCluster", "EnviarConmutadorBandasAlCliente 1",
                                   "EnviarConmutadorBandasAlCliente 2", "ComponerCodigo", "InformarPSKReporter"}));
  remoto.usuario = "G4XYZ";
  remoto.cliente = true;
  log.clear();
  Logica().cmdOK_Click();
  EXPECT_EQ(log.front(), "tmrEnviarUsuarioAlServidor 500");
  EXPECT_EQ(log[1], "ConectarCluster");
}

TEST_F(DatosEstacionTest, AFailingStepDoesNotStopTheNextOnes) {
  struct AnuncioRotoGrabado : prueba::AnuncioGrabado {
    using AnuncioGrabado::AnuncioGrabado;
    void ConectarCluster() override { throw std::runtime_error("sin red"); }
  } roto{log};
  // The power reading and the last callback are left empty, and both the load and OK must still
  // finish.
  DatosEstacion d(reloj, {&e.datos, &e.config, &e.cajas, &roto, &remoto.estado, {}, {}});
  prueba::EscribirBytes(ini, "[Operador]\nCallsign=ea4abc\n");
  e.config.IniciarConfiguracion(e.menu);
  d.Form_Load();
  EXPECT_TRUE(d.cmdOK_Click());
  EXPECT_EQ(roto.mensajes_001, 1);
  EXPECT_EQ(Guardado("Callsign"), "EA4ABC");
}

TEST_F(DatosEstacionTest, CATPower) {
  potencia = "40 W";
  Cargar("[Operador]\nPotencia=7\nCATPower=1\n");
  EXPECT_EQ(e.datos.Texto(C::txtPower), "20");
  potencia = "25 %";  // a reading in percent hides the box and keeps the power
  // Emptied first, so that the 7 below can only come from the settings file.
  e.datos.PonerTexto(C::txtPower, "");
  // Form_Load returns whether the CAT box is to be shown, which takes a visible reading in watts.
  EXPECT_FALSE(Logica().Form_Load());
  EXPECT_EQ(e.datos.Texto(C::txtPower), "7");
  potencia = std::nullopt;  // the reading is not visible
  EXPECT_FALSE(Logica().Form_Load());
  potencia = "25 W";
  EXPECT_TRUE(Logica().Form_Load());
  EXPECT_EQ(e.datos.Texto(C::txtPower), "13");
  // Ticking the box takes a reading in watts, never one in percent.
  potencia = "60 %";
  Logica().chkCATpower_Click();
  EXPECT_EQ(e.datos.Texto(C::txtPower), "13");
  potencia = "60 W";
  Logica().chkCATpower_Click();
  EXPECT_EQ(e.datos.Texto(C::txtPower), "30");
}

}  // namespace
}  // namespace zirko
