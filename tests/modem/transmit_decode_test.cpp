// A transmission decoded by the receive chain: through a cable of memory
// devices, and through the encode and decode harness with a WAV file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tests/modem/transmit_harness.h"
#include "tests/modem/transmit_loopback.h"

namespace zirko {
namespace {

using prueba::Enlace;

class TransmisionDecodificada : public testing::TestWithParam<Enlace> {};

TEST_P(TransmisionDecodificada, ReceiverDecodesTheCallsign) {
  const Enlace& c = GetParam();
  EXPECT_EQ(prueba::TransmitirYDecodificar(c), std::vector<std::string>{c.indicativo});
}

INSTANTIATE_TEST_SUITE_P(SubModos, TransmisionDecodificada,
                         testing::Values(Enlace{"EA4ABC", 50700000, true, true},      // Zk05, with identification
                                         Enlace{"G4XYZ", 50700000, false, false},     // Zk1
                                         Enlace{"14AT123", 27245000, true, false},    // Zk1, CB code
                                         Enlace{"K1ABC", 14065000, true, false},      // Zk2
                                         Enlace{"VK2DEF", 7038000, false, true},      // Zk4
                                         Enlace{"JA1XYZ", 136000, true, false},       // Zk8
                                         Enlace{"EA4ABC", 136000, false, false}));    // Zk32

// Appends seconds of silence to a 48 kHz 16-bit stereo WAV whose data chunk
// comes last (the receiver goes on listening after the transmission).
void AnadirSilencio(const std::string& ruta, int segundos) {
  std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
  std::string cabecera(512, '\0');
  f.read(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
  f.clear();
  const size_t data = cabecera.find("data");
  ASSERT_NE(data, std::string::npos);
  f.seekg(0, std::ios::end);
  const auto fin = static_cast<uint32_t>(f.tellg());
  const uint32_t extra = static_cast<uint32_t>(segundos) * 48000 * 4;
  const std::vector<char> ceros(extra, 0);
  f.write(ceros.data(), extra);
  auto poner = [&](std::streamoff pos, uint32_t v) {
    f.seekp(pos);
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    f.write(b, 4);
  };
  poner(4, fin + extra - 8);
  poner(static_cast<std::streamoff>(data + 4), fin + extra - static_cast<uint32_t>(data + 8));
}

TEST(TransmisionDecodificadaWav, EncodeThenDecodeGivesTheCallsign) {
  const std::string harness = prueba::ProgramaHarness();
  ASSERT_EQ(access(harness.c_str(), X_OK), 0) << harness;
  const std::string ruta = testing::TempDir() + "zirko_roundtrip_" + std::to_string(getpid()) + ".wav";
  int rc = 0;
  const std::string enc =
      prueba::Ejecutar(harness + " encode --call EA4ABC --dial 50700000 --cwid --locator IN80DK -o " + ruta, rc);
  ASSERT_EQ(rc, 0) << enc;
  AnadirSilencio(ruta, 2);
  const std::string dec = prueba::Ejecutar(harness + " decode " + ruta + " --dial 50700000", rc);
  std::remove(ruta.c_str());
  ASSERT_EQ(rc, 0) << dec;
  EXPECT_NE(dec.find("call=EA4ABC"), std::string::npos) << enc << dec;
}

}  // namespace
}  // namespace zirko
