// The protocol families' receive dispatch, tune command and TenTec AF gain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig/cat_families.h"

namespace zirko {
namespace {

// Keeps every callback in one list, in call order and with the received text appended, so a single
// vector comparison checks the driver chosen, the bytes passed on and what ran before it.
class Familias : public ReceptorFamilias {
 public:
  void PausarSondeoIcom() override { t.push_back("pausa"); }
  void ReiniciarVigilancia() override { t.push_back("vigilancia"); }
  void RecibirIcom(const std::string& s) override { t.push_back("icom:" + s); }
  void RecibirYaesu(const std::string& s) override { t.push_back("yaesu:" + s); }
  void RecibirKenwood(const std::string& s) override { t.push_back("kenwood:" + s); }
  void RecibirTentec(const std::string& s) override { t.push_back("tentec:" + s); }
  std::vector<std::string> t;
};

TEST(CatFamilies, TextGoesToTheDriverOfTheProtocolFamily) {
  struct Caso {
    // A plain int, cast at the call, so that a number with no driver, such as 7, can be tried too.
    int familia;
    // Held as a string with its own length, since a text that begins with a NUL would be empty as
    // a C string.
    std::string texto;
    std::vector<std::string> traza;
  } const casos[] = {
      {1, "\xFE\xFE", {"pausa", "icom:\xFE\xFE"}},
      {2, "abc", {"vigilancia", "yaesu:abc"}},
      {3, "FA007038000;", {"vigilancia", "kenwood:FA007038000;"}},
      {4, "x", {"vigilancia", "tentec:x"}},
      // a first character of code 0 reaches the driver without the watchdog
      {3, std::string("\0A", 2), {"kenwood:" + std::string("\0A", 2)}},
      // an empty read reaches only CI-V
      {1, "", {"pausa", "icom:"}},
      {3, "", {}},
      // no driver for the family: dropped
      {7, "abc", {}},
      {0, "abc", {}},
  };
  for (const auto& c : casos) {
    // A fresh recorder for each case, or the earlier traces would pile up in the comparison.
    Familias f;
    DespacharRecepcionCAT(static_cast<FamiliaProtocolo>(c.familia), f, c.texto);
    EXPECT_EQ(f.t, c.traza) << c.familia;
  }
}

TEST(CatFamilies, TuneCommandByFamily) {
  EXPECT_EQ(ComandoSintoniaDe(FamiliaProtocolo::Icom), ComandoSintonia::Icom);
  // These three share one form because their tune command is copied from the model's row, while
  // CI-V builds a frame for the rig's address.
  for (auto f : {FamiliaProtocolo::Yaesu, FamiliaProtocolo::Kenwood, FamiliaProtocolo::TenTec})
    EXPECT_EQ(ComandoSintoniaDe(f), ComandoSintonia::Texto);
  EXPECT_EQ(ComandoSintoniaDe(FamiliaProtocolo::Ninguna), ComandoSintonia::Ninguno);
}

TEST(CatFamilies, TenTecGainByte) {
  struct Caso {
    int valor;
    bool mitad;
    // The scale runs backwards: 100 gives 255 - 100 = 155. With `mitad` the range is halved, so 0
    // gives 127 and 254 gives 0.
    unsigned char byte;
  } const casos[] = {{0, false, 0xFF}, {255, false, 0x00}, {100, false, 155}, {0, true, 127}, {254, true, 0}};
  for (const Caso& c : casos) {
    const std::string cmd = ComandoGananciaTenTec("U", c.valor, c.mitad);
    // Stops the test here on a wrong length, before the bytes are indexed.
    ASSERT_EQ(cmd.size(), 3u);
    EXPECT_EQ(cmd[0], 'U');
    // Without the cast, 0xFF would compare as -1 where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(cmd[1]), c.byte) << c.valor << " " << c.mitad;
    EXPECT_EQ(cmd[2], '\r');
  }
}

}  // namespace
}  // namespace zirko
