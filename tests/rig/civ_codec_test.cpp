// CI-V as byte tables: the frame builders, the receiver over chunks and the
// answer decoders.
#include "rig/drivers/civ/civ_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zirko::civ {
namespace {

// Builds on the real model table, so the addresses in the expected frames hold only while each row
// keeps its position: index 32 must stay the rig at 7A, index 116 the one at 7C.
ParametrosCIV Modelo(int n) { return ParametrosCIV::DeRegistro(Emisoras()[n]); }

// Positions in the Emisoras() table, not CI-V addresses. Inserting a row earlier in the table
// shifts them and breaks the expected frames.
constexpr int kIC703 = 1, kIC735 = 11, kIC736 = 12, kIC7000 = 29, kIC7600 = 32, kIC7700 = 33, kIC9100 = 116;

TEST(CivBuilders, FramesAsBytes) {
  struct Caso {
    const char* que;
    Bytes trama;
    const char* esperado;
  };
  // Each frame reads FE FE, rig address, E0 for the station, command, optional sub-command and
  // data, then FD. Antennas are numbered from 1 by the caller but sent from 0, so antenna 3 goes
  // out as 02. The four-antenna model also takes a trailing 00 that the two-antenna model does
  // not.
  const Caso casos[] = {
      {"PTT on", ComandoPTTOnIcom(Modelo(kIC7600)).bytes, "FE FE 7A E0 1C 00 01 FD"},
      {"PTT off", ComandoPTTOffIcom(Modelo(kIC7600)).bytes, "FE FE 7A E0 1C 00 00 FD"},
      {"tuner on", ComandoTunerOnIcom(Modelo(kIC7600)).bytes, "FE FE 7A E0 1C 01 01 FD"},
      {"tuner off", ComandoTunerOffIcom(Modelo(kIC7600)).bytes, "FE FE 7A E0 1C 01 00 FD"},
      {"tune", ComandoSintonizarIcom(Modelo(kIC7600)).bytes, "FE FE 7A E0 1C 01 02 FD"},
      {"frequency request", PedirFrecuenciaIcom(Modelo(kIC9100)), "FE FE 7C E0 03 FD"},
      {"squelch request", PedirSquelchIcom(Modelo(kIC9100)), "FE FE 7C E0 15 01 FD"},
      {"SWR request", PedirSWRIcom(Modelo(kIC9100)), "FE FE 7C E0 15 12 FD"},
      {"power request", PedirPotenciaIcom(Modelo(kIC9100)), "FE FE 7C E0 14 0A FD"},
      {"antenna 3 of 4", ComandoAntenaIcom(Modelo(kIC7700), 3)->bytes, "FE FE 74 E0 12 02 00 FD"},
      {"antenna 2 of 2", ComandoAntenaIcom(Modelo(kIC736), 2)->bytes, "FE FE 40 E0 12 01 FD"},
  };
  // Both sides go through HexDeBytes, so a mismatch prints as readable hex beside the name of the
  // case.
  for (const Caso& c : casos) EXPECT_EQ(HexDeBytes(c.trama), HexDeBytes(BytesHex(c.esperado))) << c.que;
  // The slot number travels with the bytes. PTT on and PTT off have separate slots, so one does
  // not take the place of the other.
  EXPECT_EQ(ComandoPTTOnIcom(Modelo(kIC7600)).ranura, 1);
  EXPECT_EQ(ComandoPTTOffIcom(Modelo(kIC7600)).ranura, 2);
  EXPECT_EQ(ComandoAntenaIcom(Modelo(kIC736), 1)->ranura, 38);
  // An antenna the model lacks gives no command at all rather than a clamped one. That covers 0, a
  // number past the last antenna, and even antenna 1 on the IC-7600 entry, so callers must test
  // the optional before using it.
  EXPECT_FALSE(ComandoAntenaIcom(Modelo(kIC736), 3).has_value());
  EXPECT_FALSE(ComandoAntenaIcom(Modelo(kIC7600), 1).has_value());
  EXPECT_FALSE(ComandoAntenaIcom(Modelo(kIC7700), 0).has_value());
  EXPECT_FALSE(ComandoAntenaIcom(Modelo(kIC7700), 5).has_value());
}

TEST(CivBuilders, PowerLevelIsTwoBcdBytes) {
  struct Caso {
    int porcentaje;
    const char* nivel;
  };
  // The percentage is clamped to 0..100, scaled to 0..255 with the fraction dropped, and written
  // as four BCD digits. For example 50 % is 127.5, which becomes 127 and is sent as 01 27; 39 % is
  // 99.45 and is sent as 00 99. The values 150 and -5 check the two clamps.
  const Caso casos[] = {{0, "00 00"},   {2, "00 05"},   {20, "00 51"},  {39, "00 99"},  {40, "01 02"},
                        {50, "01 27"},  {100, "02 55"}, {150, "02 55"}, {-5, "00 00"}};
  for (const Caso& c : casos) {
    ComandoRanura r = ComandoPotenciaIcom(Modelo(kIC7600), c.porcentaje);
    EXPECT_EQ(r.ranura, 31);
    EXPECT_EQ(HexDeBytes(r.bytes), HexDeBytes(BytesHex("FE FE 7A E0 14 0A") + BytesHex(c.nivel) + Bytes{0xFD}))
        << c.porcentaje << " %";
  }
}

TEST(CivBuilders, FrequencyFillsFrequencyModeAndDataModeSlots) {
  ComandosRanura ic7600 = ComandoFrecuenciaIcom(Modelo(kIC7600), 14'074'000, false);
  ASSERT_EQ(ic7600.size(), 3u);
  // The frequency goes out as BCD pairs, lowest pair first: 14,074,000 Hz padded to ten digits is
  // 00 14 07 40 00, sent as 00 40 07 14 00.
  EXPECT_EQ(ic7600[0], (ComandoRanura{27, BytesHex("FE FE 7A E0 05 00 40 07 14 00 FD")}));
  EXPECT_EQ(ic7600[1], (ComandoRanura{30, BytesHex("FE FE 7A E0 06 01 FD")}));
  EXPECT_EQ(ic7600[2], (ComandoRanura{34, BytesHex("FE FE 7A E0 1A 06 00 FD")}));

  ComandosRanura ic703 = ComandoFrecuenciaIcom(Modelo(kIC703), 7'040'000, true);
  ASSERT_EQ(ic703.size(), 3u);
  // The data-mode sub-command depends on the model, 04 here against 06 on the IC-7600, while the
  // last byte carries the flag passed in: 01 for true, 00 for false.
  EXPECT_EQ(ic703[2], (ComandoRanura{34, BytesHex("FE FE 68 E0 1A 04 01 FD")}));

  // No data-mode code: slot 34 is left alone.
  ComandosRanura ic7000 = ComandoFrecuenciaIcom(Modelo(kIC7000), 7'040'000, true);
  ASSERT_EQ(ic7000.size(), 2u);
  EXPECT_EQ(ic7000[1].ranura, 30);

  // Four-byte models: eight digits, the two highest dropped.
  EXPECT_EQ(ComandoFrecuenciaIcom(Modelo(kIC735), 7'040'000, false)[0].bytes,
            BytesHex("FE FE 04 E0 05 00 00 04 07 FD"));
  // 123,456,789 Hz keeps only its low eight digits, 23 45 67 89, which are sent in reverse as 89
  // 67 45 23. No error is reported for the lost digit.
  EXPECT_EQ(ComandoFrecuenciaIcom(Modelo(kIC735), 123'456'789, false)[0].bytes,
            BytesHex("FE FE 04 E0 05 89 67 45 23 FD"));

  // Ten digits at most.
  EXPECT_EQ(ComandoFrecuenciaIcom(Modelo(kIC7600), 9'999'999'999, false)[0].bytes,
            BytesHex("FE FE 7A E0 05 99 99 99 99 99 FD"));
  // Eleven digits or a negative value give an empty list, not a truncated frame. Code that takes
  // element 0 must know beforehand that the frequency is in range.
  EXPECT_TRUE(ComandoFrecuenciaIcom(Modelo(kIC7600), 10'000'000'000, false).empty());
  EXPECT_TRUE(ComandoFrecuenciaIcom(Modelo(kIC7600), -1, false).empty());
}

TEST(CivBuilders, SetUpFramesWhenTheRigIsFound) {
  // Reduces the list to its slot numbers, so that the checks below cover the order of the commands
  // as well as their presence.
  auto ranuras = [](const ComandosRanura& c) {
    std::vector<int> r;
    for (const auto& x : c) r.push_back(x.ranura);
    return r;
  };
  ComandosRanura base = AplicarComandosIcom(Modelo(kIC7600), false, EstadoSintonizador::Desconocido);
  EXPECT_EQ(ranuras(base), (std::vector<int>{17, 18, 29, 14, 39, 4, 5}));
  EXPECT_EQ(base[0].bytes, BytesHex("FE FE 7A E0 16 40 00 FD"));
  EXPECT_EQ(base[1].bytes, BytesHex("FE FE 7A E0 16 41 00 FD"));
  EXPECT_EQ(base[2].bytes, BytesHex("FE FE 7A E0 16 46 00 FD"));
  EXPECT_EQ(base[3].bytes, BytesHex("FE FE 7A E0 0F 00 FD"));
  EXPECT_EQ(base[4].bytes, BytesHex("FE FE 7A E0 16 22 00 FD"));
  EXPECT_EQ(base[5].bytes, BytesHex("FE FE 7A E0 16 4F 00 FD"));
  EXPECT_EQ(base[6].bytes, BytesHex("FE FE 7A E0 16 48 00 FD"));

  ComandosRanura con_todo = AplicarComandosIcom(Modelo(kIC7600), true, EstadoSintonizador::Encendido);
  // The optional commands follow the seven fixed ones: true adds slot 41, then a known tuner state
  // adds 36 for on or 35 for off. Desconocido adds nothing, as the base list shows.
  EXPECT_EQ(ranuras(con_todo), (std::vector<int>{17, 18, 29, 14, 39, 4, 5, 41, 36}));
  EXPECT_EQ(con_todo[7].bytes, BytesHex("FE FE 7A E0 16 50 01 FD"));
  EXPECT_EQ(ranuras(AplicarComandosIcom(Modelo(kIC7600), false, EstadoSintonizador::Apagado)).back(), 35);
}

// Feeds chunks and collects the frames the receiver hands over.
struct Recolector {
  ReceptorCIV receptor;
  std::vector<TramaCIV> tramas;
  void operator()(const Bytes& trozo, uint8_t direccion = 0x7A) {
    receptor.Recibir(trozo, direccion, [&](const TramaCIV& t) { tramas.push_back(t); });
  }
};

TEST(ReceptorCIV, AssemblesFramesFromTheRigAcrossChunks) {
  Recolector r;
  r(BytesHex("FE FE E0 7A"));
  EXPECT_TRUE(r.tramas.empty());
  // Four bytes are taken by now, the two FE and both addresses, and the parser waits for the
  // command byte.
  EXPECT_EQ(r.receptor.Trama().Estado, 4);
  r(BytesHex("03 00 40 07 14 00 FD"));
  ASSERT_EQ(r.tramas.size(), 1u);
  EXPECT_EQ(r.tramas[0].Destino, 0xE0);
  EXPECT_EQ(r.tramas[0].Origen, 0x7A);
  EXPECT_EQ(r.tramas[0].Comando, 0x03);
  EXPECT_EQ(r.tramas[0].Datos, BytesHex("00 40 07 14 00"));

  // Byte by byte gives the same frame.
  Recolector b;
  for (uint8_t x : BytesHex("FE FE E0 7A 03 00 40 07 14 00 FD")) b(Bytes{x});
  ASSERT_EQ(b.tramas.size(), 1u);
  EXPECT_EQ(b.tramas[0].Datos, r.tramas[0].Datos);
}

TEST(ReceptorCIV, DropsWhatIsNotAFrameFromTheRig) {
  struct Caso {
    const char* que;
    const char* bytes;
    size_t tramas;
  };
  // A frame must come from the rig's address and go to E0, 00 or the rig itself, which is why the
  // echoed request, sent from E0, is dropped. FC or FE inside a frame abandons it. The FE that
  // does so is not counted towards a new preamble: in "FE FE E0 7A 04" after a broken frame, only
  // the second FE counts, E0 then breaks the pair, and that frame is lost too.
  const Caso casos[] = {
      {"a third FE resets", "FE FE FE E0 7A 03 00 40 07 14 00 FD", 0},
      {"own request echoed", "FE FE 7A E0 03 FD", 0},
      {"collision mid-frame", "FE FE E0 7A 03 00 FC 40 07 14 00 FD", 0},
      {"collision, then a good frame", "FE FE E0 7A 03 00 FC FE FE E0 7A 03 00 40 07 14 00 FD", 1},
      {"from a third address", "FE FE E0 42 03 00 40 07 14 00 FD", 0},
      {"to a third address", "FE FE 42 7A 03 00 40 07 14 00 FD", 0},
      {"to address 00", "FE FE 00 7A 03 00 40 07 14 00 FD", 1},
      {"to the rig itself", "FE FE 7A 7A 03 00 40 07 14 00 FD", 1},
      {"a preamble inside a frame drops it and the next", "FE FE E0 7A 03 00 FE FE E0 7A 04 01 FD", 0},
      {"end byte without a frame", "FD FD 03 FD", 0},
      {"one FE then data", "FE E0 7A 03 FD", 0},
      {"end before the command", "FE FE E0 7A FD", 0},
  };
  for (const Caso& c : casos) {
    Recolector r;
    r(BytesHex(c.bytes));
    EXPECT_EQ(r.tramas.size(), c.tramas) << c.que;
    // Accepted or dropped, every case must leave the parser idle, or the remains of one input
    // would spoil the next frame.
    EXPECT_EQ(r.receptor.Trama().Estado, 0) << c.que;
  }
}

TEST(ReceptorCIV, GarbageNeverGrowsTheBufferOrStallsTheParser) {
  Recolector r;
  Bytes basura = BytesHex("FE FE E0 7A 03");
  // The filler is a plain data byte, not FC, FD or FE, so nothing ends the frame and only the
  // length limit can stop it growing.
  basura.resize(basura.size() + 100'000, 0x42);
  r(basura);
  EXPECT_LE(r.receptor.Trama().Datos.size(), kMaxDatos);
  r(BytesHex("FD"));  // the overlong frame was dropped
  EXPECT_TRUE(r.tramas.empty());
  r(BytesHex("FE FE E0 7A 03 00 40 07 14 00 FD"));
  EXPECT_EQ(r.tramas.size(), 1u);

  // A frame of exactly the longest data still passes.
  Recolector largo;
  Bytes trama = BytesHex("FE FE E0 7A 15");
  // The limit counts data bytes alone; the command byte 15 is not part of it.
  trama.resize(trama.size() + kMaxDatos, 0x01);
  trama.push_back(0xFD);
  largo(trama);
  ASSERT_EQ(largo.tramas.size(), 1u);
  EXPECT_EQ(largo.tramas[0].Datos.size(), kMaxDatos);
}

TEST(CivDecoders, Frequency) {
  struct Caso {
    const char* datos;
    int bytes;
    std::optional<int64_t> hz;
  };
  // Readings round to 100 Hz with ties to even, so 14074.050 kHz drops to .0 while 14074.150 rises
  // to .2. The result must be above 120 kHz, and its whole-kHz rounding must stay within seven
  // digits: 9,999,999.4 kHz passes, 9,999,999.5 does not.
  const Caso casos[] = {
      {"00 40 07 14 00", 5, 14'074'000},
      {"00 00 04 07", 4, 7'040'000},
      {"00 00 04 07 99", 4, 7'040'000},   // a fifth byte is ignored
      {"00 00 04 07 00 01", 5, 7'040'000},
      {"00 00 12 00 00", 5, std::nullopt},  // 120.0 kHz
      {"00 01 12 00 00", 5, 120'100},        // 120.1 kHz
      {"00 00 15", 5, 150'000},              // missing bytes contribute nothing
      {"50 40 07 14 00", 5, 14'074'000},     // 14074.050 kHz: halves to even
      {"50 41 07 14 00", 5, 14'074'200},     // 14074.150
      {"51 40 07 14 00", 5, 14'074'100},
      {"00 00 00 00 10", 5, 1'000'000'000},
      {"00 95 99 99 99", 5, std::nullopt},   // 9,999,999.5 kHz rounds to 8 digits
      {"00 94 99 99 99", 5, 9'999'999'400},
      {"99 99 99 99 99", 5, std::nullopt},
      {"0A 40 07 14 00", 5, std::nullopt},   // not BCD
      {"", 5, std::nullopt},
  };
  for (const Caso& c : casos) EXPECT_EQ(LeerFrecuenciaIcom(BytesHex(c.datos), c.bytes), c.hz) << c.datos;
}

TEST(CivDecoders, LevelsSquelchAndPowerBar) {
  struct Nivel {
    const char* datos;
    int nivel;
    bool alto;
  };
  // The whole answer is read as one BCD number, so leading zero bytes do no harm. Anything above
  // 255 or not BCD becomes 0 instead of being clamped, so a garbled answer does not count as high;
  // high starts at 120. The row of ten 99 bytes has twenty digits, more than a 64-bit integer can
  // hold.
  const Nivel niveles[] = {
      {"00 00", 0, false}, {"01 19", 119, false}, {"01 20", 120, true}, {"01 28", 128, true},
      {"02 55", 255, true}, {"02 56", 0, false},  {"03 00", 0, false},  {"0A 00", 0, false},
      {"", 0, false},      {"00 00 01 20", 120, true}, {"99 99 99 99 99 99 99 99 99 99", 0, false},
  };
  for (const Nivel& n : niveles) {
    EXPECT_EQ(LeerNivelIcom(BytesHex(n.datos)), n.nivel) << n.datos;
    EXPECT_EQ(NivelAltoIcom(BytesHex(n.datos)), n.alto) << n.datos;
  }
  // A lone 01 means open. The other answers tried here, the empty one included, count as closed.
  EXPECT_FALSE(SquelchCerradoIcom(BytesHex("01")));
  EXPECT_TRUE(SquelchCerradoIcom(BytesHex("00")));
  EXPECT_TRUE(SquelchCerradoIcom(BytesHex("01 00")));
  EXPECT_TRUE(SquelchCerradoIcom({}));

  // The bar runs backwards, as 101 minus the percentage, with the percentage kept at 1 or more.
  // Level 128 is 50 % and gives 51; level 0 counts as 1 % and gives 100.
  EXPECT_EQ(BarraDesdeNivelIcom(0), (BarraPotencia{100, 1, 100}));  // 1 %
  EXPECT_EQ(BarraDesdeNivelIcom(128), (BarraPotencia{100, 1, 51}));  // 50 %
  EXPECT_EQ(BarraDesdeNivelIcom(255), (BarraPotencia{100, 1, 1}));   // 100 %
}

}  // namespace
}  // namespace zirko::civ
