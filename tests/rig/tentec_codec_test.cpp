// TenTec as byte tables: frequency encodings, power and AF gain commands,
// status answers, and SWR from forward and reflected power.
#include "rig/drivers/tentec/tentec_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zirko::tentec {
namespace {

// Models are picked by position in Emisoras(), so a row inserted ahead of one used here would
// quietly point the tests at another radio.
const RegistroEmisora& M(int n) { return Emisoras()[n]; }
Bytes T(const char* s) { return BytesDeTexto(s); }
const Bytes kCR{0x0D};

constexpr int kEagle = 93, kOrion = 94, kJupiter = 95, kArgonaut = 96, kOmniVII = 98, kPegasus = 121;

TEST(TentecBuilders, FrequencyInItsThreeEncodings) {
  // Eight decimal digits in plain text: 7,040,000 Hz is padded to 07040000. The mode command for
  // slot 30 comes along with the frequency.
  EXPECT_EQ(ComandoFrecuenciaTentec(M(kEagle), 7'040'000),
            (ComandosRanura{{27, T("*AF07040000") + kCR}, {30, T("*RMM0") + kCR}}));
  // Four binary bytes, highest first: 0x00D97010 is 14,250,000. Here the carriage return follows
  // raw bytes, not digits.
  EXPECT_EQ(ComandoFrecuenciaTentec(M(kJupiter), 14'250'000),
            (ComandosRanura{{27, T("*A") + BytesHex("00 D9 70 10 0D")}, {30, T("*M11") + kCR}}));
  // Two commands for one frequency: they share the first four bytes and differ in the last two, so
  // slots 27 and 28 must be filled together.
  EXPECT_EQ(ComandoFrecuenciaTentec(M(kPegasus), 14'250'000),
            (ComandosRanura{{27, T("N") + BytesHex("5C 94 09 9B 67 71 0D")},
                            {28, T("T") + BytesHex("5C 94 09 9B 12 21 0D")}}));
  EXPECT_TRUE(ComandoFrecuenciaTentec(M(kEagle), 30'000'001).empty());  // above the model's highest
  EXPECT_TRUE(ComandoFrecuenciaTentec(M(kPegasus), -5).empty());
  // The upper limit is inclusive: exactly 30 MHz still gives both commands.
  EXPECT_EQ(ComandoFrecuenciaTentec(M(kPegasus), 30'000'000).size(), 2u);
}

TEST(TentecBuilders, PowerAndAfGain) {
  // One byte carries the level here, on a scale that starts at 5 and not at 0: 50 gives 0x8B (139)
  // and 93 already reaches 0xFF. The Eagle below takes the level as decimal text instead.
  EXPECT_EQ(ComandoPotenciaTentec(M(kPegasus), 50), (ComandoRanura{31, T("P") + BytesHex("8B 0D")}));
  EXPECT_EQ(ComandoPotenciaTentec(M(kPegasus), 93), (ComandoRanura{31, T("P") + BytesHex("FF 0D")}));
  EXPECT_EQ(ComandoPotenciaTentec(M(kPegasus), 94), (ComandoRanura{31, T("P") + BytesHex("FF 0D")}));  // held, not wrapped
  EXPECT_EQ(ComandoPotenciaTentec(M(kPegasus), 0), (ComandoRanura{31, T("P") + BytesHex("05 0D")}));
  EXPECT_EQ(ComandoPotenciaTentec(M(kEagle), 50), (ComandoRanura{31, T("*TP50") + kCR}));

  // The byte falls as the gain rises: 255 - 55 = 200 (0xC8). The Omni VII takes half of that, 100
  // (0x64).
  EXPECT_EQ(ComandoGananciaAFTentec(M(kJupiter), 55), (ComandoRanura{43, T("*U") + BytesHex("C8 0D")}));
  EXPECT_EQ(ComandoGananciaAFTentec(M(kOmniVII), 55), (ComandoRanura{43, T("*U") + BytesHex("64 0D")}));
  EXPECT_EQ(ComandoGananciaAFTentec(M(kPegasus), 0), (ComandoRanura{43, T("V") + BytesHex("FF 0D")}));
  EXPECT_FALSE(ComandoGananciaAFTentec(M(kEagle), 55).has_value());
}

TEST(TentecBuilders, AfGainByte) {
  struct Caso {
    int valor;
    bool mitad;
    unsigned char byte;
  } const casos[] = {{0, false, 0xFF}, {255, false, 0x00}, {100, false, 155}, {0, true, 127}, {254, true, 0}};
  for (const Caso& c : casos) {
    const std::string cmd = TextoGananciaAF("U", c.valor, c.mitad);
    ASSERT_EQ(cmd.size(), 3u);
    EXPECT_EQ(cmd[0], 'U');
    // The cast matters where char is signed: 0xFF would otherwise compare as -1 and never equal
    // 255.
    EXPECT_EQ(static_cast<unsigned char>(cmd[1]), c.byte) << c.valor << " " << c.mitad;
    EXPECT_EQ(cmd[2], '\r');
  }
}

TEST(TentecBuilders, SetUpWhenTheRigIsFound) {
  AjusteTentec orion = AplicarComandosTentec(M(kOrion), 128, 150, true, EstadoSintonizador::Apagado);
  std::vector<int> ranuras;
  for (const auto& c : orion.comandos) ranuras.push_back(c.ranura);
  // The order is compared too, not just which slots are present.
  EXPECT_EQ(ranuras, (std::vector<int>{30, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 39, 29, 15, 41, 35}));
  EXPECT_FALSE(orion.muestra_af);
  ASSERT_TRUE(orion.barra.has_value());
  EXPECT_EQ(*orion.barra, (BarraPotencia{100, 5, 100}));  // a saved 150 is clamped

  AjusteTentec pegasus = AplicarComandosTentec(M(kPegasus), 55, 30, false, EstadoSintonizador::Desconocido);
  EXPECT_EQ(pegasus.comandos.front(), (ComandoRanura{0, T("P1") + kCR}));
  // The saved gain of 55 goes out inverted, 255 - 55 = 200, as in the gain test above.
  EXPECT_EQ(pegasus.comandos.back(), (ComandoRanura{43, T("V") + BytesHex("C8 0D")}));
  EXPECT_TRUE(pegasus.muestra_af);
  EXPECT_EQ(*pegasus.barra, (BarraPotencia{100, 5, 30}));
  EXPECT_FALSE(AplicarComandosTentec(M(kArgonaut), 0, 30, false, {}).barra.has_value());
}

TEST(TentecDecoders, StatusAndPower) {
  // The answer holds the same four bytes that set 14.25 MHz, behind the letter A (0x41).
  Bytes jupiter = BytesHex("41 00 D9 70 10 0D");
  EXPECT_EQ(LeerFrecuenciaTentec(M(kJupiter), jupiter), 14'250'000);
  Bytes orion = T("@AF14250000") + kCR;
  EXPECT_EQ(LeerFrecuenciaTentec(M(kOrion), orion), 14'250'000);
  // One bad digit or a cut answer gives no reading, never a partial frequency.
  EXPECT_FALSE(LeerFrecuenciaTentec(M(kOrion), T("@AF1425X000") + kCR).has_value());
  EXPECT_FALSE(LeerFrecuenciaTentec(M(kOrion), T("@AF142")).has_value());
  EXPECT_FALSE(LeerFrecuenciaTentec(M(kJupiter), BytesHex("41 00 00 00 78 0D")).has_value());  // 120 Hz
  EXPECT_FALSE(LeerFrecuenciaTentec(M(kPegasus), jupiter).has_value());
  // The byte after the leading 0x66 is returned as it stands, 0x64 = 100, with no scaling.
  EXPECT_EQ(LeerPotenciaTentec(BytesHex("66 64 0D")), 0x64);
  EXPECT_FALSE(LeerPotenciaTentec(BytesHex("66")).has_value());
  EXPECT_EQ(PedirPotenciaReflejadaTentec(M(kJupiter)), (PeticionBinaria{T("?R") + kCR, kPeticionOcupado, 3}));
  EXPECT_EQ(PedirEstadoTentec(M(kOmniVII)), (PeticionBinaria{T("?A") + kCR, kPeticionEstado, 12}));
}

TEST(SWRExcesivo, FromForwardAndReflectedPower) {
  // The ratio comes from the square root of reflected over forward: sqrt(25/100) = 0.5, and 1.5 /
  // 0.5 = 3. The limit itself counts as high.
  EXPECT_TRUE(SWRExcesivo(100, 25));   // exactly 3
  EXPECT_FALSE(SWRExcesivo(100, 24));  // 2.92
  EXPECT_FALSE(SWRExcesivo(0, 50));
  // Equal powers make the divisor 1 - 1 = 0. This counts as high, while zero forward power, above,
  // does not.
  EXPECT_TRUE(SWRExcesivo(80, 80));
  EXPECT_FALSE(SWRExcesivo(50, 80));  // reflected above forward: negative, not high
  EXPECT_FALSE(SWRExcesivo(100, 0));
}

}  // namespace
}  // namespace zirko::tentec
