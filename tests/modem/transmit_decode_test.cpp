// A transmission decoded by the receive chain: through a cable of memory
// devices, and through the encode and decode harness with a WAV file.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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
  // Comparing with a one-element vector asks for exactly one decode: a missed callsign fails, and
  // so does a repeated or an extra one.
  EXPECT_EQ(prueba::TransmitirYDecodificar(c), std::vector<std::string>{c.indicativo});
}

// The dial and the third field together select the sub-mode: 136000 Hz gives Zk8 with true and
// Zk32 with false. The list covers six sub-modes, with Zk1 reached both from an ordinary callsign
// and from a CB code.
INSTANTIATE_TEST_SUITE_P(SubModes, TransmissionDecoded,
                         testing::Values(Enlace{"EA4ABC", 50700000, true, true},      // Zk05, with identification
                                         Enlace{"G4XYZ", 50700000, false, false},     // Zk1
                                         Enlace{"14AT123", 27245000, true, false},    // Zk1, CB code
                                         Enlace{"K1ABC", 14065000, true, false},      // Zk2
                                         Enlace{"VK2DEF", 7038000, false, true},      // Zk4
                                         Enlace{"JA1XYZ", 136000, true, false},       // Zk8
                                         Enlace{"EA4ABC", 136000, false, false}),     // Zk32
                         [](const auto& i) {
                           // GoogleTest needs unique case names. EA4ABC appears twice, and so do
                           // the dials 50700000 and 136000, so only callsign and dial together
                           // tell the cases apart.
                           return prueba::NombreCaso({i.param.indicativo, std::to_string(i.param.dial)});
                         });

// Appends seconds of silence to a 48 kHz 16-bit stereo WAV whose data chunk
// comes last (the receiver goes on listening after the transmission).
void AnadirSilencio(const std::string& ruta, int segundos) {
  // Opening for both reading and writing, without truncation, keeps the samples already in the
  // file.
  std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
  std::string cabecera(512, '\0');
  f.read(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
  // A file shorter than 512 bytes leaves the end-of-file and fail bits set by the read. Without
  // clear(), the seeks and writes below would do nothing.
  f.clear();
  const size_t data = cabecera.find("data");
  ASSERT_NE(data, std::string::npos);
  f.seekg(0, std::ios::end);
  const auto fin = static_cast<uint32_t>(f.tellg());
  // One stereo frame of 16-bit samples takes 4 bytes, so 2 seconds add 2 * 48000 * 4 = 384000
  // bytes.
  const uint32_t extra = static_cast<uint32_t>(segundos) * 48000 * 4;
  const std::vector<char> ceros(extra, 0);
  f.write(ceros.data(), extra);
  // Overwrites four bytes at pos with v, lowest byte first, the byte order of RIFF sizes.
  auto poner = [&](std::streamoff pos, uint32_t v) {
    f.seekp(pos);
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    f.write(b, 4);
  };
  // Both sizes in the header must grow, or a reader would stop at the old end. The RIFF size
  // leaves out the file's first 8 bytes, the data size everything up to the end of its own tag and
  // size. With "data" at 36, a 1044-byte file and 384000 extra bytes, they become 385036 and
  // 385000.
  poner(4, fin + extra - 8);
  poner(static_cast<std::streamoff>(data + 4), fin + extra - static_cast<uint32_t>(data + 8));
}

TEST(TransmissionDecodedWav, EncodeThenDecodeGivesTheCallsign) {
  const std::string harness = prueba::ProgramaHarness();
  ASSERT_EQ(access(harness.c_str(), X_OK), 0) << harness;
  // The process id in the name keeps test programs running at the same time from sharing a file.
  const std::string ruta = testing::TempDir() + "zirko_roundtrip_" + std::to_string(getpid()) + ".wav";
  int rc = 0;
  const std::string enc =
      prueba::Ejecutar(harness + " encode --call EA4ABC --dial 50700000 --cwid --locator IN80DK -o " + ruta, rc);
  ASSERT_EQ(rc, 0) << enc;
  AnadirSilencio(ruta, 2);
  const std::string dec = prueba::Ejecutar(harness + " decode " + ruta + " --dial 50700000", rc);
  // Deleted before the checks, so a failed decode does not leave the file behind.
  std::remove(ruta.c_str());
  ASSERT_EQ(rc, 0) << dec;
  EXPECT_NE(dec.find("call=EA4ABC"), std::string::npos) << enc << dec;
}

// A copy of a 16-bit file in another sample format, its level scaled.
void CopiarComo(const std::string& origen, const std::string& destino, int formato, double escala) {
  // libsndfile wants the format field zero when it opens a WAV file for reading, hence the empty
  // braces.
  SF_INFO info{};
  SNDFILE* in = sf_open(origen.c_str(), SFM_READ, &info);
  ASSERT_NE(in, nullptr);
  std::vector<double> muestras(static_cast<size_t>(info.frames * info.channels));
  // The double interface scales 16-bit samples to the range -1 to 1, so escala acts as a plain
  // gain: 0.1 is 20 dB down.
  sf_readf_double(in, muestras.data(), info.frames);
  sf_close(in);
  for (double& m : muestras) m *= escala;
  // Copying info keeps the sample rate and channel count, and only the sample format is replaced.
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
    // The same options go to both commands, so encoder and decoder select the same sub-mode.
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
    // With formato 0 the encoded file is decoded directly. No silence is appended as in the round
    // trip above, so the receiver must finish with the audio that the transmission itself
    // provides.
    if (c.formato != 0) {
      ruta = base + "_copy.wav";
      CopiarComo(base + ".wav", ruta, c.formato, c.escala);
    }
    const std::string dec = prueba::Ejecutar(harness + " decode " + c.opciones + " " + ruta, rc);
    // When no copy was made, ruta is the encoded file itself, and the second remove simply finds
    // nothing.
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
  // No case may create this path; it is checked after every command.
  const std::string salida = testing::TempDir() + "zirko_refused_" + std::to_string(getpid()) + ".wav";
  const std::string largo(10000, 'A');
  struct Caso {
    // motivo is a fragment of the expected message, so the rest of the wording can change freely.
    // Among the dials, 99999999999 is refused for its size, as it exceeds the 2147483647 that an
    // int32_t holds.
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
      // A dial in kHz typed as Hz: the 1-10 kHz band's 260 minutes, or no band at all.
      {"synth --call EA4ABC --dial 1836 -o " + salida, "selects Zk4H, whose transmission lasts 260 min"},
      {"encode --call EA4ABC --dial 7038 -o " + salida, "7038 kHz is 7038000"},
      {"synth --call EA4ABC --dial 14065 -o " + salida, "in no band of the sub-mode table"},
      {"decode --dial 500 " + salida, "500 kHz is 500000"},
      {"synth --call EA4ABC --dial 50700000 --snr abc -o " + salida, "--snr abc is not a number"},
      {"synth --call EA4ABC --dial 50700000 --snr 90 -o " + salida, "--snr 90 is out of range"},
      {"synth --call EA4ABC --dial 50700000 --seed x -o " + salida, "--seed x is not a whole number"},
      {"synth --call EA4ABC --dial 50700000 --tone 99999 -o " + salida, "--tone 99999 is out of range"},
      {"encode --call EA4ABC --dial 50700000 --tone abc -o " + salida, "--tone abc is not a number"},
      {"encode --call EA4ABC --dial 50700000 --tone 1500 -o " + salida, "not a transmit tone of Zk05"},
      {"synth --dial 50700000 -o " + salida, "--call is missing"},
      {"decode --dial 50700000", "FILE.wav is missing"},
      {"submode --dial 50700000 --dial 7038000", "given twice"},
      {"transmit --call EA4ABC", "unknown command transmit"},
      {"", "a command is missing"},
  };
  for (const Caso& c : casos) {
    // Cut to 80 characters because one case carries a locator of 10000 letters.
    SCOPED_TRACE(c.argumentos.substr(0, 80));
    int rc = 0;
    const std::string out = prueba::Ejecutar(harness + " " + c.argumentos + " 2>&1", rc);
    // WEXITSTATUS means something only after a normal exit, so a harness killed by a signal fails
    // here and is not mistaken for a refusal.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2) << out;
    EXPECT_NE(out.find(c.motivo), std::string::npos) << out;
    // True unless motivo begins with "cannot write". In that case the command line is well formed
    // and only the output path fails, so no usage text is asked for.
    if (c.motivo.rfind("cannot write", 0) != 0) {
      EXPECT_NE(out.find("usage: zirko-modem"), std::string::npos) << out;
    }
    EXPECT_NE(access(salida.c_str(), F_OK), 0) << "nothing is written";
  }
}

// What a command line shows on standard output, on standard error, and its
// exit status.
struct Respuesta {
  // Stays -1 for a command that did not exit normally, a value no real exit status (0 to 255) can
  // take.
  int estado = -1;
  std::string out, err;
};
Respuesta Responder(const std::string& argumentos) {
  // Standard error goes through a file to keep it apart from standard output. The name is the same
  // for every call in this process, so calls must not overlap.
  const std::string err = testing::TempDir() + "zirko_stderr_" + std::to_string(getpid());
  int rc = 0;
  Respuesta r;
  r.out = prueba::Ejecutar(prueba::ProgramaHarness() + " " + argumentos + " 2>" + err, rc);
  r.estado = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream f(err);
  r.err.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  std::remove(err.c_str());
  return r;
}

// The harness's help: on standard output with status 0, every command with
// what it does, and each command's options with their ranges.
TEST(HarnessHelp, SaysWhatEachCommandAndOptionDoes) {
  for (const char* pedido : {"--help", "-h", "help"}) {
    SCOPED_TRACE(pedido);
    const Respuesta r = Responder(pedido);
    EXPECT_EQ(r.estado, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The leading blanks are part of the match, which ties each text to its indented line in the
    // command list.
    for (const char* linea : {"  code      the chips that carry a callsign", "  decode    receives a WAV file",
                              "  encode    a transmission through the station's transmit chain",
                              "  submode   the sub-mode a dial selects", "  synth     a test transmission"})
      EXPECT_NE(r.out.find(linea), std::string::npos) << linea << "\n" << r.out;
  }
  // The last case leaves out --dial and -o, yet expects status 0: a request for help wins over
  // missing options.
  struct Caso {
    std::string argumentos;
    std::vector<std::string> lineas;
  } casos[] = {
      {"synth --help",
       {"usage: zirko-modem synth --call CALL --dial HZ [--long] [--snr DB] [--seed N] [--tone HZ] "
        "[--max-minutes MIN] -o FILE.wav\n",
        "from -60 to 20 dB", "from 0 to 4294967295", "23999 Hz", "  -o, --out FILE.wav",
        "  1000 to 10000             Zk4H, Zk4H\n", "  above 48000000            Zk05, Zk1\n"}},
      {"decode -h", {"usage: zirko-modem decode --dial HZ [--long] FILE.wav\n", "ends with status 1"}},
      {"help encode", {"usage: zirko-modem encode ", "--cwid", "--locator LOC", "-o, --output FILE.wav"}},
      {"encode --call EA4ABC --help", {"usage: zirko-modem encode "}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    const Respuesta r = Responder(c.argumentos);
    EXPECT_EQ(r.estado, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Each fragment is searched for on its own, so the order of the help lines is not checked.
    for (const std::string& l : c.lineas) EXPECT_NE(r.out.find(l), std::string::npos) << l << "\n" << r.out;
  }
}

// A file where nothing decodes: nothing on standard output, the reason on
// standard error, status 1.
TEST(HarnessDecode, NothingDecodedIsSaidOnStandardError) {
  const std::string ruta = testing::TempDir() + "zirko_nothing_" + std::to_string(getpid()) + ".wav";
  const Respuesta escrito = Responder("synth --call EA4ABC --dial 50700000 -o " + ruta);
  ASSERT_EQ(escrito.estado, 0) << escrito.err;
  // The file holds a transmission for the dial 50700000, decoded here with the sub-mode of another
  // dial. The next call is the control: the same file must decode on its own dial, which shows
  // that the empty result comes from the dial and not from a bad file.
  const Respuesta r = Responder("decode --dial 14065000 " + ruta);
  const Respuesta bien = Responder("decode --dial 50700000 " + ruta);
  std::remove(ruta.c_str());
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("decode: nothing decoded in " + ruta + " (Zk2 on the dial 14065000 Hz"), std::string::npos)
      << r.err;
  EXPECT_EQ(bien.estado, 0) << bien.err;
  EXPECT_NE(bien.out.find("call=EA4ABC"), std::string::npos) << bien.out;
  EXPECT_EQ(bien.err, "");
}

// `submode` tells the sub-mode a dial selects in words with their units, as
// a user reads them; no field name of the program's sub-mode record.
TEST(HarnessSubmode, SpeaksInWordsWithUnits) {
  const std::string harness = prueba::ProgramaHarness();
  struct Caso {
    // The first case asks for the Long side of the switch and gets Zk32. The second omits --long
    // and gets the sub-mode for the CB dial. Symbol times follow from blocks of 0.128 s: 64 blocks
    // last 8.192 s.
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
    // The pattern finds a type prefix followed by two capitalized parts, such as iPrimerBin or
    // bContadorPaso. Ordinary words and names with a single capitalized part after the prefix do
    // not match. On a failure, m.str(0) shows the name that slipped through.
    EXPECT_FALSE(std::regex_search(out, m, std::regex(R"(\b(i|b|s|sng|l)[A-Z][a-z]+[A-Z]\w*)"))) << m.str(0);
  }
}

}  // namespace
}  // namespace zirko
