// The slow sub-modes end to end, fed from memory without real-time pacing:
// Zk32 (about 33 minutes of audio) and Zk4H (about 4.4 hours).
#include <gtest/gtest.h>

#include "tests/modem/support/synth.h"

namespace zirko {
namespace {

void Decodifica(int32_t dial, bool largo, const char* modo, const char* indicativo) {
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
  EXPECT_NEAR(rx.decodificados[0].snr, -10.0, 4.0) << modo;
  std::printf("%s: decoded %s at %.1f dB (injected -10 dB)\n", modo, indicativo, rx.decodificados[0].snr);
}

TEST(ReceiveSlow, Zk32) { Decodifica(136000, true, "Zk32", "EA4XYZ"); }

TEST(ReceiveSlow, Zk4H) { Decodifica(8000, false, "Zk4H", "G3ABC"); }

}  // namespace
}  // namespace zirko
