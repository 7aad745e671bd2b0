/*
 * Checks the Maidenhead locator arithmetic against fixed results: distance and bearing between two
 * squares, the coordinates of a square's centre, and the conversion between kilometres and miles.
 * The calculations take their strings by reference and upper-case them when they are valid, so the
 * tests pass named copies and look at those afterwards. Distances come back as text and bearings
 * as numbers, which is why bad input shows as an empty string in one and as 0 in the other.
 */
#include "radio/locator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numbers.h"

namespace zirko {
namespace {

TEST(Locator, WorkedDistancesAndBearings) {
  struct Caso {
    const char *a, *b, *km, *rumbo;
  } casos[] = {
      {"IN80dk", "JN18eu", "1051", "25.11"},
      {"JN18eu", "IN80dk", "1051", "209.40"},
      {"FN31pr", "JO01aa", "5440", "52.80"},
      {"JN11ck", "JN11cl", "5", "0.00"},
      {"JN11cl", "JN11ck", "5", "180.00"},
      {"JN11ck", "jn11ck", "0", "0.00"},
  };
  for (const auto& c : casos) {
    std::string a = c.a, b = c.b;
    EXPECT_EQ(CalcularDistancia(a, b), c.km) << c.a << " " << c.b;
    // Copied afresh, since the distance call has upper-cased both strings and the bearing must
    // also cope with the original case.
    a = c.a, b = c.b;
    EXPECT_EQ(Formato(CalcularRumbo(a, b), 1, 2), c.rumbo) << c.a << " " << c.b;
  }
}

TEST(Locator, CoordinatesAndForms) {
  std::string l = "IN80dk";
  TipoLatLon p = LocatorALatLon(l);
  // The centre of the square: N gives 130-90=40, digit 0 adds 0, k adds 10 x 2.5' and half a
  // square 1.25', so 40.4375. Longitude likewise: 160-180+16+0.25+0.041667=-3.708333.
  EXPECT_NEAR(p.Latitud, 40.4375, 1e-9);
  EXPECT_NEAR(p.Longitud, -3.708333, 1e-6);
  EXPECT_EQ(l, "IN80DK");

  l = "AA00aa";
  p = LocatorALatLon(l);
  EXPECT_NEAR(p.Latitud, -89.979167, 1e-6);
  EXPECT_NEAR(p.Longitud, -179.958333, 1e-6);
  l = "RR99xx";
  p = LocatorALatLon(l);
  EXPECT_NEAR(p.Latitud, 89.979167, 1e-6);
  EXPECT_NEAR(p.Longitud, 179.958333, 1e-6);

  EXPECT_EQ(ValidarLocator("jn11CK"), 1);
  EXPECT_EQ(FormatearLocator("jn11CK"), "JN11ck");
}

TEST(Locator, InvalidLocatorsGiveEmptyResultsAndStayUntouched) {
  // In order: too short, too long, S past the last field R, a letter in a digit's place, y past
  // the last subsquare x, empty, and bytes outside ASCII.
  for (const char* malo : {"JN11", "JN11ck1", "SA00aa", "JNA1ck", "JN11cy", "", "jn11c\xc3\xa9"}) {
    EXPECT_EQ(ValidarLocator(malo), 0) << malo;
    EXPECT_EQ(FormatearLocator(malo), "") << malo;
    std::string m = malo, bueno = "jn11ck";
    TipoLatLon p = LocatorALatLon(m);
    EXPECT_EQ(p.Latitud, 0);
    EXPECT_EQ(p.Longitud, 0);
    EXPECT_EQ(CalcularDistancia(m, bueno), "") << malo;
    // 0 is also the bearing due north, so the empty distance is what tells a bad locator apart.
    EXPECT_EQ(CalcularRumbo(bueno, m), 0) << malo;
    EXPECT_EQ(m, malo);
    EXPECT_EQ(bueno, "jn11ck");  // only valid pairs are upper-cased
  }
}

// Every pair of a coarse grid, antipodes and poles included, gives a whole
// distance and a bearing in [0, 360): never NaN, never an error.
TEST(Locator, NoPairGivesNaN) {
  std::vector<std::string> rejilla;
  for (char c1 : {'A', 'E', 'I', 'J', 'N', 'R'})
    for (char c2 : {'A', 'I', 'J', 'R'})
      for (const char* resto : {"00aa", "09ax", "99xx", "55mm"}) rejilla.push_back(std::string{c1, c2} + resto);
  for (const auto& x : rejilla) {
    for (const auto& y : rejilla) {
      std::string a = x, b = y;
      std::string km = CalcularDistancia(a, b);
      ASSERT_FALSE(km.empty());
      ASSERT_EQ(km.find_first_not_of("0123456789"), std::string::npos) << x << " " << y << " " << km;
      // Half a great circle, the longest distance there is; the antipodal pair below reaches it.
      ASSERT_LE(std::stoi(km), 20003);
      double r = CalcularRumbo(a, b);
      ASSERT_TRUE(r >= 0 && r < 360) << x << " " << y << " " << r;
    }
  }
  std::string a = "AI09ax", b = "JJ00aa";  // antipodal centres
  EXPECT_EQ(CalcularDistancia(a, b), "20003");
  EXPECT_NEAR(ArcoCoseno(-1), M_PI, 1e-15);
  // Rounding can push a cosine just past 1 or -1, where the library's acos gives NaN; the result
  // is held at 0 or pi instead.
  EXPECT_EQ(ArcoCoseno(1.0000001), 0);
  EXPECT_NEAR(ArcoCoseno(-1.0000001), M_PI, 1e-15);
}

TEST(Locator, KilometresAndMiles) {
  EXPECT_EQ(KmAMillas("1051"), "653");
  EXPECT_EQ(MillasAKm("653"), "1051");
  EXPECT_EQ(KmAMillas("12.5"), "8");
  EXPECT_EQ(KmAMillas("12.5 km"), "8");
  EXPECT_EQ(KmAMillas(""), "0");
  // 62 miles are about 99.8 km, so the result is rounded, not cut.
  EXPECT_EQ(MillasAKm("62"), "100");
  // Too large for a double: the result is empty, whereas empty input counts as 0.
  EXPECT_EQ(KmAMillas("1e400"), "");
}

}  // namespace
}  // namespace zirko
