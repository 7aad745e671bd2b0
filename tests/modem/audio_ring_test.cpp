// The rings as the PortAudio callback drives them: callbacks of any frame
// count, straddling block boundaries.
#include "modem/qt/audio_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace zirko::audio_ring_test {
namespace {

BloqueEstereo Numerado(int n) {
  BloqueEstereo b;
  b.fill(static_cast<int16_t>(n));
  return b;
}

TEST(AnilloSalida, PlaysQueuedBuffersInOrderAndSilenceWhenNoneIsQueued) {
  AnilloSalida anillo;
  anillo.Abrir();
  anillo.Vaciar();
  anillo.Encolar(0, Numerado(1));
  anillo.Encolar(1, Numerado(2));
  EXPECT_EQ(anillo.Pendientes(), 2);
  std::vector<int16_t> oido;
  std::vector<int16_t> trozo(2 * 1000);
  int terminados = 0;
  for (int i = 0; i < 15; ++i) {  // 15000 frames: two blocks and some silence
    terminados += anillo.Reproducir(trozo.data(), 1000);
    oido.insert(oido.end(), trozo.begin(), trozo.end());
  }
  EXPECT_EQ(terminados, 2);
  EXPECT_TRUE(anillo.Libre(0));
  EXPECT_TRUE(anillo.Libre(1));
  EXPECT_EQ(oido[0], 1);
  EXPECT_EQ(oido[2 * kFramesBloque - 1], 1);
  EXPECT_EQ(oido[2 * kFramesBloque], 2);
  EXPECT_EQ(oido[4 * kFramesBloque - 1], 2);
  EXPECT_EQ(oido[4 * kFramesBloque], 0);
  EXPECT_EQ(oido.back(), 0);
  // After the gap, playing resumes with the next buffer in ring order.
  anillo.Encolar(2, Numerado(3));
  EXPECT_EQ(anillo.Reproducir(trozo.data(), 1000), 0);
  EXPECT_EQ(trozo[0], 3);
  EXPECT_FALSE(anillo.Libre(2));
}

TEST(AnilloEntrada, CountsEveryWholeBlockThatFoundNoBuffer) {
  AnilloEntrada anillo;
  std::vector<int16_t> estereo(2 * kFramesBloque, 5);
  for (int i = 0; i < kBuffersEntrada; ++i) EXPECT_EQ(anillo.Escribir(estereo.data(), kFramesBloque, 2), 1);
  EXPECT_FALSE(anillo.HayLugar());
  std::vector<int16_t> mucho(2 * (2 * kFramesBloque + 100), 9);
  EXPECT_EQ(anillo.Escribir(mucho.data(), 2 * kFramesBloque + 100, 2), 0);
  EXPECT_EQ(anillo.Perdidos(), 2u);
  BloqueEstereo b;
  ASSERT_TRUE(anillo.Leer(b));
  EXPECT_EQ(b[0], 5);
  EXPECT_TRUE(anillo.HayLugar());
  EXPECT_TRUE(anillo.Listo(2));
  EXPECT_FALSE(anillo.Listo(1));  // read and queued again
  EXPECT_FALSE(anillo.Listo(0));  // no such buffer
}

}  // namespace
}  // namespace zirko::audio_ring_test
