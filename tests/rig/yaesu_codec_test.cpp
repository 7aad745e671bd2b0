// Binary Yaesu as byte tables: answer framing, frequency and power commands,
// the status, power, busy and meter decoders.
#include "rig/drivers/yaesu/yaesu_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/numbers.h"

namespace zirko::yaesu {
namespace {

// Looks a model up by its position in Emisoras(); the constants below depend on the order of that
// table.
const RegistroEmisora& M(int n) { return Emisoras()[n]; }

constexpr int kFT100 = 45, kFT600 = 46, kFT736 = 47, kFT817 = 48, kFT840 = 49, kFT857 = 51, kFT920 = 54,
              kFT1000MP = 57, kFT1000MkV = 58, kVR5000 = 100, kFT757 = 103, kFT1000D = 122;

TEST(RespuestaBinaria, DecodesOnceAtTheByteThatCompletesTheAnswer) {
  RespuestaBinaria r;
  // Starting from a request takes over its kind and the length of its answer, five bytes here.
  r.Nueva(PedirEstadoYaesu(M(kFT817)));
  EXPECT_EQ(r.Tipo(), kPeticionEstado);
  EXPECT_FALSE(r.Recibir(BytesHex("01 42")));
  // Bytes are counted across deliveries: 2 + 3 reaches the five expected, and true comes back this
  // one time. The sixth byte below raises the count but gives false.
  EXPECT_TRUE(r.Recibir(BytesHex("50 00 01")));
  EXPECT_EQ(r.Buffer(), BytesHex("01 42 50 00 01"));
  EXPECT_FALSE(r.Recibir(BytesHex("77")));  // later bytes are never decoded
  EXPECT_EQ(r.Cuenta(), 6u);

  r.Nueva(kPeticionNinguna, 0);  // a length of 0 is never reached
  EXPECT_FALSE(r.Recibir(BytesHex("00")));

  r.Nueva(kPeticionEstado, 5);
  // The fifth byte lies inside this one large delivery, so it still reports completion. The stored
  // bytes are capped while the count goes on to 100,000.
  EXPECT_TRUE(r.Recibir(Bytes(100'000, 0x55)));  // holds the completing byte
  EXPECT_LE(r.Buffer().size(), RespuestaBinaria::kMaxRespuesta);
  EXPECT_EQ(r.Cuenta(), 100'000u);
}

TEST(ExtraerValorHex, FieldsAndBits) {
  const Bytes a = BytesHex("00 01 5B E9 10 FF");
  // Positions count from 1 and the highest byte comes first: three bytes from position 2 are 01 5B
  // E9.
  EXPECT_EQ(ExtraerValorHex(a, 2, 3, 1.0f), 0x015BE9);
  EXPECT_EQ(ExtraerValorHex(a, 2, 4, 1.25f), RedondearPar(0x015BE910 * 1.25));
  EXPECT_EQ(ExtraerValorHex(a, 1, 1, 0.625f), 0);
  EXPECT_EQ(ExtraerValorHex(Bytes{0x03}, 1, 1, 0.625f), 2);  // 1.875 -> 2
  // Five bytes from position 2 do exist in this six-byte array, so it is the width that is
  // refused: a field has at most four bytes. The next line fails for running past the end, and the
  // one after because there is no position 0.
  EXPECT_FALSE(ExtraerValorHex(a, 2, 5, 1.0f).has_value());
  EXPECT_FALSE(ExtraerValorHex(a, 5, 3, 1.0f).has_value());
  EXPECT_FALSE(ExtraerValorHex(a, 0, 1, 1.0f).has_value());
  // Bits are numbered from 1, the lowest, to 8, the highest.
  EXPECT_TRUE(BitActivoHex(0x80, 8));
  EXPECT_FALSE(BitActivoHex(0x7F, 8));
  EXPECT_TRUE(BitActivoHex(0x01, 1));
  EXPECT_FALSE(BitActivoHex(0x00, 9));
  // Number 0 is not another name for bit 1: the lowest bit of 0x10 is clear and the result is
  // still true.
  EXPECT_TRUE(BitActivoHex(0x10, 0));
}

TEST(YaesuBuilders, FrequencyCommands) {
  struct Caso {
    int modelo;
    int64_t hz;
    bool ptt;
    const char* esperado;
  };
  // Most rows send the frequency in 10 Hz units, two decimal digits to a byte: 14,250,000 becomes
  // 01 42 50 00. The FT-1000MP and FT-600 take those bytes in reverse. The VR-5000 takes a binary
  // number: 0x00DE03F0 is 14,550,000, or 145.5 MHz.
  const Caso casos[] = {
      {kFT817, 14'250'000, false, "01 42 50 00 01"},
      {kFT1000MP, 14'250'000, false, "00 50 42 01 0A"},
      {kVR5000, 145'500'000, false, "00 DE 03 F0 01"},
      {kVR5000, 145'500'005, false, "00 DE 03 F1 01"},  // a 5 in the units rounds up
      {kFT817, 14'250'019, false, "01 42 50 01 01"},    // the units of Hz are dropped
      {kFT600, 7'040'000, true, "00 40 70 00 8A"},      // transmit opcode while keyed
      {kFT600, 7'040'000, false, "00 40 70 00 0A"},
      {kFT817, 999'999'999, false, "99 99 99 99 01"},
  };
  for (const Caso& c : casos) {
    ComandosRanura r = ComandoFrecuenciaYaesu(M(c.modelo), c.hz, c.ptt);
    // An assertion that stops the test, because r[0] and r[1] are read next.
    ASSERT_EQ(r.size(), 2u) << c.modelo;
    EXPECT_EQ(r[0], (ComandoRanura{27, BytesHex(c.esperado)})) << c.modelo << " " << c.hz;
    EXPECT_EQ(r[1], (ComandoRanura{30, M(c.modelo).ComandoModoDatos}));
  }
  // Four bytes hold eight decimal digits of 10 Hz units, so 999,999,999 Hz, the last row above,
  // still fits and 1 GHz would need a ninth digit.
  EXPECT_TRUE(ComandoFrecuenciaYaesu(M(kFT817), 1'000'000'000, false).empty());
  EXPECT_TRUE(ComandoFrecuenciaYaesu(M(kFT817), -1, false).empty());
}

TEST(YaesuBuilders, SetUpAndRequests) {
  ComandosRanura c = AplicarComandosYaesu(M(kFT1000MP), true, EstadoSintonizador::Encendido);
  std::vector<int> ranuras;
  for (const auto& x : c) ranuras.push_back(x.ranura);
  EXPECT_EQ(ranuras, (std::vector<int>{14, 30, 15, 4, 5, 41, 36}));
  // The index follows the slot order checked above: c[4] is slot 5 and c[6] is slot 36. Changing
  // that order means changing these too.
  EXPECT_EQ(c[4].bytes, BytesHex("01 00 00 80 8C"));
  EXPECT_EQ(c[6].bytes, BytesHex("00 00 00 01 81"));
  EXPECT_EQ(AplicarComandosYaesu(M(kFT817), true, EstadoSintonizador::Apagado).back(),
            (ComandoRanura{41, Bytes(5, 0x00)}));  // no tuner: the lock is last

  EXPECT_EQ(PedirEstadoYaesu(M(kFT817)), (PeticionBinaria{BytesHex("BB BB BB BB 03"), kPeticionEstado, 5}));
  // No status request: the identification request, not decoded.
  EXPECT_EQ(PedirEstadoYaesu(M(kFT736)), (PeticionBinaria{BytesHex("00 00 00 00 E7"), kPeticionNinguna, 5}));
  // The second byte is the memory address and depends on the band: AC at 405 MHz, 9B at 14.25 MHz.
  EXPECT_EQ(PedirPotenciaYaesu(M(kFT857), 405'000'000).bytes, BytesHex("00 AC 00 00 BB"));
  EXPECT_EQ(PedirPotenciaYaesu(M(kFT857), 14'250'000),
            (PeticionBinaria{BytesHex("00 9B 00 00 BB"), kPeticionPotencia, 2}));
  EXPECT_EQ(PedirSquelchYaesu(M(kFT920)), (PeticionBinaria{BytesHex("00 00 00 01 FA"), kPeticionOcupado, 8}));
  EXPECT_EQ(PedirMedidorYaesu(M(kFT1000MkV)), (PeticionBinaria{BytesHex("85 00 00 00 F7"), kPeticionMedidor, 5}));
  EXPECT_EQ(PedirMemoriaYaesu(M(kFT857)), (PeticionBinaria{BytesHex("00 A8 00 00 BB"), kPeticionMemoria, 2}));
}

TEST(YaesuDecoders, StatusFrequency) {
  struct Caso {
    int modelo;
    Bytes respuesta;
    std::optional<int64_t> hz;
  };
  Bytes ft757(75, 0x00);
  // The FT-757 answer is 75 bytes long, with the frequency as decimal digits in its sixth to ninth
  // bytes.
  ft757[5] = 0x01, ft757[6] = 0x42, ft757[7] = 0x50, ft757[8] = 0x00;
  Bytes ft100(32, 0x00);  // bytes 2..5 in units of 1.25 Hz
  // 0x00ADF340 is 11,400,000, and times 1.25 that is 14,250,000 Hz.
  ft100[1] = 0x00, ft100[2] = 0xAD, ft100[3] = 0xF3, ft100[4] = 0x40;
  Bytes ft840(19, 0x00);  // bytes 3..5 in 10 Hz units
  // 0x15BE68 is 1,425,000, and times 10 that is 14,250,000 Hz.
  ft840[2] = 0x15, ft840[3] = 0xBE, ft840[4] = 0x68;
  Bytes ft1000mp(32, 0x00);  // bytes 2..5 in units of 0.625 Hz
  // 0x015BE680 is 22,800,000, and times 0.625 that is 14,250,000 Hz.
  ft1000mp[1] = 0x01, ft1000mp[2] = 0x5B, ft1000mp[3] = 0xE6, ft1000mp[4] = 0x80;
  const Caso casos[] = {
      {kFT817, BytesHex("01 42 50 00 01"), 14'250'000},
      {kFT817, BytesHex("01 4A 50 00 01"), std::nullopt},  // a digit above 9
      {kFT817, BytesHex("00 01 20 00 01"), std::nullopt},  // 120 kHz
      {kFT817, BytesHex("00 01 37 00 01"), 137'000},
      {kFT757, ft757, 14'250'000},
      {kFT100, ft100, 14'250'000},
      {kFT840, ft840, 14'250'000},
      {kFT1000MP, ft1000mp, 14'250'000},
      {kFT840, BytesHex("00 00"), std::nullopt},  // too short for its field
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LeerFrecuenciaYaesu(M(c.modelo), c.respuesta), c.hz) << c.modelo << " " << HexDeBytes(c.respuesta);
  }
}

TEST(YaesuPower, ReadingAndTheWriteBackOfTheSameMemory) {
  auto l = LeerPotenciaYaesu(M(kFT857), BytesHex("E4 3C"), 14'250'000);
  ASSERT_TRUE(l.has_value());
  // 0xE4 is 228, above 128, so the flag is set and the level is 228 - 128 = 100. The second byte,
  // 0x3C, is kept because the write has to put it back.
  EXPECT_EQ(l->memoria, (MemoriaPotencia{1, 100, true, 0x3C}));
  // The bar runs backwards, maximum + step - level: 100 + 5 - 100 = 5, the full-power end.
  EXPECT_EQ(l->barra, (BarraPotencia{100, 5, 5}));
  auto escritura = ComandoPotenciaYaesu(M(kFT857), 50, 14'250'000, l->memoria);
  ASSERT_TRUE(escritura.has_value());
  // The flag is put back on the new level, 50 + 128 = 178 (0xB2), and 0x3C returns unchanged.
  // Without the earlier reading both would be lost.
  EXPECT_EQ(*escritura, (ComandoRanura{31, BytesHex("00 9B B2 3C BC")}));

  // 128 is not above 128: no flag, clamped to the group's maximum.
  auto l80 = LeerPotenciaYaesu(M(kFT857), BytesHex("80 11"), 14'250'000);
  EXPECT_EQ(l80->memoria, (MemoriaPotencia{1, 128, false, 0x11}));
  EXPECT_EQ(l80->barra, (BarraPotencia{100, 5, 5}));
  // At 440 MHz the range is 20 in steps of 2, so a level of 3 gives 20 + 2 - 3 = 19.
  EXPECT_EQ(LeerPotenciaYaesu(M(kFT857), BytesHex("03 00"), 440'000'000)->barra, (BarraPotencia{20, 2, 19}));
  EXPECT_FALSE(LeerPotenciaYaesu(M(kFT857), BytesHex("03"), 14'250'000).has_value());

  // At 405 MHz the memory read is that of group 4, and so is the write.
  auto l405 = LeerPotenciaYaesu(M(kFT857), BytesHex("0A 22"), 405'000'000);
  // No flag was read, so the level goes out as it is: 10 is 0x0A.
  EXPECT_EQ(ComandoPotenciaYaesu(M(kFT857), 10, 405'000'000, l405->memoria)->bytes, BytesHex("00 AC 0A 22 BC"));
  // No write without a reading of the same address, nor with a level that
  // does not fit its byte once 128 is added.
  EXPECT_FALSE(ComandoPotenciaYaesu(M(kFT857), 50, 14'250'000, std::nullopt).has_value());
  // The reading was made at 14.25 MHz and 50 MHz has another address, so its flag and second byte
  // do not belong there.
  EXPECT_FALSE(ComandoPotenciaYaesu(M(kFT857), 50, 50'000'000, l->memoria).has_value());
  // 128 + 128 = 256 overflows the byte, while 127 + 128 = 255 on the next line still fits.
  EXPECT_FALSE(ComandoPotenciaYaesu(M(kFT857), 128, 14'250'000, l->memoria).has_value());
  EXPECT_TRUE(ComandoPotenciaYaesu(M(kFT857), 127, 14'250'000, l->memoria).has_value());
  EXPECT_FALSE(ComandoPotenciaYaesu(M(kFT857), -1, 14'250'000, l80->memoria).has_value());
  EXPECT_FALSE(ComandoPotenciaYaesu(M(kFT817), 50, 14'250'000, l->memoria).has_value());  // no power memory
}

TEST(YaesuDecoders, BusyAndMeter) {
  struct Busy {
    int modelo;
    const char* respuesta;
    bool ptt, retenido;
    // No value means the answer could not be read, which differs from false, a valid answer with
    // nothing to show.
    std::optional<bool> mostrar;
  };
  // The FT-817 signals busy in the top bit, so 0x80 shows and 0x7F does not; being keyed or held
  // hides it. The FT-1000 Mark V uses 0x10 of the third byte.
  const Busy busy[] = {
      {kFT817, "80", false, false, true},
      {kFT817, "7F", false, false, false},
      {kFT817, "80", true, false, false},
      {kFT817, "80", false, true, false},
      {kFT736, "00 00 00 00 00", false, false, true},  // the FT-736 reads its bit the other way
      {kFT736, "80 00 00 00 00", false, false, false},
      {kVR5000, "80", false, false, false},             // never shown
      {kFT1000MkV, "00 00 10 00 00", false, false, true},
      {kFT920, "00 00", false, false, std::nullopt},   // too short
  };
  for (const Busy& b : busy) {
    EXPECT_EQ(AvisoSquelchYaesu(M(b.modelo), BytesHex(b.respuesta), b.ptt, b.retenido), b.mostrar)
        << b.modelo << " " << b.respuesta;
  }
  struct Medidor {
    int modelo;
    const char* respuesta;
    bool ptt;
    std::optional<bool> alta;
  };
  // On the FT-817 high SWR is the bit 0x40, the one bit missing from 0xBF, and it counts while
  // keyed. The FT-840 has that bit in its second byte. The FT-1000 Mark V sends a meter value
  // there instead, high above 120: 0x79 is 121 and 0x78 is 120.
  const Medidor medidor[] = {
      {kFT817, "40", true, true},
      {kFT817, "40", false, false},
      {kFT817, "BF", true, false},
      {kFT1000MkV, "00 79 00 00 00", false, true},  // a meter byte of 121, while receiving too
      {kFT1000MkV, "00 78 00 00 00", true, false},
      {kFT840, "00 40 00 00 00", true, true},
      {kFT840, "00", true, std::nullopt},
  };
  for (const Medidor& m : medidor) {
    EXPECT_EQ(LecturaSWRYaesu(M(m.modelo), BytesHex(m.respuesta), m.ptt), m.alta) << m.modelo << " " << m.respuesta;
  }
}

}  // namespace
}  // namespace zirko::yaesu
