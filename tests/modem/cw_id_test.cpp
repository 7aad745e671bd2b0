#include "modem/cw_id.h"

#include <gtest/gtest.h>

#include "tests/modem/support/fakes.h"
#include "tests/modem/support/transmit_station.h"

namespace zirko {
namespace {

// Units written out by hand: dot "1", dash "111", "0" between elements,
// "000" after the character.
const char* const kE = "1000";
const char* const kA = "10111000";
const char* const k4 = "10101010111000";
const char* const kB = "111010101000";
const char* const kC = "11101011101000";
const char* const kI = "101000";
const char* const kN = "11101000";
const char* const k8 = "111011101110101000";
const char* const k0 = "1110111011101110111000";
const char* const kD = "1110101000";
const char* const kK = "111010111000";
const char* const kEspacio = "0000000";

TEST(CwIdentification, MorseUnitsByTheRule) {
  struct Caso {
    const char* texto;
    std::string unidades;
  } casos[] = {
      {"E", kE},
      {"A", kA},
      {"4", k4},
      {"0", k0},
      {" ", kEspacio},
      {"E-/.a", kE},  // only capitals and digits are sent
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(UnidadesMorse(c.texto), c.unidades) << c.texto;
}

TEST(CwIdentification, CallsignAndLocator) {
  const std::string indicativo = std::string(kE) + kA + k4 + kA + kB + kC + kEspacio;
  const std::string locator = std::string(kI) + kN + k8 + k0 + kD + kK + kEspacio;
  struct Caso {
    const char* indicativo;
    const char* locator;
    bool con_indicativo, con_locator;
    std::string unidades;
  } casos[] = {
      {"EA4ABC", "IN80DK", true, true, indicativo + locator},
      {"EA4ABC", "in80dk", false, true, locator},
      {"EA8/EA4ABC/P", "IN80DK", true, false, indicativo},  // the base callsign
      {"EA4ABC", "IN80DK", false, false, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(UnidadesMorse(TextoIdentificacionCW(c.indicativo, c.locator, c.con_indicativo, c.con_locator)),
              c.unidades)
        << c.indicativo << " " << c.con_indicativo << c.con_locator;
}

// An identification far longer than 248 units goes out whole before the pilot.
TEST(CwIdentification, LongIdentificationIsSentWhole) {
  prueba::Estacion e(50700000);
  e.salida.instantanea = true;
  e.datos.indicativo = "VK00000/MM";
  e.datos.locator = "QQ00XX";
  e.datos.cw_id = e.datos.cw_locator = true;
  ASSERT_TRUE(e.tx.IniciarTransmision());
  e.CorrerHastaRecepcion();
  const std::string u = e.tx.sIdentificacionCW;
  ASSERT_GT(u.size(), 248u);
  ASSERT_GT(e.salida.escritos.size(), u.size() + 8);
  for (size_t i = 0; i < u.size(); ++i) ASSERT_EQ(e.salida.escritos[i + 1], u[i] == '1' ? 1 : 0) << i;
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(e.salida.escritos[u.size() + 1 + i], 1);
}

}  // namespace
}  // namespace zirko
