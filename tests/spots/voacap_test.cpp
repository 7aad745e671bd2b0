// VOACAP: the EIRP calculator's table, the two query addresses for a fixture
// station (values encoded, failed checks kept out) and section "VOACAP".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/settings_store.h"
#include "spots/voacap.h"
#include "spots/voacap_settings.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

// A row whose expected texts are null must give no result at all. That covers an SWR below 1, a
// negative length and the bands 0 and 10, just outside the accepted 1 to 9.
TEST(EirpCalculator, LossAndEIRPOfTheTable) {
  struct Caso {
    int banda;
    EntradaEIRP e;
    const char* perdida;  // nullptr: labels left as they were
    const char* eirp;
  };
  // The five inputs are power in watts, the two feeder lengths, SWR and antenna gain. In the third
  // row 100 W is 20 dBW, and 20 + 2 - 0.84 = 21.16 dBW is 130.6 W, shown as 131.
  const Caso casos[] = {
      {5, {"100", "20", "1", "1", "0"}, "0.6", "88"},      // 21 x 0.02666 = 0.55986 dB, 87.9 W
      {5, {"100", "20", "1", "5", "0"}, "1.1", "78"},      // 20 x 0.02666 x 2 + 0.02666 = 1.09306 dB
      {9, {"100", "20", "1", "1", "2"}, "0.8", "131"},     // 21 x 0.04 = 0.84 dB, 10^((20+2-0.84)/10)
      {5, {"", "20", "1", "1", "0"}, "0.6", "1"},          // no power: 0 dBW
      {1, {"20", "20", "1", "20", "-6"}, "1.4", "4"},  // the first row as the window starts
      {5, {"100", "20", "1", "0.9", "0"}, nullptr, nullptr},  // SWR below 1
      {5, {"100", "-1", "1", "1", "0"}, nullptr, nullptr},    // negative length
      {5, {"100", "20", "-3", "1", "0"}, nullptr, nullptr},
      {10, {"100", "20", "1", "1", "0"}, nullptr, nullptr},
      {0, {"100", "20", "1", "1", "0"}, nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    const auto r = CalcularEIRP(c.banda, c.e);
    if (!c.perdida) {
      EXPECT_FALSE(r) << c.banda << " " << c.e.swr << " " << c.e.longitud1;
      continue;
    }
    ASSERT_TRUE(r) << c.banda;
    EXPECT_EQ(r->perdida, c.perdida) << c.banda << " SWR " << c.e.swr;
    EXPECT_EQ(r->eirp, c.eirp) << c.banda << " SWR " << c.e.swr;
  }
  // Separators are dropped and the digits joined, with no rounding, so 12.5 turns into 125 and not
  // 12.
  EXPECT_EQ(SoloEnteros("12.5"), "125");
  EXPECT_EQ(SoloEnteros("1,000.0"), "10000");
  EXPECT_EQ(ComaAPunto("2,5"), "2.5");
}

// Base data that the query tests copy and then change in a field or two. A locator becomes the
// centre of its smallest square: in IN80dk, N and 0 give 40 degrees north, k adds 25 minutes and
// half a square 1.25 more, which makes 40.4375.
DatosVoacap Fixture() {
  DatosVoacap d;
  d.base = "https://voacap.example/hf/";
  d.anio = 2026;
  d.mes = 3;
  d.hora = 7;
  d.indicativo = "EA4ABC";
  d.locator = "IN80dk";
  d.otro_indicativo = "DL1XYZ";
  d.otro_locator = "JN58td";
  return d;
}

TEST(VoacapQueries, AddressesOfTheFixtureStation) {
  const DatosVoacap d = Fixture();
  EXPECT_EQ(ConsultaPuntoAPunto(d, "100", "Short").url,
            "https://voacap.example/hf/voacap.php?year=2026&month=3&txname=EA4ABC&txlat=40.4375&txlon=-3.7083"
            "&txantenna=isotrope.ant&txpower=0.100&txmode=22&rxname=DL1XYZ&rxlat=48.1458&rxlon=11.6250"
            "&rxantenna=isotrope.ant&path=Short");
  // Powers go out in kilowatts with three decimals. The area map sends the EIRP, 88 W as 0.088,
  // and not the transmitter power, which only has to pass the check. Band number 9 selects 28.295,
  // and the hour comes from the station data.
  EXPECT_EQ(ConsultaArea(d, "100", "88", 9, "Long").url,
            "https://voacap.example/hf/voaarea.php?time=7&band=28.295&year=2026&month=3&txname=EA4ABC"
            "&txlat=40.4375&txlon=-3.7083&txantenna=isotrope.ant&txpower=0.088&txmode=17"
            "&rxantenna=isotrope.ant&path=Long");
  DatosVoacap sin_base = d;
  sin_base.base.clear();
  // A backward search from position 0 can only match at the very start, so this checks how the
  // address begins: an empty base falls back to the default one.
  EXPECT_EQ(ConsultaArea(sin_base, "5", "1500", 1, "Short").url.rfind(std::string(kVoacapPorDefecto) +
                                                                          "voaarea.php?time=7&band=3.585&",
                                                                      0),
            0u);
  EXPECT_NE(ConsultaArea(d, "5", "1500", 1, "Short").url.find("&txpower=1.500&"), std::string::npos);
}

TEST(VoacapQueries, ValuesAreEncodedAndFailedChecksStayOut) {
  DatosVoacap d = Fixture();
  d.indicativo = "EA4ABC/P";
  // Left as it is, the & would add a second path value and the # would end the query. The own call
  // is percent-encoded, while this one fails its check and leaves rxname empty.
  d.otro_indicativo = "X&path=Long#";
  const std::string url = ConsultaPuntoAPunto(d, "100", "Short").url;
  EXPECT_NE(url.find("&txname=EA4ABC%2FP&"), std::string::npos) << url;
  EXPECT_NE(url.find("&rxname=&"), std::string::npos) << url;
  EXPECT_EQ(url.find("#"), std::string::npos);
  // Encoding works on UTF-8 bytes, so the accented letter takes two escapes.
  EXPECT_EQ(CodificarURL("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");

  struct Caso {
    const char* potencia;
    const char* locator;
    const char* otro_locator;
    ErrorVoacap error;
  };
  // Text, an empty box and 0.4 W all count as zero power. JN58&x has the length of a full locator,
  // so its characters must be checked as well.
  for (const Caso& c : {Caso{"", "IN80dk", "JN58td", ErrorVoacap::PotenciaCero},
                        Caso{"0.4", "IN80dk", "JN58td", ErrorVoacap::PotenciaCero},
                        Caso{"abc", "IN80dk", "JN58td", ErrorVoacap::PotenciaCero},
                        Caso{"100", "", "JN58td", ErrorVoacap::LocatorPropio},
                        Caso{"100", "IN80dk", "AA", ErrorVoacap::LocatorOtro},
                        Caso{"100", "IN80dk", "JN58&x", ErrorVoacap::LocatorOtro}}) {
    DatosVoacap e = Fixture();
    e.locator = c.locator;
    e.otro_locator = c.otro_locator;
    const ConsultaVoacap q = ConsultaPuntoAPunto(e, c.potencia, "Short");
    EXPECT_EQ(q.error, c.error) << c.potencia << " " << c.locator << " " << c.otro_locator;
    EXPECT_TRUE(q.url.empty());
  }
  // The area map needs no other station; an empty power blocks it too.
  DatosVoacap e = Fixture();
  e.otro_locator.clear();
  EXPECT_EQ(ConsultaArea(e, "100", "88", 5, "Short").error, ErrorVoacap::Ninguno);
  EXPECT_EQ(ConsultaArea(e, "", "88", 5, "Short").error, ErrorVoacap::PotenciaCero);
  EXPECT_EQ(ConsultaArea(e, "100", "", 10, "Short").error, ErrorVoacap::Banda);
}

TEST(VoacapSettings, EmptyKeysLeaveTheInitialTextsAndEveryBoxIsWritten) {
  const prueba::CarpetaTemporal dir("voacap");
  const std::string ini = (dir / "Zirko.ini").string();
  std::ofstream(ini) << "[VOACAP]\r\nSWR4=2.5\r\nPower=\r\nLongitud1=123456789012\r\nAntenna Gain 1=9\r\n";
  SettingsStore store(ini, (dir / "clave").string());

  TextosVoacap t = TextosInicialesVoacap();
  LeerVOACAP(store.Abrir(), t);
  // Keys count from 1 and the arrays from 0: SWR4 in the file lands in swr[3], while swr[2] has no
  // key and keeps its initial text.
  EXPECT_EQ(t.swr[2], "1.5");
  EXPECT_EQ(t.swr[3], "2.5");
  EXPECT_EQ(t.potencia, "20");
  EXPECT_EQ(t.longitud1, "123456789");  // a buffer of 10
  EXPECT_EQ(t.ganancia[0], "-6");       // "Antenna Gain 1" is not the key

  t.ganancia[8] = "7";
  ASSERT_TRUE(store.Escribir([&](Lote& l) { GuardarVOACAP(l, t); }));
  TextosVoacap u = TextosInicialesVoacap();
  LeerVOACAP(store.Abrir(), u);
  EXPECT_EQ(u.ganancia[8], "7");
  EXPECT_EQ(u.swr[3], "2.5");
  std::stringstream texto;
  texto << std::ifstream(ini).rdbuf();
  // The raw file is searched so that the key names are checked too. SWR9 was missing before and
  // Power was empty; both now hold the initial text.
  for (const char* clave : {"Antenna Gain1=-6", "SWR9=5", "Power=20", "Longitud2=1"})
    EXPECT_NE(texto.str().find(clave), std::string::npos) << clave;
}

}  // namespace
}  // namespace zirko
