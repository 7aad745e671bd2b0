// A transmission decoded by the receive chain: through a cable of memory
// devices, and through the encode and decode harness with a WAV file.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <vector>

#include "tests/modem/transmit_harness.h"
#include "tests/modem/transmit_loopback.h"
#include "tests/support/case_name.h"

namespace zirko {
namespace {

using prueba::Enlace;

class TransmissionDecoded : public testing::TestWithParam<Enlace> {};

TEST_P(TransmissionDecoded, ReceiverDecodesTheCallsign) {
  const Enlace& c = GetParam();
  EXPECT_EQ(prueba::TransmitirYDecodificar(c), std::vector<std::string>{c.indicativo});
}

INSTANTIATE_TEST_SUITE_P(SubModes, TransmissionDecoded,
                         testing::Values(Enlace{"EA4ABC", 50700000, true, true},      // Zk05, with identification
                                         Enlace{"G4XYZ", 50700000, false, false},     // Zk1
                                         Enlace{"14AT123", 27245000, true, false},    // Zk1, CB code
                                         Enlace{"K1ABC", 14065000, true, false},      // Zk2
                                         Enlace{"VK2DEF", 7038000, false, true},      // Zk4
                                         Enlace{"JA1XYZ", 136000, true, false},       // Zk8
                                         Enlace{"EA4ABC", 136000, false, false}),     // Zk32
                         [](const auto& i) {
                           return prueba::NombreCaso({i.param.indicativo, std::to_string(i.param.dial)});
                         });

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

TEST(TransmissionDecodedWav, EncodeThenDecodeGivesTheCallsign) {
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

// A copy of a 16-bit file in another sample format, its level scaled.
void CopiarComo(const std::string& origen, const std::string& destino, int formato, double escala) {
  SF_INFO info{};
  SNDFILE* in = sf_open(origen.c_str(), SFM_READ, &info);
  ASSERT_NE(in, nullptr);
  std::vector<double> muestras(static_cast<size_t>(info.frames * info.channels));
  sf_readf_double(in, muestras.data(), info.frames);
  sf_close(in);
  for (double& m : muestras) m *= escala;
  SF_INFO salida = info;
  salida.format = SF_FORMAT_WAV | formato;
  SNDFILE* out = sf_open(destino.c_str(), SFM_WRITE, &salida);
  ASSERT_NE(out, nullptr);
  sf_writef_double(out, muestras.data(), info.frames);
  sf_close(out);
}

// Recordings as a station makes them: cut right where the transmission
// ends, or in floating point below full scale.
TEST(TransmissionDecodedWav, DecodesRecordingsAsTheyAreMade) {
  const std::string harness = prueba::ProgramaHarness();
  struct Caso {
    const char* nombre;
    const char* opciones;  // encode and decode
    const char* indicativo;
    int formato;  // 0: the encoded file as it is
    double escala;
  } casos[] = {
      {"Zk4 cut at the transmission's end", "--dial 14065000 --long", "VK2DEF", 0, 1},
      {"Zk05 32-bit float at -20 dBFS", "--dial 50700000", "EA4ABC", SF_FORMAT_FLOAT, 0.1},
      {"Zk05 64-bit float at -20 dBFS", "--dial 50700000", "EA4ABC", SF_FORMAT_DOUBLE, 0.1},
  };
  const std::string base = testing::TempDir() + "zirko_recording_" + std::to_string(getpid());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    int rc = 0;
    const std::string enc = prueba::Ejecutar(harness + " encode --call " + c.indicativo + " " + c.opciones +
                                                 " -o " + base + ".wav",
                                             rc);
    ASSERT_EQ(rc, 0) << enc;
    std::string ruta = base + ".wav";
    if (c.formato != 0) {
      ruta = base + "_copy.wav";
      CopiarComo(base + ".wav", ruta, c.formato, c.escala);
    }
    const std::string dec = prueba::Ejecutar(harness + " decode " + c.opciones + " " + ruta, rc);
    std::remove(ruta.c_str());
    std::remove((base + ".wav").c_str());
    EXPECT_EQ(rc, 0) << dec;
    EXPECT_NE(dec.find(std::string("call=") + c.indicativo), std::string::npos) << dec;
  }
}

// Arguments the harness cannot honour are refused, with a reason, before
// anything is written.
TEST(HarnessArguments, RefusedWithAReasonAndExitStatus2) {
  const std::string harness = prueba::ProgramaHarness();
  const std::string salida = testing::TempDir() + "zirko_refused_" + std::to_string(getpid()) + ".wav";
  const std::string largo(10000, 'A');
  struct Caso {
    std::string argumentos, motivo;
  } casos[] = {
      {"decode --dial abc " + salida, "--dial abc is not a frequency"},
      {"decode --dial 99999999999 " + salida, "is not a frequency"},
      {"decode --dial -14065000 " + salida, "is not a frequency"},
      {"decode --dial 50700000 --speed 2 " + salida, "unknown option --speed"},
      {"submode --dial 1e300", "is not a frequency"},
      {"encode --call EA4ABC --dial 50700000 --cwid -o", "needs a value"},
      {"encode --call EA4ABC --dial 50700000 -o /nonexistent/dir/x.wav", "cannot write /nonexistent/dir/x.wav"},
      {"encode --call EA4ABC --dial 50700000 --cwid --locator " + largo + " -o " + salida, "--locator"},
      {"synth --call EA4ABC --dial 50700000 --snr -10 --seed 1 --colour red -o " + salida, "unknown option"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos.substr(0, 80));
    int rc = 0;
    const std::string out = prueba::Ejecutar(harness + " " + c.argumentos + " 2>&1", rc);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2) << out;
    EXPECT_NE(out.find(c.motivo), std::string::npos) << out;
    EXPECT_NE(access(salida.c_str(), F_OK), 0) << "nothing is written";
  }
}

// `submode` tells the sub-mode a dial selects in words with their units, as
// a user reads them; no field name of the program's sub-mode record.
TEST(HarnessSubmode, SpeaksInWordsWithUnits) {
  const std::string harness = prueba::ProgramaHarness();
  struct Caso {
    std::string argumentos;
    std::vector<std::string> lineas;
  } casos[] = {
      {"--dial 136000 --long",
       {"sub-mode: Zirko32 (Zk32)\n", "Short/Long switch: Short Zk8, Long Zk32\n",
        "symbol: 64 audio blocks, 8.192 s\n", "transmission cycle: 32 min 44 s\n", "tune tone: 1546.875 Hz\n"}},
      {"--dial 27245000",
       {"sub-mode: Zirko1 (Zk1)\n", "code: CB, 267 chips, 68 s, and the transmission runs on for 9 chips\n",
        "transmission cycle: 1 min 9 s\n", "decoding limit: SNR -23.0 dB in 2500 Hz\n"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    int rc = 0;
    const std::string out = prueba::Ejecutar(harness + " submode " + c.argumentos, rc);
    EXPECT_EQ(rc, 0) << out;
    for (const std::string& l : c.lineas) EXPECT_NE(out.find(l), std::string::npos) << l << out;
    std::smatch m;
    EXPECT_FALSE(std::regex_search(out, m, std::regex(R"(\b(i|b|s|sng|l)[A-Z][a-z]+[A-Z]\w*)"))) << m.str(0);
  }
}

}  // namespace
}  // namespace zirko
