/*
 * Checks how the station's settings travel between the ini file and the program's state. A test
 * builds an Estacion on paths in a temporary folder, calls Arrancar to load what the file holds,
 * and compares the fields by name through Estado or reads the volume levels through config. In the
 * other direction it changes the station's objects, saves, and looks at the file's text, the store
 * or a second Estacion on the same file. The cases cover missing, odd and out-of-range values as
 * well as the number that a profile adds to its section names.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "settings/volume_store.h"
#include "station_fixture.h"
#include "tests/support/case_name.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;
using prueba::Estacion;
using prueba::Estado;

struct Esperado {
  std::string seccion, clave, valor;
  bool compartida;
};

// Reads rows of the form section|key|value, skipping empty lines and those starting with '#'. Only
// the first two bars split a row, so a value may hold bars of its own. The section must not be
// empty, because its last character is looked at. A file that does not open gives an empty list.
std::vector<Esperado> LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(ZIRKO_DATOS_AJUSTES) + "/" + nombre);
  std::vector<Esperado> v;
  std::string linea;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    size_t a = linea.find('|'), b = linea.find('|', a + 1);
    Esperado e{linea.substr(0, a), linea.substr(a + 1, b - a - 1), linea.substr(b + 1), false};
    // The star is a mark on the row and not part of the stored name: "BEACON*|X|1" would give
    // section BEACON, key X, value 1 and compartida true.
    if (e.seccion.back() == '*') {
      e.seccion.pop_back();
      e.compartida = true;
    }
    v.push_back(e);
  }
  return v;
}

// Counts the lines holding an '='. After a hit the search jumps to the end of that line, so
// "Antena=dipole=40" counts once. A last line without a newline leaves i at npos, which ends the
// loop.
size_t LineasDeClave(const std::string& archivo) {
  size_t n = 0, i = 0;
  while ((i = archivo.find('=', i)) != std::string::npos) {
    ++n;
    i = archivo.find('\n', i);
  }
  return n;
}

// Gives the tests their paths only: no ini file exists yet, and a test that writes one by hand
// first creates the Zirko folder. dir is declared first because ini and clave are built from it.
class Sections : public ::testing::Test {
 protected:
  CarpetaTemporal dir;
  std::string ini = dir / "Zirko/Zirko.ini";
  std::string clave = dir / "key";
};

TEST_F(Sections, AnEmptyFileGivesEveryDefault) {
  std::filesystem::create_directories(dir / "Zirko");
  prueba::EscribirBytes(ini, "");
  Estacion e(ini, clave);
  e.Arrancar();
  auto m = Estado(e);
  EXPECT_EQ(m["dial"], "136.0");
  EXPECT_EQ(m["sUltimaFrecuencia"], "136.0");
  EXPECT_EQ(m["Mode"], "10");
  EXPECT_EQ(m["perfil"], "1");
  EXPECT_EQ(m["mnuUsuario"], "User1");
  EXPECT_EQ(e.menu.TituloItem(8), "User8");
  EXPECT_EQ(m["Entrada"], "0");
  // The input list's click runs once more after its index is set.
  EXPECT_NE(std::find(e.log.begin(), e.log.end(), "cboTarjetaSonidoentrada_Click"), e.log.end());
  // Marker values: with no level stored, the readers return 0 and must leave the caller's variable
  // untouched.
  int32_t rx = 777, tx = 888;
  EXPECT_EQ(e.config.LeerVolumenAF(rx), 0);
  EXPECT_EQ(e.config.LeerVolumenTX(tx), 0);
  EXPECT_EQ(rx, 777);
  EXPECT_EQ(tx, 888);

  // Written back, the defaults are exactly the fixture's keys.
  e.GuardarTodo();
  const auto esperados = LeerFixture("defaults.txt");
  Instantanea a = e.store.Abrir();
  for (const auto& k : esperados) {
    SCOPED_TRACE(k.seccion + "|" + k.clave);
    auto v = a.Leer(k.seccion, k.clave, 200);
    EXPECT_EQ(v.value_or(""), k.valor);
    // value_or("") makes a missing key look like an empty one, so for empty defaults the file's
    // text must show the key's own line with nothing after the '='.
    if (k.valor.empty()) {
      EXPECT_NE(prueba::LeerBytes(ini).find("\n" + k.clave + "=\n"), std::string::npos);
    }
  }
  // The loop proves that the fixture's keys are in the file; equal counts prove that the file has
  // no others.
  EXPECT_EQ(LineasDeClave(prueba::LeerBytes(ini)), esperados.size());
}

// Sets values that a plain load would not give. The texts are awkward on purpose: outer spaces,
// quotes, an accent, brackets and '=' signs must all come back unchanged. RoundTrip applies it
// both to the station it saves and to the one it compares with.
void PonerValoresNoPorDefecto(Estacion& e) {
  e.principal.frecuencia = "7038.6";
  e.principal.colour = 6;
  e.principal.resolucion = 2;
  e.principal.idioma = 15;
  e.principal.color_waterfall = 1;
  e.principal.alarma = false;
  e.principal.waterfall = true;
  e.principal.all_spots = false;
  e.principal.auto_qso = true;
  e.principal.MostrarModo(false);
  e.datos.casillas = {true, true, true, true};
  e.datos.textos = {"EA1ABC/P", "Juan Pérez", "  Lugo, \"casa\"  ", "IN73XA", "5",
                    "inverted L 20 m", "'T'", "dipole=40", "[yagi]", "=UHF="};
  e.tarjeta.att = true;
  e.tarjeta.indice_entrada = 2;
  e.tarjeta.indice_salida = 1;
  e.beacon.valor = 11;
  for (int i = 1; i <= 8; ++i) e.nombres.PonerNombre(i, "Contest_" + std::to_string(i));
}

class RoundTrip : public Sections, public ::testing::WithParamInterface<int> {};

TEST_P(RoundTrip, WritingAndReadingEveryKeyIsTheIdentity) {
  const int perfil = GetParam();
  {
    // The first station lives only in this block, so what the next one shows can only have come
    // from the file. The profile is switched before the values are set, so that they are saved
    // under that profile's sections.
    Estacion e(ini, clave);
    e.Arrancar();
    ASSERT_TRUE(e.config.CambiarUsuario(perfil));
    PonerValoresNoPorDefecto(e);
    e.menu.MarcarItem(perfil);
    e.GuardarTodo();
    e.config.GuardarVolumenAF(12345);
    e.config.GuardarVolumenTX(65535);
  }
  Estacion e(ini, clave);
  e.Arrancar();
  auto m = Estado(e);
  // Never started: its state comes from the setters alone, which makes it an independent answer to
  // compare with.
  Estacion esperado(ini, clave);
  PonerValoresNoPorDefecto(esperado);
  esperado.menu.MarcarItem(perfil);
  esperado.datos.textos[0] = "EA1ABC/P";
  auto x = Estado(esperado);
  x["dial"] = "136.0";  // the caller puts sUltimaFrecuencia on the dial
  x["sUltimaFrecuencia"] = "7038.6";
  x["mnuUsuario"] = "Contest_" + std::to_string(perfil);
  EXPECT_EQ(m, x);
  int32_t rx = 0, tx = 0;
  EXPECT_EQ(e.config.LeerVolumenAF(rx), 1);
  EXPECT_EQ(e.config.LeerVolumenTX(tx), 1);
  EXPECT_EQ(rx, 12345);
  EXPECT_EQ(tx, 65535);

  const std::string archivo = prueba::LeerBytes(ini);
  // Profile 1 uses the bare section names and the others append their number, so profile 5 writes
  // [Pantalla5].
  const std::string sufijo = perfil == 1 ? "" : std::to_string(perfil);
  EXPECT_NE(archivo.find("[Pantalla" + sufijo + "]"), std::string::npos);
  // Mode is looked up in the bare section whatever the profile, while Auto QSO is looked up in the
  // profile's own: with profile 5 this shows that Mode is shared.
  EXPECT_EQ(e.store.Abrir().Leer("Conmutadores", "Mode", 10), "0");
  EXPECT_EQ(e.store.Abrir().Leer("Conmutadores" + sufijo, "Auto QSO", 10), "1");
  EXPECT_NE(archivo.find("NumeroUsuario=" + std::to_string(perfil)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RoundTrip, ::testing::Values(1, 5),
                         [](const auto& i) { return "Profile" + std::to_string(i.param); });

// One stored text and the state it must lead to. campo is the name in Estado's map, which can
// differ from the key: "Ultima Frecuencia" shows up as sUltimaFrecuencia.
struct CasoValor {
  const char* seccion;
  const char* clave;
  const char* guardado;
  const char* campo;
  const char* esperado;
};

class StoredValue : public Sections, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(StoredValue, GivesTheValueOrTheDefaultWithoutStoppingTheProgram) {
  const auto& c = GetParam();
  std::filesystem::create_directories(dir / "Zirko");
  prueba::EscribirBytes(ini, std::string("[") + c.seccion + "]\n" + c.clave + "=" + c.guardado + "\n");
  Estacion e(ini, clave);
  e.Arrancar();
  EXPECT_EQ(Estado(e)[c.campo], c.esperado);
}

// The fields treat bad values differently. Color falls back to its default 3 for 0, 8 or text,
// whereas the beacon's X is brought to the nearest limit: 0 gives 1 and 15 gives 12. Halves round
// to the even number, so 2.5 gives 2 and 3.5 gives 4. A profile number of 13 gives 3 but 3.0 gives
// 1, as if only the last character counted. Texts that are too long are cut, a profile name to 39
// characters.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValue,
    ::testing::Values(
        CasoValor{"Pantalla", "Color", "7", "Color", "7"}, CasoValor{"Pantalla", "Color", "0", "Color", "3"},
        CasoValor{"Pantalla", "Color", "8", "Color", "3"}, CasoValor{"Pantalla", "Color", "1e400", "Color", "3"},
        CasoValor{"Pantalla", "Color", "-1e400", "Color", "3"}, CasoValor{"Pantalla", "Color", "abc", "Color", "3"},
        CasoValor{"Pantalla", "Color", "4.5", "Color", "4"}, CasoValor{"Pantalla", "Resolucion", "3", "Resolucion", "1"},
        CasoValor{"Idioma", "Idioma", "16", "Idioma", "1"}, CasoValor{"Idioma", "Idioma", "15", "Idioma", "15"},
        CasoValor{"Idioma", "Idioma", "99999999999999999999", "Idioma", "1"},
        CasoValor{"Fuente", "TipoWaterfall", "3", "TipoWaterfall", "2"},
        CasoValor{"Fuente", "TipoWaterfall", "1", "TipoWaterfall", "1"},
        CasoValor{"BEACON", "X", "0", "X", "1"}, CasoValor{"BEACON", "X", "15", "X", "12"},
        CasoValor{"BEACON", "X", "2.5", "X", "2"}, CasoValor{"BEACON", "X", "3.5", "X", "4"},
        CasoValor{"BEACON", "X", "abc", "X", "1"}, CasoValor{"BEACON", "X", "1e400", "X", "4"},
        CasoValor{"Frecuencia", "Ultima Frecuencia", "0", "sUltimaFrecuencia", "136.0"},
        CasoValor{"Frecuencia", "Ultima Frecuencia", "-5", "sUltimaFrecuencia", "136.0"},
        CasoValor{"Frecuencia", "Ultima Frecuencia", "abc", "sUltimaFrecuencia", "136.0"},
        CasoValor{"Frecuencia", "Ultima Frecuencia", "1e400", "sUltimaFrecuencia", "136.0"},
        CasoValor{"Frecuencia", "Ultima Frecuencia", "1e10", "sUltimaFrecuencia", "136.0"},
        CasoValor{"Frecuencia", "Ultima Frecuencia", "7.0385", "sUltimaFrecuencia", "7.0385"},
        CasoValor{"Tarjeta Sonido", "Entrada", "5", "Entrada", "0"},
        CasoValor{"Tarjeta Sonido", "Entrada", "2", "Entrada", "2"},
        CasoValor{"Tarjeta Sonido", "Entrada", "-1", "Entrada", "0"},
        CasoValor{"Tarjeta Sonido", "Salida", "1e400", "Salida", "0"},
        CasoValor{"Conmutadores", "Alarma", "1.0", "Alarma", "1"},
        CasoValor{"Conmutadores", "Alarma", "2", "Alarma", "0"},
        CasoValor{"Conmutadores", "Alarma", "abc", "Alarma", "0"},
        CasoValor{"Conmutadores", "WaterFall", "1", "WaterFall", "1"},
        CasoValor{"Conmutadores", "Spots", "abc", "Spots", "0"},
        CasoValor{"Conmutadores", "Mode", "0", "Mode", "01"},
        CasoValor{"Operador", "Callsign", "ea1abc", "Callsign", "EA1ABC"},
        CasoValor{"Operador", "QTH", "0123456789012345678901234567890123456789012345678901234567890123456789"
                                     "012345678901234567890123456789",
                  "QTH", "01234567890123456789012345678901234567890123456789012345678901234567890123456789"
                         "012345678"},
        CasoValor{"User Profiles", "NumeroUsuario", "3", "perfil", "3"},
        CasoValor{"User Profiles", "NumeroUsuario", "13", "perfil", "3"},
        CasoValor{"User Profiles", "NumeroUsuario", "0", "perfil", "1"},
        CasoValor{"User Profiles", "NumeroUsuario", "9", "perfil", "1"},
        CasoValor{"User Profiles", "NumeroUsuario", "3.0", "perfil", "1"},
        CasoValor{"User Profiles", "3", "0123456789012345678901234567890123456789012345", "nombre3",
                  "012345678901234567890123456789012345678"}),
    [](const auto& i) { return prueba::NombreCaso({i.param.seccion, i.param.clave, i.param.guardado}); });

// 70000 is above the highest level, 65535, and 1e400 overflows; both are refused like a missing
// key, with 0 returned and the variable unchanged.
TEST_F(Sections, LevelsOutOfRangeAreNotTakenAndSDRKeysFollowTheRig) {
  std::filesystem::create_directories(dir / "Zirko");
  prueba::EscribirBytes(ini,
                        "[Tarjeta Sonido]\nVolumen AF=70000\nVolumen TX=1e400\n"
                        "Volumen AF SDR=300\nVolumen TX SDR=400\n");
  Estacion e(ini, clave);
  e.Arrancar();
  int32_t rx = 5, tx = 6;
  EXPECT_EQ(e.config.LeerVolumenAF(rx), 0);
  EXPECT_EQ(e.config.LeerVolumenTX(tx), 0);
  EXPECT_EQ(rx, 5);
  EXPECT_EQ(tx, 6);
  e.rig.sdr = true;
  e.rig.tipo_sdr = 1;  // an SDR that only receives uses the plain keys for both directions
  // The 0 tells which key was read: the plain one holds the refused 70000, while the SDR one holds
  // a valid 300.
  EXPECT_EQ(e.config.LeerVolumenAF(rx), 0);
  e.rig.tipo_sdr = 2;
  EXPECT_EQ(e.config.LeerVolumenAF(rx), 1);
  EXPECT_EQ(e.config.LeerVolumenTX(tx), 1);
  EXPECT_EQ(rx, 300);
  EXPECT_EQ(tx, 400);
  // Saving picks its key by the rig as reading does: 301 goes to the SDR key under type 2, then 99
  // to the plain key under type 1, and neither overwrites the other.
  e.config.GuardarVolumenAF(301);
  e.rig.tipo_sdr = 1;
  e.config.GuardarVolumenAF(99);
  Instantanea a = e.store.Abrir();
  EXPECT_EQ(a.Leer("Tarjeta Sonido", "Volumen AF SDR", 10), "301");
  EXPECT_EQ(a.Leer("Tarjeta Sonido", "Volumen AF", 10), "99");
}

// The mixer's store is built once and follows later profile changes: levels saved under profile 4
// land in "Tarjeta Sonido4", and back in profile 1, where none was saved, reading gives nullopt.
TEST_F(Sections, MixerSavesAndReadsItsLevelsByTheActiveProfile) {
  Estacion e(ini, clave);
  e.Arrancar();
  AlmacenVolumenesAjustes almacen(e.config);
  EXPECT_EQ(almacen.LeerVolumenAF(), std::nullopt);
  ASSERT_TRUE(e.config.CambiarUsuario(4));
  almacen.GuardarVolumenAF(40000);
  almacen.GuardarVolumenTX(20000);
  EXPECT_EQ(e.store.Abrir().Leer("Tarjeta Sonido4", "Volumen TX", 10), "20000");
  EXPECT_EQ(almacen.LeerVolumenAF(), 40000u);
  ASSERT_TRUE(e.config.CambiarUsuario(1));
  EXPECT_EQ(almacen.LeerVolumenTX(), std::nullopt);
}

TEST_F(Sections, WithoutAMenuMarkTheKeyIsRemovedAndReadingGivesTheDefault) {
  Estacion e(ini, clave);
  e.Arrancar();
  e.principal.idioma = 7;
  e.config.GuardarPantalla();
  EXPECT_EQ(e.store.Abrir().Leer("Idioma", "Idioma", 50), "7");
  // 0 stands for no language marked, and with both mode marks off there is no mode to store
  // either. Saving must then delete the keys, or the earlier 7 would come back at the next load.
  e.principal.idioma = 0;
  e.principal.modo_on = e.principal.modo_off = false;
  e.config.GuardarPantalla();
  Instantanea a = e.store.Abrir();
  EXPECT_EQ(a.Leer("Idioma", "Idioma", 50), std::nullopt);
  EXPECT_EQ(a.Leer("Conmutadores", "Mode", 50), std::nullopt);
  e.config.LeerPantalla();
  EXPECT_EQ(e.principal.idioma, 1);
}

}  // namespace
}  // namespace zirko
