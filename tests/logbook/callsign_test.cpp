/*
 * Pins the callsign rules through tables of inputs and expected texts: the CB pattern, the check
 * of an amateur callsign, the base callsign without its additions, and the key for a country
 * search. The functions are called separately on the same text, and an empty result means that it
 * was refused.
 */
#include "radio/callsign.h"

#include <gtest/gtest.h>

namespace zirko {
namespace {

TEST(Callsign, AnalysisTable) {
  struct Caso {
    const char *p, *cb, *valido, *base, *clave;
  } casos[] = {
      {"14AT001", "14AT001", "14AT001", "14AT001", "14AT001"},
      {"1AT123", "1AT123", "1AT123", "1AT123", "1AT123"},
      {"161AT001", "161AT001", "161AT001", "161AT001", "161AT001"},
      {"ea3abc", "", "EA3ABC", "EA3ABC", "EA3ABC"},
      {"Ea3abc", "", "", "EA3ABC", "EA3ABC"},
      {"4X1AB", "", "4X1AB", "4X1AB", "4X1AB"},
      {"ABCD1", "", "", "ABCD1", "ABCD1"},
      {"EA3AB12", "", "", "EA3AB12", "EA3AB12"},
      {"K1A", "", "", "K1A", "K1A"},
      {"EA8/G4ABC", "", "", "G4ABC", "EA8/"},
      {"G4ABC/P", "", "", "G4ABC", "G4ABC/"},
      {"K9ABC/4", "", "", "K9ABC", "K9ABC/"},
      {"EA8/G4ABC/P", "", "", "G4ABC", "EA8/"},
      {"ea8/g4abc", "", "", "G4ABC", "ea8/"},
      {"", "", "", "", ""},
  };
  // In "EA8/G4ABC/P" the base is the middle part, while the key runs up to and including the first
  // slash. The base is put in capitals, but a key cut at a slash keeps its case, as "ea8/" shows.
  for (const auto& c : casos) {
    EXPECT_EQ(ComprobarIndicativo(c.p), c.cb) << c.p;
    EXPECT_EQ(ValidarIndicativo(c.p), c.valido) << c.p;
    EXPECT_EQ(IndicativoBase(c.p), c.base) << c.p;
    EXPECT_EQ(PrefijoBusqueda(c.p), c.clave) << c.p;
  }
}

TEST(Callsign, BaseEdgesAndShortPrefix) {
  EXPECT_EQ(IndicativoBase("EA4#ABC"), "");
  EXPECT_EQ(IndicativoBase(std::string(21, 'A')), "");
  EXPECT_EQ(IndicativoBase(std::string(20, 'A')), std::string(20, 'A'));
  EXPECT_EQ(IndicativoBase("A/B/C/D"), "");
  // K1A alone comes back whole in the table above, but with "/P" added the P is what remains.
  EXPECT_EQ(IndicativoBase("K1A/P"), "P");
  EXPECT_EQ(TienePrefijoCorto("EA/G4ABC"), 1);
  EXPECT_EQ(TienePrefijoCorto("EA8/G4ABC"), 1);
  EXPECT_EQ(TienePrefijoCorto("F/G4ABC"), 0);
  EXPECT_EQ(TienePrefijoCorto("G4ABC/P"), 0);
  EXPECT_EQ(TienePrefijoCorto("G4ABC"), 0);
  EXPECT_EQ(TienePrefijoCorto("E\\G4ABC"), 0);
  EXPECT_EQ(TienePrefijoCorto("EA\\G4ABC"), 1);
  // CB pattern details: a short text fails, characters past n + 3 are not examined.
  EXPECT_EQ(ComprobarIndicativo("1AT"), "");
  EXPECT_EQ(ComprobarIndicativo("1ATX5ZZZZ"), "1ATX5ZZZZ");
  EXPECT_EQ(ComprobarIndicativo("0AT123"), "");
}

}  // namespace
}  // namespace zirko
