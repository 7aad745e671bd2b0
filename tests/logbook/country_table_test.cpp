/*
 * Checks how a cty.dat text becomes a table of countries and how a callsign is looked up in it.
 * Loading reads the records, adds or substitutes the built-in ones, and refuses a file that holds
 * no records. A lookup then compares the callsign with the prefixes of each record, and the later
 * matching record of the file decides. Small texts made by Registro fix the rules one at a time,
 * and the installed country file, where present, checks them on real data.
 */
#include "logbook/country_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/random_bytes.h"
#include "tests/support/temp_folder.h"

namespace zirko::country_table_test {
namespace {

namespace fs = std::filesystem;

const char* const kCtyDebian = "/usr/share/hamradio-files/cty.dat";

std::string LeerTodo(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Builds one record in the file's layout: eight header fields, each ended by a colon, then the
// prefix list ended by a semicolon. The line break and the indent before the list are deliberate,
// as the first prefix is read with them in front.
std::string Registro(const char* nombre, const char* cont, const char* alias) {
  return std::string(nombre) + ":  14:  37:  " + cont + ":   40.32:     3.43:    -1.0:  XX:\r\n    " + alias +
         ";\r\n";
}

class CtyDebian : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so no test of this fixture
  // works on an empty table.
  void SetUp() override {
    if (!fs::exists(kCtyDebian)) GTEST_SKIP() << "hamradio-files is not installed";
    ASSERT_TRUE(tabla.CargarCtyDat(kCtyDebian));
  }
  TablaPaises tabla;
};

TEST_F(CtyDebian, LooksUpTheKnownCountries) {
  struct Caso {
    const char *indicativo, *pais;
  } casos[] = {
      {"EA8ABC", "Canary Islands"}, {"EA3ABC", "Spain"},   {"KH6ABC", "Hawaii"},
      {"UA9ABC", "Asiatic Russia"}, {"VE3ABC", "Canada"},  {"K1ABC", "United States"},
      {"ea3abc", "Spain"},          {"UA3ABC", "European Russia"},
      {"14AT001", ""},              {"K1A", ""},           {"EA3ABC/P", ""},
      {"Ea3abc", ""},
  };
  // With 0 the answer is the name alone, and with 1 the continent follows in brackets. Texts that
  // are not a plain amateur callsign, such as 14AT001, K1A, EA3ABC/P or the mixed-case Ea3abc,
  // find no country.
  for (const auto& c : casos) EXPECT_EQ(tabla.BuscarPais(c.indicativo, 0), c.pais) << c.indicativo;
  EXPECT_EQ(tabla.BuscarPais("EA3ABC", 1), "Spain (EU)");
  EXPECT_EQ(tabla.BuscarPais("K1ABC", 1), "United States (NA)");
  EXPECT_EQ(tabla.BuscarPais("UA9ABC", 1), "Asiatic Russia (AS)");
}

TEST_F(CtyDebian, CrlfCopyGivesTheSameTable) {
  std::string lf = LeerTodo(kCtyDebian);
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // The stream in its own braces below is closed at once, so the whole copy is written before it
  // is loaded.
  const prueba::CarpetaTemporal dir("zirko-cty");
  { std::ofstream(dir / "cty.dat", std::ios::binary) << crlf; }
  TablaPaises otra;
  ASSERT_TRUE(otra.CargarCtyDat(dir / "cty.dat"));
  // The sizes must agree before the loop, which uses one index for both tables.
  ASSERT_EQ(otra.Registros().size(), tabla.Registros().size());
  for (size_t n = 0; n < tabla.Registros().size(); ++n) {
    EXPECT_EQ(otra.Registros()[n].Nombre, tabla.Registros()[n].Nombre);
    EXPECT_EQ(otra.Registros()[n].Continente, tabla.Registros()[n].Continente);
    EXPECT_EQ(otra.Registros()[n].Alias, tabla.Registros()[n].Alias) << tabla.Registros()[n].Nombre;
  }
}

TEST(CountryTable, TheLaterRecordOfTheFileWins) {
  TablaPaises t;
  // EA8ABC begins with both EA and EA8. Position decides and not the length of the prefix: with
  // Canary Islands last it wins, and in the opposite order below Spain does.
  t.CargarTexto(Registro("Spain", "EU", "AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH") +
                Registro("Canary Islands", "AF", "AM8,AN8,AO8,EA8,EB8,EC8"));
  EXPECT_EQ(t.BuscarPais("EA8ABC", 1), "Canary Islands (AF)");
  EXPECT_EQ(t.BuscarPais("EA3ABC", 1), "Spain (EU)");
  t.CargarTexto(Registro("Canary Islands", "AF", "EA8") + Registro("Spain", "EU", "EA"));
  EXPECT_EQ(t.BuscarPais("EA8ABC", 0), "Spain");

  // The built-in United States record (alias K) takes the place of the file's.
  t.CargarTexto(Registro("Hawaii", "OC", "AH6,KH6,NH6,WH6") + Registro("United States of America", "NA", "K,W"));
  // KH6ABC also begins with K, so the United States record, coming after Hawaii, takes it.
  EXPECT_EQ(t.BuscarPais("KH6ABC", 0), "United States");
  t.CargarTexto(Registro("United States of America", "NA", "K,W") + Registro("Hawaii", "OC", "AH6,KH6,NH6,WH6"));
  EXPECT_EQ(t.BuscarPais("KH6ABC", 0), "Hawaii");
  EXPECT_EQ(t.BuscarPais("K1ABC", 0), "United States");
  // The file's record lists only K and W, so N1ABC can be found only through the built-in record.
  EXPECT_EQ(t.BuscarPais("N1ABC", 0), "United States");
}

TEST(CountryTable, ZoneOverridesNeverMatchAndMissingBuiltInsAreAdded) {
  TablaPaises t;
  // Only a zone-override item covers EA9: EA9ABC falls through to Spain.
  t.CargarTexto(Registro("Spain", "EU", "EA") + Registro("Ceuta & Melilla", "AF", "EA9(33),=EA9ABC,EA9[36]"));
  // None of the three forms counts as a prefix, not even "=EA9ABC", which is this very callsign.
  EXPECT_EQ(t.BuscarPais("EA9ABC", 0), "Spain");
  EXPECT_EQ(t.BuscarPais("G4ABC", 0), "");
  // The file had none of the eight built-in countries: they are still known.
  EXPECT_EQ(t.BuscarPais("VE3ABC", 1), "Canada (NA)");
  EXPECT_EQ(t.BuscarPais("UA9ABC", 0), "Asiatic Russia");
  EXPECT_EQ(t.BuscarPais("BY1ABC", 0), "China");

  TablaPaises vacia;
  EXPECT_FALSE(vacia.CargarCtyDat("/nonexistent/cty.dat"));
  EXPECT_TRUE(vacia.Vacia());
  EXPECT_EQ(vacia.BuscarPais("EA3ABC", 1), "");
}

TEST(CountryTable, LastItemOfEachBuiltInRecordMatches) {
  // The file holds none of them: every call below can only come from a
  // built-in record's last item.
  TablaPaises t;
  t.CargarTexto(Registro("Spain", "EU", "EA"));
  // A search that stopped one item short of the end of a list would pass the other tests and fail
  // here.
  struct Caso {
    const char *indicativo, *pais;
  } casos[] = {
      {"LW1ABC", "Argentina"}, {"XS1ABC", "China"},    {"ZZ1ABC", "Brazil"},
      {"XO2ABC", "Canada"},    {"UI9ABC", "Asiatic Russia"},
      {"4U1WB", "United States"},
  };
  for (const auto& c : casos) EXPECT_EQ(t.BuscarPais(c.indicativo, 0), c.pais) << c.indicativo;
}

TEST(CountryTable, RecordWithoutPrefixesMatchesNothing) {
  TablaPaises t;
  // An empty text is a prefix of any callsign. If blank items were compared as they stand, these
  // two records would match everything and, coming after Spain, would win.
  t.CargarTexto(Registro("Spain", "EU", "EA") + Registro("Nowhere", "EU", "") +
                Registro("Blanks", "EU", " , ,"));
  EXPECT_EQ(t.BuscarPais("EA3ABC", 0), "Spain");
  EXPECT_EQ(t.BuscarPais("G4ABC", 0), "");
}

TEST(CountryTable, OnlyRegularFilesAreRead) {
  const prueba::CarpetaTemporal dir("zirko-cty-kinds");
  fs::create_directories(dir / "folder");
  // A plain open of a FIFO for reading blocks until some process opens it for writing, and here
  // none does, so reading it like a file would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const fs::path& p : {dir / "folder", dir / "fifo", fs::path("/proc/self/mem"), fs::path("/dev/null")}) {
    TablaPaises t;
    EXPECT_FALSE(t.CargarCtyDat(p)) << p;  // neither blocks nor throws
    EXPECT_TRUE(t.Vacia()) << p;
  }
}

// A file that is no country file (random bytes, no records at all, another
// program's file) is refused whole, so that no contact takes a country from
// it; one that is one with a few damaged records is read.
TEST(CountryTable, AFileThatIsNoCountryFileIsRefused) {
  const prueba::CarpetaTemporal dir("zirko-cty-damaged");
  const std::string azar = prueba::BytesAlAzar(64 * 1024, 12345);
  // The INI text contains colons and semicolons like a country record and is still refused, so
  // separators alone are not enough. One bad record between two good ones does not spoil the file.
  struct Caso {
    const char* nombre;
    std::string texto;
    bool leido;
  } casos[] = {
      {"random bytes", azar, false},
      {"empty", "", false},
      {"text without records", "Country list\nto be filled in later\n", false},
      {"an INI file", "[Remote]\r\nOpcion=2;\r\nPuerto Servidor=7800:\r\n", false},
      {"a country file", Registro("Spain", "EU", "EA") + Registro("Japan", "AS", "JA"), true},
      {"one damaged record of three",
       Registro("Spain", "EU", "EA") + "garbage: here;" + Registro("Japan", "AS", "JA"), true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case writes over the same file: opening the stream empties it, and the temporary stream
    // closes at the end of the statement, before the load.
    std::ofstream(dir / "cty.dat", std::ios::binary) << c.texto;
    TablaPaises t;
    EXPECT_EQ(t.CargarCtyDat(dir / "cty.dat"), c.leido);
    EXPECT_EQ(t.Vacia(), !c.leido);
    EXPECT_EQ(t.BuscarPais("EA3ABC", 0), c.leido ? "Spain" : "");
  }
}

TEST(CountryTable, CoincidePrefijo) {
  struct Caso {
    const char *item, *clave;
    uint8_t r;
  } casos[] = {
      {"EA8", "EA8ABC", 1},      {"\r\n    EA8", "EA8ABC", 1}, {"EA8(33)", "EA8ABC", 0},
      {"EA8[36]", "EA8ABC", 0},  {"=EA8ABC", "EA8ABC", 0},     {"ea8", "EA8ABC", 0},
      {"EA8ABCD", "EA8ABC", 0},  {"EA8ABC", "EA8ABC", 1},      {"EB", "EA8ABC", 0},
      {"", "EA8ABC", 0},         {"  ", "EA8ABC", 0},
  };
  // The item must be the beginning of the key once the line break and blanks before it are
  // dropped. EA8ABC equals the key and matches, while EA8ABCD is longer and cannot. Case is not
  // adjusted, and a blank item matches nothing.
  for (const auto& c : casos) EXPECT_EQ(CoincidePrefijo(c.item, c.clave), c.r) << c.item;
}

}  // namespace
}  // namespace zirko::country_table_test
