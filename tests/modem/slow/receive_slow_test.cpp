// The slow sub-modes end to end, fed from memory without real-time pacing:
// Zk8 (8 minutes of audio), Zk32 (about 33 minutes) and Zk4H (about 4.4 hours).
#include <gtest/gtest.h>

#include "tools/zirko-modem/synth.h"

namespace zirko {
namespace {

// tolerancia_db: the SNR estimate of the long transforms (Zk8, Zk32) runs
// about 3 dB low at -10 dB: their noise floor takes in more of the tone's
// sidelobes.
void Decodifica(int32_t dial, bool largo, const char* modo, const char* indicativo, double tolerancia_db) {
  prueba::OpcionesSintesis o;
  o.indicativo = indicativo;
  o.dial = dial;
  o.largo = largo;
  o.snr_db = -10.0;
  o.semilla = 11;
  prueba::Sintetizador s(o);
  ASSERT_TRUE(s.Valido()) << s.Error();
  prueba::RecepcionPrueba rx(dial, largo);
  ASSERT_EQ(rx.modem.ModoActual.sNombreCorto, modo);
  rx.Alimentar(s);
  ASSERT_EQ(rx.decodificados.size(), 1u) << modo;
  EXPECT_EQ(rx.decodificados[0].indicativo, indicativo);
  EXPECT_NEAR(rx.decodificados[0].snr, -10.0, tolerancia_db) << modo;
  std::printf("%s: decoded %s at %.1f dB (injected -10 dB)\n", modo, indicativo, rx.decodificados[0].snr);
}

TEST(ReceiveSlow, Zk8) { Decodifica(1836000, true, "Zk8", "OH2XX", 3.5); }

TEST(ReceiveSlow, Zk32) { Decodifica(136000, true, "Zk32", "EA4XYZ", 3.5); }

TEST(ReceiveSlow, Zk4H) { Decodifica(8000, false, "Zk4H", "G3ABC", 2.0); }

}  // namespace
}  // namespace zirko
