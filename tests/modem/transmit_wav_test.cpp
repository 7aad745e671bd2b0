// The encode harness's file, judged from the audio alone: a Goertzel
// detector finds the tone and then decides, block by block, tone or silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "modem/audio_io.h"
#include "modem/code.h"
#include "modem/cw_id.h"
#include "modem/submodes.h"
#include "tests/modem/transmit_harness.h"

namespace zirko {
namespace {

// A count left at 0 means no fmt chunk was read, so the test's checks on channels, rate and bits
// also catch a missing or foreign file.
struct Wav {
  int canales = 0, frecuencia = 0, bits = 0;
  std::vector<int16_t> muestras;  // interleaved
};

uint32_t Le(const std::vector<char>& b, size_t i, int n) {
  uint32_t v = 0;
  // Going through unsigned char stops a byte such as 0xFF from sign-extending into the bits above
  // it; b must hold n bytes from i on.
  for (int k = 0; k < n; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[i + k])) << (8 * k);
  return v;
}

// Walks the chunks after the 12-byte RIFF header by their stated lengths and skips unknown ones,
// so fmt and data may sit behind others. Without that header the result is an empty Wav.
Wav LeerWav(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Wav w;
  if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return w;
  for (size_t i = 12; i + 8 <= b.size();) {
    const std::string id(b.data() + i, 4);
    const uint32_t largo = Le(b, i + 4, 4);
    const size_t cuerpo = i + 8;
    if (id == "fmt ") {
      w.canales = static_cast<int>(Le(b, cuerpo + 2, 2));
      w.frecuencia = static_cast<int>(Le(b, cuerpo + 4, 4));
      w.bits = static_cast<int>(Le(b, cuerpo + 14, 2));
    } else if (id == "data") {
      // A stated length past the end of the file is cut to what was read, and an odd last byte is
      // dropped.
      const size_t fin = std::min(b.size(), cuerpo + largo);
      for (size_t k = cuerpo; k + 1 < fin; k += 2) w.muestras.push_back(static_cast<int16_t>(Le(b, k, 2)));
    }
    // Chunks start on even offsets: a 5-byte body moves on by 6.
    i = cuerpo + largo + (largo & 1);
  }
  return w;
}

// Amplitude of frequency f in one block of the left channel (Goertzel).
double Amplitud(const Wav& w, size_t bloque, double f) {
  // At a multiple of 7.8125 Hz a block holds whole cycles (1500 Hz makes 192 in 6144 frames), so a
  // tone on one multiple does not leak into another.
  const double c = 2 * std::cos(2 * M_PI * f / kFrecuenciaAudio);
  double s1 = 0, s2 = 0;
  const size_t base = bloque * kFramesBloque * 2;
  for (int k = 0; k < kFramesBloque; ++k) {
    const double s = w.muestras[base + 2 * static_cast<size_t>(k)] + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double potencia = s1 * s1 + s2 * s2 - c * s1 * s2;
  // Rounding can push a tiny power below zero, which sqrt would turn into NaN. A sine of peak A
  // sums to A * N / 2 over N frames, hence the factor 2 / N.
  return 2 * std::sqrt(std::max(potencia, 0.0)) / kFramesBloque;
}

struct Caso {
  const char* indicativo;
  int32_t dial;
  bool largo, cwid;
  const char* locator;  // nullptr: no locator in the identification
};

TEST(TransmissionWav, EncodedFileHoldsTheSequenceBlockByBlock) {
  const std::string harness = prueba::ProgramaHarness();
  ASSERT_EQ(access(harness.c_str(), X_OK), 0) << "zirko-modem is built beside the tests: " << harness;
  const Caso casos[] = {
      {"EA4ABC", 50700000, false, true, "IN80DK"},  // Zk05 with the identification
      {"G4XYZ", 14065000, false, true, nullptr},      // Zk2, callsign only
      {"14AT123", 27245000, false, false, "JN11CK"}, // Zk1, CB code of 267 chips
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.indicativo);
    // The process id keeps parallel test runs from writing over each other's file.
    const std::string ruta = testing::TempDir() + "zirko_encode_" + std::to_string(getpid()) + ".wav";
    std::string cmd = harness + " encode --call " + c.indicativo + " --dial " + std::to_string(c.dial);
    if (c.largo) cmd += " --long";
    if (c.cwid) cmd += " --cwid";
    if (c.locator) cmd += std::string(" --locator ") + c.locator;
    cmd += " -o " + ruta;
    int rc = 0;
    const std::string out = prueba::Ejecutar(cmd, rc);
    ASSERT_EQ(rc, 0) << out;
    const Wav w = LeerWav(ruta);
    std::remove(ruta.c_str());
    ASSERT_EQ(w.canales, 2);
    ASSERT_EQ(w.frecuencia, 48000);
    ASSERT_EQ(w.bits, 16);
    ASSERT_EQ(w.muestras.size() % (2 * kFramesBloque), 0u);
    const size_t bloques = w.muestras.size() / (2 * kFramesBloque);

    // What should be on air.
    const EleccionModo e = ElegirModo(c.dial, !c.largo);
    const Composicion code = ComponerCodigo(c.indicativo);
    ASSERT_TRUE(code.ok);
    std::vector<uint8_t> esperado{0};
    for (char u : UnidadesMorse(TextoIdentificacionCW(c.indicativo, c.locator ? c.locator : "", c.cwid,
                                                      c.locator != nullptr)))
      esperado.push_back(u == '1');
    esperado.insert(esperado.end(), 7, 1);
    for (int k = 1; k <= code.chips; ++k) esperado.insert(esperado.end(), e.modo.iBloquesSimbolo, code.bChips[k]);
    esperado.insert(esperado.end(), static_cast<size_t>(e.modo.bChipsCola * e.modo.iBloquesSimbolo), 0);
    ASSERT_EQ(bloques, esperado.size());

    // The tone: the strongest multiple of 7.8125 Hz in the first pilot block.
    const size_t piloto = esperado.size() - 7 - static_cast<size_t>(code.chips * e.modo.iBloquesSimbolo) -
                          static_cast<size_t>(e.modo.bChipsCola * e.modo.iBloquesSimbolo);
    // piloto is counted back from the end, so it lands on a keyed block however many Morse units
    // come first. The search covers 1000 Hz (k = 128) to 2000 Hz (k = 256).
    double tono = 0, mejor = 0;
    for (int k = 128; k <= 256; ++k) {
      const double a = Amplitud(w, piloto, k * 7.8125);
      if (a > mejor) mejor = a, tono = k * 7.8125;
    }
    // Four decimals write a multiple of 7.8125 exactly: 1500.000000 is cut to 1500.0000 and looked
    // up as text.
    EXPECT_NE(out.find("tone=" + std::to_string(tono).substr(0, std::to_string(tono).find('.') + 5)),
              std::string::npos)
        << out << " detected " << tono;
    const double ancho = e.modo.sngFrecuenciaMuestreo / e.modo.iLongitudFFT;
    // 3.90625 is half the tone spacing: rounding a bin's frequency to the nearest multiple can
    // carry it that far past the central bins.
    EXPECT_GE(tono, e.modo.sngFrecuenciaInferior + ancho * e.modo.iPrimerBinCentral - 3.90625);
    EXPECT_LE(tono, e.modo.sngFrecuenciaInferior + ancho * e.modo.iUltimoBinCentral + 3.90625);

    // Block by block: full-scale tone or silence, nothing in between.
    std::vector<uint8_t> oido;
    for (size_t b = 0; b < bloques; ++b) {
      const double a = Amplitud(w, b, tono);
      // A tone filling half a block would read about 16384 and fail here, so keying must change on
      // block edges.
      ASSERT_TRUE(a > 32000 || a < 1) << "block " << b << " amplitude " << a;
      oido.push_back(a > 32000);
    }
    EXPECT_EQ(oido, esperado);
  }
}

}  // namespace
}  // namespace zirko
