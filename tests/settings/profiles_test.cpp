/*
 * Runs a whole station on a temporary settings file to check what happens when the active profile
 * changes. A switch writes the old profile in one batch before the CAT link is released, and the
 * windows take the new values after that. The call log, the write counter and the file's own bytes
 * show the order. A refused or failed switch must leave the old profile in force, and the active
 * profile's number is saved by a separate call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "station_fixture.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;
using prueba::Estacion;
using prueba::LeerBytes;

// The profile number is appended to the section name, as in [Operador2]. [User Profiles] and
// [Conmutadores] carry no number and are shared by the profiles.
const char* kDosPerfiles =
    "[User Profiles]\n"
    "NumeroUsuario=2\n"
    "2=Casa\n"
    "5=Portable\n"
    "[Conmutadores]\n"
    "Mode=0\n"
    "[Operador2]\n"
    "Callsign=EA1ABC\n"
    "[Pantalla2]\n"
    "Color=5\n"
    "[Tarjeta Sonido2]\n"
    "Volumen AF=1000\n"
    "[Operador5]\n"
    "Callsign=EA1ABC/P\n"
    "Locator=IN52\n"
    "[Pantalla5]\n"
    "Color=7\n"
    "[Frecuencia5]\n"
    "Ultima Frecuencia=3573.5\n"
    "[Tarjeta Sonido5]\n"
    "Volumen AF=5000\n";

class ProfileSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Zirko");
    prueba::EscribirBytes(ini, kDosPerfiles);
    e.Arrancar();
    e.config.PonerMezclador(&mezclador);
    // Set after Arrancar so that the count starts at zero for the test itself. Returning true lets
    // the write go on.
    e.store.prueba_antes_de_renombrar = [this](const std::string&) {
      ++escrituras;
      return true;
    };
  }
  CarpetaTemporal dir;
  std::string ini = dir / "Zirko/Zirko.ini";
  Estacion e{ini, dir / "key"};
  NivelesMixerFalsos mezclador;
  int escrituras = 0;
};

TEST_F(ProfileSwitch, StartTakesTheSavedProfileAndItsNames) {
  EXPECT_EQ(e.config.NumeroUsuario(), 2);
  EXPECT_EQ(e.store.SufijoUsuario(), "2");
  EXPECT_EQ(e.menu.marcado, 2);
  EXPECT_EQ(e.menu.usuario, "Casa");
  EXPECT_EQ(e.menu.TituloItem(1), "User1");
  EXPECT_EQ(e.menu.TituloItem(5), "Portable");
  EXPECT_EQ(e.datos.Texto(CampoEstacion::txtCallsign), "EA1ABC");
  EXPECT_EQ(e.principal.colour, 5);
  EXPECT_FALSE(e.principal.modo_on);
}

TEST_F(ProfileSwitch, SwitchingFrom2To5SavesReleasesTheCATThenReads) {
  e.datos.PonerTexto(CampoEstacion::txtName, "Juan");
  e.principal.colour = 6;
  mezclador.rx = 1234;
  e.rig.cat_activo = true;
  e.log.clear();
  std::string archivo_al_soltar;
  // A start value that cannot pass for the expected 0 if the callback never runs.
  size_t llamadas_al_soltar = 99;
  e.rig.al_soltar_cat = [&] {
    archivo_al_soltar = LeerBytes(ini);
    llamadas_al_soltar = e.log.size() - 1;  // the optVOX_Click entry itself
  };

  ASSERT_TRUE(mnuListaUsuarios_Click(e.config, e.menu, 5));

  // The old profile was written before the link dropped, nothing new applied yet.
  EXPECT_NE(archivo_al_soltar.find("Name=Juan"), std::string::npos);
  EXPECT_NE(archivo_al_soltar.find("[Pantalla2]\nColor=6"), std::string::npos);
  EXPECT_EQ(llamadas_al_soltar, 0u);
  EXPECT_EQ(escrituras, 1);  // one batch
  EXPECT_FALSE(e.rig.cat_activo);
  // Then the new profile is in force.
  EXPECT_EQ(e.store.SufijoUsuario(), "5");
  EXPECT_EQ(e.menu.marcado, 5);
  EXPECT_EQ(e.menu.usuario, "Portable");
  EXPECT_EQ(e.datos.Texto(CampoEstacion::txtCallsign), "EA1ABC/P");
  // Profile 5 has no Name line, so the box must be emptied. Otherwise Juan would stay and be saved
  // into profile 5 later.
  EXPECT_EQ(e.datos.Texto(CampoEstacion::txtName), "");
  EXPECT_EQ(e.principal.colour, 7);
  EXPECT_EQ(e.config.sUltimaFrecuencia(), "3573.5");
  EXPECT_FALSE(e.principal.modo_on);  // "Mode" is shared
  // The file holds both sets; each profile keeps its own level.
  Instantanea a = e.store.Abrir();
  EXPECT_EQ(a.Leer("Operador2", "Callsign", 50), "EA1ABC");
  EXPECT_EQ(a.Leer("Operador5", "Callsign", 50), "EA1ABC/P");
  EXPECT_EQ(a.Leer("Tarjeta Sonido2", "Volumen AF", 10), "1234");
  EXPECT_EQ(a.Leer("Tarjeta Sonido5", "Volumen AF", 10), "5000");
  EXPECT_EQ(a.Leer("User Profiles", "NumeroUsuario", 10), "2");  // reaches the file at shutdown
  EXPECT_EQ(mezclador.cargas, 1);
  int32_t rx = mezclador.rx;
  EXPECT_EQ(e.config.LeerVolumenAF(rx), 1);
  EXPECT_EQ(rx, 5000);
}

TEST_F(ProfileSwitch, ChoosingTheActiveProfileWritesAndReadsNothing) {
  const std::string antes = LeerBytes(ini);
  e.rig.cat_activo = true;
  e.log.clear();
  EXPECT_TRUE(mnuListaUsuarios_Click(e.config, e.menu, 2));
  EXPECT_EQ(escrituras, 0);
  EXPECT_TRUE(e.log.empty());
  EXPECT_TRUE(e.rig.cat_activo);
  EXPECT_EQ(mezclador.cargas, 0);
  EXPECT_EQ(LeerBytes(ini), antes);
}

// Fails in Preparar, the step that reads, and counts calls to Aplicar, the step that changes
// things. A switch can be abandoned without harm only while no section has been applied.
class SeccionQueFallaFalsa : public ProfileSection {
 public:
  void Preparar(const SettingsStore&, const Instantanea&) override { throw std::runtime_error("lectura"); }
  void Aplicar() override { ++aplicada; }
  void Guardar(const SettingsStore&, Lote&) override {}
  int aplicada = 0;
};

TEST_F(ProfileSwitch, AFailedReadKeepsThePreviousProfile) {
  SeccionQueFallaFalsa falla;
  e.config.Registrar(ParAjustes::Transverter, &falla);
  e.rig.cat_activo = true;
  e.log.clear();
  EXPECT_FALSE(mnuListaUsuarios_Click(e.config, e.menu, 5));
  EXPECT_EQ(e.store.SufijoUsuario(), "2");
  EXPECT_EQ(e.menu.marcado, 2);
  EXPECT_EQ(e.menu.usuario, "Casa");
  EXPECT_TRUE(e.log.empty());  // no window touched
  // The link is still up, so preparing has to come before releasing it.
  EXPECT_TRUE(e.rig.cat_activo);
  EXPECT_EQ(falla.aplicada, 0);
  // Profile 5 has colour 7. Still seeing 5 shows that the sections that read well were not applied
  // either.
  EXPECT_EQ(e.principal.colour, 5);
}

TEST_F(ProfileSwitch, AMissingProfileIsRefused) {
  // Profiles run from 1 to 8, so 0 and 9 are the nearest numbers outside. The refusal comes before
  // the current profile is saved, hence no writes.
  for (int n : {0, 9, -1}) {
    EXPECT_FALSE(mnuListaUsuarios_Click(e.config, e.menu, n));
    EXPECT_EQ(e.menu.marcado, 2);
  }
  EXPECT_EQ(escrituras, 0);
}

TEST_F(ProfileSwitch, ProfileNumberIsSavedOnExit) {
  // Switching leaves the stored number alone until GuardarNumeroUsuario is called. 1 and 8 are the
  // two ends of the range.
  ASSERT_TRUE(e.config.CambiarUsuario(1));
  e.config.GuardarNumeroUsuario();
  EXPECT_EQ(e.store.Abrir().Leer("User Profiles", "NumeroUsuario", 20), "1");
  ASSERT_TRUE(e.config.CambiarUsuario(8));
  e.config.GuardarNumeroUsuario();
  EXPECT_EQ(e.store.Abrir().Leer("User Profiles", "NumeroUsuario", 20), "8");
}

TEST(ProfileNames, OnlyCharacters48To122) {
  // The range goes from 0 to z and takes in the signs between digits and letters. The dash is 45
  // and the brace 123, both just outside. An empty name passes.
  for (const char* bueno : {"Contest_2", "", "User1", "a:b;c<=>?@[\\]^_`z"}) EXPECT_TRUE(NombrePerfilValido(bueno)) << bueno;
  for (const char* malo : {"Köln", "Field!", "dos palabras", "x{", "-"}) EXPECT_FALSE(NombrePerfilValido(malo)) << malo;
  EXPECT_EQ(NombrePerfilPorDefecto(3), "User3");
}

}  // namespace
}  // namespace zirko
