// The program on a real settings file: the display settings restored at the
// start, written back by the unload; a missing country file, or one that is
// none, leaves the settings folder untouched.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "modem/qt/audio_memory.h"
#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "tests/station/support/fakes.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"
#include "tests/support/random_bytes.h"

namespace zirko {
namespace {

class ProgramWithSettings : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  ProgramWithSettings() : ProgramaPrueba("zirko-ajustes") {}
  void SetUp() override {
    p.entrada = &sintetica;
    ini = ArchivoAjustes("config/Zirko/Zirko.ini");
  }
  void TearDown() override { Cerrar(); }
  std::string Leer() {
    std::ifstream f(ini);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  std::string ini;
  prueba::EntradaSintetica sintetica{[](BloqueEstereo&) { return false; }};
};

TEST_F(ProgramWithSettings, TheDialAndSizeComeBackAndAreSavedAtExit) {
  std::ofstream(dir / "cty.dat") << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
                                "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n";
  std::filesystem::create_directories(dir / "config" / "Zirko");
  std::ofstream(ini) << "[Frecuencia]\r\nUltima Frecuencia=7039.5\r\n[Pantalla]\r\nResolucion=2\r\n";
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_EQ(programa.ventana().TextoDial(), "7039.5");
  EXPECT_EQ(programa.ventana().disposicion().iResolucion, 2);
  EXPECT_EQ(programa.estacion().modem().lFrecuenciaModo, 7039500);
  EXPECT_EQ(programa.ventana().ItemMarcado(), 1);
  EXPECT_EQ(programa.ventana().TituloUsuario(), "User1");
  EXPECT_EQ(programa.paises().BuscarPais("EA4ABC", 0), "Spain");

  programa.ventana().EscribirDial("14066.5");
  // The close saves every section in one write of the file.
  int escrituras = 0;
  programa.ajustes()->Config().Store().prueba_antes_de_renombrar = [&](const std::string&) {
    ++escrituras;
    return true;
  };
  Cerrar();
  EXPECT_EQ(fin, 0);
  EXPECT_EQ(escrituras, 1);
  const std::string texto = Leer();
  EXPECT_NE(texto.find("Ultima Frecuencia=14066.5"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Resolucion=2"), std::string::npos) << texto;
}

TEST_F(ProgramWithSettings, TheProfilesSoundLevelsReachTheMixer) {
  std::ofstream(dir / "cty.dat") << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
                                "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n";
  std::filesystem::create_directories(dir / "config" / "Zirko");
  std::ofstream(ini) << "[Tarjeta Sonido]\r\nVolumen AF=20000\r\nVolumen TX=40000\r\n";
  p.salida = &salida;
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  EXPECT_EQ(programa.modem().VolumenRX(), 20000);
  EXPECT_EQ(programa.modem().VolumenTX(), 40000);

  // The mixer shows the levels on the bars: the power bar is upside down.
  auto* potencia = qobject_cast<QScrollBar*>(programa.ventana().Control(ControlPrincipal::vsbPotencia));
  auto* af = qobject_cast<QScrollBar*>(programa.ventana().Control(ControlPrincipal::vsbAF));
  ASSERT_TRUE(potencia && af);
  programa.modem().mezclador()->MostrarNivelTX(65535);
  EXPECT_EQ(potencia->value(), potencia->minimum());
  programa.modem().mezclador()->MostrarNivelRX(0);
  EXPECT_EQ(af->value(), 100);

  programa.modem().mezclador()->FijarNivelTX(50);  // 32768 after rounding
  Cerrar();
  EXPECT_EQ(fin, 0);
  const std::string texto = Leer();
  EXPECT_NE(texto.find("Volumen TX=32768"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Volumen AF=20000"), std::string::npos) << texto;
}

// A country file of random bytes, or one without records, is no country
// file: the same box as a missing one, before any contact could be logged
// without its country.
TEST(ProgramCountryFile, MissingOrNoCountryFileEndsTheStartWithOneBoxAndNoSettingsFolder) {
  const std::string azar = prueba::BytesAlAzar(4096, 7);
  struct Caso {
    const char* nombre;
    std::optional<std::string> texto;
  } casos[] = {{"missing", std::nullopt}, {"random bytes", azar}, {"no records", std::string("nothing here\n")}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::ProgramaPrueba prog("zirko-ajustes-cty");
    prog.ArchivoAjustes("config/Zirko/Zirko.ini");
    std::filesystem::remove(prog.dir / "cty.dat");
    if (c.texto) std::ofstream(prog.dir / "cty.dat", std::ios::binary) << *c.texto;
    EXPECT_NE(prog.Arrancar(), 0);
    ASSERT_EQ(prog.cajas.cajas.size(), 1u);
    EXPECT_EQ(prog.cajas.cajas[0].texto,
              "File " + prog.dir.string() + "/cty.dat not found. Install the package 'hamradio-files'");
    EXPECT_EQ(prog.cajas.cajas[0].titulo, "File not found");
    EXPECT_FALSE(std::filesystem::exists(prog.dir / "config"));
    EXPECT_FALSE(prog.programa->ventana().isVisible());
    prog.Cerrar();
  }
}

}  // namespace
}  // namespace zirko
