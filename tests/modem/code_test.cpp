#include "modem/code.h"

#include <gtest/gtest.h>

#include "modem/modem.h"

namespace zirko {
namespace {

TEST(Code, BitTextsAndCrcWorkedValues) {
  EXPECT_EQ(EnteroABinario(0, 8), "00000000");
  EXPECT_EQ(EnteroABinario(5, 1), "101");
  EXPECT_EQ(EnteroABinario(123799256, 28), "0111011000010000011011011000");
  EXPECT_EQ(BinarioAEntero("0111011000010000011011011000"), 123799256u);
  EXPECT_EQ(BinarioAEntero(""), 0u);

  // Low byte 0 replaced by 27 (register 0x1400).
  EXPECT_EQ(CRCBits("0", 16), "0001101100010100");
  // High byte 0 replaced by 43 (register 0x005B).
  EXPECT_EQ(CRCBits("10101000100010", 16), "0101101100101011");
  EXPECT_EQ(CRCBits("10101000100010", 3), "011");
  EXPECT_EQ(CRCBits("10101000100010", 2), "11");
  // CRC-16/ARC check value 0xBB3D, low byte first.
  EXPECT_EQ(CRCBits("123456789", 16), "0011110110111011");
}

TEST(Code, SimplexWordsAndSymbolBits) {
  const TablasCodigo& t = IniciarTablasCodigo();
  const char* palabras[8] = {"0000000", "1010101", "0110011", "1100110",
                             "0001111", "1011010", "0111100", "1101001"};
  for (int v = 0; v < 8; ++v) {
    std::string w;
    for (int i = 1; i <= 7; ++i) w.push_back(t.bPalabrasCodigo[i][v] ? '1' : '0');
    EXPECT_EQ(w, palabras[v]) << v;
    EXPECT_EQ(4 * t.bBitsSimbolo[1][v] + 2 * t.bBitsSimbolo[2][v] + t.bBitsSimbolo[3][v], v);
  }
  int unos = 0;
  for (int k = 1; k <= 57; ++k) unos += t.bSecuenciaBlanqueo[k];
  EXPECT_GT(unos, 20);
  EXPECT_LT(unos, 37);
}

TEST(Code, PackingNormalisesEveryShape) {
  struct Caso {
    const char* entrada;
    const char* normal;
  } casos[] = {
      {"QQ9QQQ", "QQ9QQQ"}, {"EA4AB", "EA4AB "}, {"G4ABC", " G4ABC"}, {"EA4A", "EA4A  "},
      {"K1A", " K1A  "},    {"4X1AB", "4X1AB "}, {"2E0ABC", "2E0ABC"}, {"9A1AA", "9A1AA "},
  };
  for (const auto& c : casos) {
    std::string s = c.entrada;
    std::string bits = EmpaquetarIndicativo(s);
    EXPECT_EQ(s, c.normal);
    EXPECT_EQ(bits.size(), 28u);
  }
  std::string q = "QQ9QQQ";
  EXPECT_EQ(EmpaquetarIndicativo(q), "0111011000010000011011011000");
}

BitsTrama TramaDe(const std::string& bits) {
  BitsTrama t{};
  for (size_t k = 0; k < bits.size(); ++k) t[4 + k] = bits[k] == '1';
  return t;
}

TEST(Code, PackThenUnpackGivesTheCallsign) {
  for (const char* call : {"QQ9QQQ", "EA4ABC", "EA4AB", "G4ABC", "EA4A", "K1A", "4X1AB", "2E0ABC", "9A1AA",
                           "ZZ9ZZZ", "A0A"}) {
    std::string s = call;
    EXPECT_EQ(DesempaquetarIndicativo(TramaDe(EmpaquetarIndicativo(s))), call);
  }
  // Alphabet 6 has no "0" (a zero behind the letters comes back as "A") and
  // alphabet 7 no blank (a missing digit comes back as "0").
  struct Cb {
    const char *call, *vuelta;
  } cbs[] = {{"1AT123", "1AT123"},     {"3ZZ999", "3ZZ999"},    {"14AT101", "14AT101"},
             {"14AT001", "14ATA01"},   {"161AT009", "161ATA09"}, {"1AA1", "1AA10"}};
  for (const auto& c : cbs) {
    std::string s = c.call;
    std::string bits = EmpaquetarIndicativoCB(s);
    EXPECT_EQ(bits.size(), 35u);
    EXPECT_EQ(s.size(), 9u);
    EXPECT_EQ(DesempaquetarIndicativoCB(TramaDe(bits)), c.vuelta) << c.call;
  }
  // Beyond the largest number the first character is lost.
  EXPECT_EQ(DesempaquetarIndicativo(TramaDe(EnteroABinario(268435455, 28))).size(), 5u);
}

// Inverse of the composition: chips -> frame bits, to check the layout.
BitsTrama Deshacer(const Composicion& c, int bits_trama) {
  const TablasCodigo& t = IniciarTablasCodigo();
  const int W = bits_trama / 3, K = 7 * W;
  std::vector<int> inter(K + 1);
  for (int l = 1; l <= K; ++l) {
    EXPECT_EQ(c.bChips[2 * l], 1 - c.bChips[2 * l + 1]);
    inter[l] = c.bChips[2 * l + 1];
  }
  BitsTrama trama{};
  for (int g = 1; g <= W; ++g) {
    int v = -1;
    for (int u = 0; u < 8; ++u) {
      bool igual = true;
      for (int s = 1; s <= 7; ++s) igual &= t.bPalabrasCodigo[s][u] == inter[W * (s - 1) + g];
      if (igual) v = u;
    }
    EXPECT_GE(v, 0);
    for (int d = 1; d <= 3; ++d)
      trama[3 * (g - 1) + d - 1] = t.bBitsSimbolo[d][v] ^ t.bSecuenciaBlanqueo[3 * (g - 1) + d];
  }
  return trama;
}

TEST(Code, ComposedChipsCarryTheFrame) {
  Composicion c = ComponerCodigo("EA4ABC");
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.chips, 239);
  EXPECT_EQ(c.txtCodigo.size(), 239u);
  EXPECT_EQ(c.txtCodigo[0], '1');
  EXPECT_EQ(c.lblCodigo, "Code for 'EA4ABC' (239 bits)");
  BitsTrama t = Deshacer(c, 51);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t[k], 0);
  EXPECT_EQ(DesempaquetarIndicativo(t), "EA4ABC");
  std::string s = "EA4ABC";
  std::string cs = EmpaquetarIndicativo(s);
  std::string r16 = CRCBits(cs, 16);
  std::string esperado = cs + r16 + CRCBits(cs + r16, 3);
  for (int k = 5; k <= 51; ++k) EXPECT_EQ(t[k - 1], esperado[k - 5] == '1') << k;

  Composicion cb = ComponerCodigo("14AT001");
  ASSERT_TRUE(cb.ok);
  EXPECT_EQ(cb.chips, 267);
  EXPECT_EQ(cb.txtCodigo.size(), 267u);
  EXPECT_EQ(cb.lblCodigo, "Code for '14AT001' (267 bits)");
  BitsTrama tcb = Deshacer(cb, 57);
  EXPECT_EQ(DesempaquetarIndicativoCB(tcb), "14ATA01");
}

TEST(Code, RefusedCallsignsLeaveTheChipsAlone) {
  Modem modem;
  std::string indicativo = "EA4ABC";
  modem.SetFuenteIndicativo([&] { return indicativo; });
  ASSERT_TRUE(modem.ComponerCodigo());
  const auto antes = modem.bChips;
  for (const char* malo : {"", "ea4abc", "EA4ABC/P", "EA8/G4ABC", "EA4#BC", "EA4ABCDEFGHIJKLMNOPQRS", "ABCD1",
                           "EA3AB12", "K1A"}) {
    indicativo = malo;
    Composicion c = ComponerCodigo(malo);
    EXPECT_FALSE(c.ok) << malo;
    EXPECT_EQ(c.lblCodigo, "Callsign wrong") << malo;
    EXPECT_TRUE(c.txtCodigo.empty());
    EXPECT_FALSE(modem.ComponerCodigo());
    EXPECT_EQ(modem.bChips, antes) << malo;
  }
}

}  // namespace
}  // namespace zirko
