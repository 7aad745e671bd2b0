// The sound-card rings through the memory devices: order, done flags, lost
// blocks, the fall-back to device 0, the error boxes and the wake-ups.
#include "modem/qt/audio_memory.h"

#include <gtest/gtest.h>

namespace zirko {
namespace {

// A block whose every sample carries its number.
BloqueEstereo Numerado(int n) {
  BloqueEstereo b;
  b.fill(static_cast<int16_t>(n));
  return b;
}

class EntradaTest : public ::testing::Test {
 protected:
  // Declared before entrada because members are built in declaration order and entrada takes cajas
  // in its constructor.
  CajasMensajeGrabadas cajas;
  EntradaMemoria entrada{cajas, {"Tarjeta A", "Tarjeta B", "Tarjeta C"}};
};

TEST_F(EntradaTest, BlocksComeInRecordingOrderAcrossTheWrap) {
  ASSERT_EQ(entrada.Abrir(1), 1);
  BloqueEstereo b;
  EXPECT_FALSE(entrada.LeerBloque(b));  // nothing recorded yet
  int grabado = 0, leido = 0;
  // Record and read in uneven bursts so the ring wraps twice.
  for (int ronda = 0; ronda < 12; ++ronda) {
    // Bursts run from 7 to 11 blocks and are drained every round, so 105 blocks pass in all and
    // none may be lost.
    for (int i = 0; i < 7 + ronda % 5; ++i) entrada.Empujar(Numerado(++grabado));
    if (ronda == 0) {
      EXPECT_TRUE(entrada.BufferEntradaListo(1));
      EXPECT_FALSE(entrada.BufferEntradaListo(kBuffersEntrada));
    }
    while (entrada.LeerBloque(b)) {
      ++leido;
      ASSERT_EQ(b[0], leido);
      ASSERT_EQ(b[kMuestrasBloque - 1], leido);
      // Input buffers are numbered from 1: block 1 sits in buffer 1, and block kBuffersEntrada + 1
      // is back in buffer 1.
      ASSERT_EQ(entrada.UltimoBufferEntrada(), (leido - 1) % kBuffersEntrada + 1);
    }
  }
  EXPECT_EQ(leido, grabado);
  EXPECT_GT(leido, 2 * kBuffersEntrada);
  EXPECT_EQ(entrada.BloquesPerdidos(), 0u);
}

TEST_F(EntradaTest, AFullRingLosesTheNewestBlocksAndCountsThem) {
  entrada.Abrir(0);
  // The last three pushes find every buffer full; these newest blocks are dropped and the unread
  // older ones stay untouched.
  for (int n = 1; n <= kBuffersEntrada + 3; ++n) entrada.Empujar(Numerado(n));
  EXPECT_EQ(entrada.BloquesPerdidos(), 3u);
  BloqueEstereo b;
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(entrada.LeerBloque(b));
    EXPECT_EQ(b[0], n);
  }
  // Two buffers free again: recording goes on after the gap.
  entrada.Empujar(Numerado(100));
  entrada.Empujar(Numerado(101));
  // Blocks kBuffersEntrada + 1 to + 3 never turn up: after the last one that fitted comes 100
  // directly.
  for (int n = 3; n <= kBuffersEntrada; ++n) {
    ASSERT_TRUE(entrada.LeerBloque(b));
    ASSERT_EQ(b[0], n);
  }
  ASSERT_TRUE(entrada.LeerBloque(b));
  EXPECT_EQ(b[0], 100);
  ASSERT_TRUE(entrada.LeerBloque(b));
  EXPECT_EQ(b[0], 101);
  EXPECT_FALSE(entrada.LeerBloque(b));
}

TEST_F(EntradaTest, FramesInAnyChunkSizeMakeWholeBlocks) {
  entrada.Abrir(0);
  std::vector<int16_t> mono(kFramesBloque * 2);
  // The 12288 samples stay below 30000, so each holds its own position and a shift or a repeat
  // shows up.
  for (size_t k = 0; k < mono.size(); ++k) mono[k] = static_cast<int16_t>(k % 30000);
  for (size_t k = 0; k < mono.size(); k += 1000) {
    // Twelve chunks of 1000 and one of 288; the seventh straddles the block boundary, with 144
    // frames ending the first block and 856 starting the second.
    int n = static_cast<int>(std::min<size_t>(1000, mono.size() - k));
    entrada.EmpujarFrames(mono.data() + k, n, 1);
  }
  BloqueEstereo b;
  for (int bloque = 0; bloque < 2; ++bloque) {
    ASSERT_TRUE(entrada.LeerBloque(b));
    for (int k = 0; k < kFramesBloque; k += 1021) {
      ASSERT_EQ(b[2 * k], mono[bloque * kFramesBloque + k]);
      ASSERT_EQ(b[2 * k + 1], mono[bloque * kFramesBloque + k]);  // mono goes to both channels
    }
  }
}

TEST_F(EntradaTest, FallsBackToDeviceZeroThenReportsTheFailure) {
  // fallan names the devices that refuse to open; intentos records the ones tried, in order.
  entrada.fallan = {2};
  EXPECT_EQ(entrada.Abrir(2), 0);
  EXPECT_EQ(entrada.intentos, (std::vector<int>{2, 0}));
  EXPECT_TRUE(cajas.cajas.empty());
  // Needed before the next attempt, since Abrir on an open input keeps the current device.
  entrada.Cerrar();

  EXPECT_EQ(entrada.Abrir(7), 0);  // a list index that names no device
  entrada.Cerrar();

  entrada.fallan = {0, 2};
  entrada.intentos.clear();
  EXPECT_EQ(entrada.Abrir(2), -1);
  EXPECT_EQ(entrada.intentos, (std::vector<int>{2, 0}));
  EXPECT_FALSE(entrada.Abierta());
  // Two devices refused, but the user gets one box, and only after device 0 has failed too.
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Audio Device Input not available");
  EXPECT_EQ(cajas.cajas[0].titulo, "SoundCard Error");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Critico);
  entrada.Empujar(Numerado(1));
  BloqueEstereo b;
  EXPECT_FALSE(entrada.LeerBloque(b));
}

TEST_F(EntradaTest, OpeningTwiceDoesNothingAndClosingTwiceIsHarmless) {
  ASSERT_EQ(entrada.Abrir(1), 1);
  entrada.Empujar(Numerado(1));
  // The result is the device already open, 1, not the requested 2, and intentos shows that device
  // 2 was never tried.
  EXPECT_EQ(entrada.Abrir(2), 1);
  EXPECT_EQ(entrada.intentos, (std::vector<int>{1}));
  BloqueEstereo b;
  ASSERT_TRUE(entrada.LeerBloque(b));  // the ring was not started again
  EXPECT_EQ(b[0], 1);
  entrada.Cerrar();
  entrada.Cerrar();
  EXPECT_FALSE(entrada.Abierta());
  // A new opening starts again at buffer 1.
  entrada.Abrir(0);
  entrada.Empujar(Numerado(2));
  ASSERT_TRUE(entrada.LeerBloque(b));
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(entrada.UltimoBufferEntrada(), 1);
}

TEST_F(EntradaTest, WakesTheReaderWhenABlockIsDone) {
  entrada.Abrir(0);
  // With inmediato off, a pushed block stays unfinished until Completar marks it done, which is
  // when the aviso runs.
  entrada.inmediato = false;
  std::vector<int> leidos;
  entrada.SetAvisoBloque([&] {
    BloqueEstereo b;
    while (entrada.LeerBloque(b)) leidos.push_back(b[0]);
  });
  entrada.Empujar(Numerado(1));
  entrada.Empujar(Numerado(2));
  EXPECT_TRUE(leidos.empty());  // waiting, not done yet
  EXPECT_EQ(entrada.Completar(), 1);
  EXPECT_EQ(leidos, (std::vector<int>{1}));
  // Asking for five completes the one block left; the result counts real completions, not the
  // request.
  EXPECT_EQ(entrada.Completar(5), 1);
  EXPECT_EQ(leidos, (std::vector<int>{1, 2}));
}

class OutputTest : public ::testing::Test {
 protected:
  CajasMensajeGrabadas cajas;
  SalidaMemoria salida{cajas, {"Altavoces", "Virtual Cable"}};
};

TEST_F(OutputTest, OpeningQueuesTwentySilentBuffers) {
  ASSERT_EQ(salida.Abrir(1), 1);
  EXPECT_EQ(salida.BuffersPendientes(), kBuffersSalida);
  EXPECT_FALSE(salida.EscribirBloque(Numerado(1)));  // none free: offered again later
  EXPECT_EQ(salida.Reproducir(kBuffersSalida + 5), kBuffersSalida);
  for (const auto& b : salida.reproducidos) EXPECT_EQ(b, BloqueEstereo{});
  for (int n = 1; n <= kBuffersSalida + 5; ++n) {
    ASSERT_TRUE(salida.EscribirBloque(Numerado(n)));
    salida.Reproducir();
  }
  ASSERT_EQ(salida.reproducidos.size(), size_t{2 * kBuffersSalida + 5});
  // The 20 silent buffers come first, so block n is at index 20 + n - 1: block 1 at 20, block 25
  // at 44.
  for (int n = 1; n <= kBuffersSalida + 5; ++n) EXPECT_EQ(salida.reproducidos[kBuffersSalida + n - 1][0], n);
}

TEST_F(OutputTest, ResetFreesEveryBufferAndRefillsFromBufferZero) {
  salida.Abrir(0);
  salida.Reproducir(3);
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(salida.EscribirBloque(Numerado(n)));
  EXPECT_EQ(salida.IndiceSalida(), 3);
  // At this point 20 buffers are pending, 17 silent ones and blocks 1 to 3, and the reset discards
  // them all unplayed.
  salida.Reiniciar();
  EXPECT_EQ(salida.BuffersPendientes(), 0);
  for (int i = 0; i < kBuffersSalida; ++i) EXPECT_TRUE(salida.BufferSalidaListo(i));
  EXPECT_EQ(salida.IndiceSalida(), 0);
  ASSERT_TRUE(salida.EscribirBloque(Numerado(9)));
  EXPECT_FALSE(salida.BufferSalidaListo(0));
  EXPECT_EQ(salida.Reproducir(5), 1);  // the dropped blocks are never heard
  EXPECT_EQ(salida.reproducidos.back()[0], 9);
  EXPECT_EQ(salida.reproducidos.size(), 4u);
}

TEST_F(OutputTest, FallsBackToDeviceZeroThenReportsTheFailure) {
  salida.fallan = {1};
  EXPECT_EQ(salida.Abrir(1), 0);
  EXPECT_TRUE(cajas.cajas.empty());
  salida.Cerrar();
  salida.fallan = {0, 1};
  EXPECT_EQ(salida.Abrir(1), -1);
  EXPECT_FALSE(salida.Abierta());
  EXPECT_FALSE(salida.EscribirBloque(Numerado(1)));
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Audio Device Output not available");
  EXPECT_EQ(cajas.cajas[0].titulo, "SoundCard Error");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Critico);
}

TEST_F(OutputTest, ReopeningAnOpenOutputStartsAFreshRing) {
  salida.Abrir(0);
  salida.Reiniciar();
  salida.EscribirBloque(Numerado(1));
  // Unlike the input, an open output opens anew: block 1 is thrown away and 20 silent buffers are
  // queued.
  EXPECT_EQ(salida.Abrir(0), 0);
  EXPECT_EQ(salida.BuffersPendientes(), kBuffersSalida);
  EXPECT_EQ(salida.IndiceSalida(), 0);
  salida.Cerrar();
  salida.Cerrar();
  EXPECT_EQ(salida.BuffersPendientes(), 0);
}

TEST_F(OutputTest, MonitorDropsTheBlockWhenItsBufferStillPlays) {
  salida.Abrir(0);
  salida.Reproducir(1);  // only buffer 0 has finished
  std::array<int16_t, kFramesBloque> mono;
  for (int k = 0; k < kFramesBloque; ++k) mono[k] = static_cast<int16_t>(k);
  salida.Monitor(mono);
  EXPECT_EQ(salida.IndiceSalida(), 1);
  // Buffer 1 is still playing, so the block is dropped and the index stays, leaving buffer 1 next
  // in line.
  salida.Monitor(mono);
  EXPECT_EQ(salida.IndiceSalida(), 1);
  EXPECT_EQ(salida.MonitorDescartados(), 1u);
  // Nineteen silent buffers are ahead of the monitor block, which went into buffer 0 behind them,
  // so it is the last one played.
  salida.Reproducir(kBuffersSalida);
  const BloqueEstereo& b = salida.reproducidos.back();
  for (int k = 0; k < kFramesBloque; k += 997) {
    EXPECT_EQ(b[2 * k], k);
    EXPECT_EQ(b[2 * k + 1], k);
  }
}

TEST_F(OutputTest, AWriterWokenByTheDeviceNeverNests) {
  // A device that plays every buffer as soon as it is queued, and a writer
  // that offers the next block from its wake-up: a whole transmission runs
  // from one call without the calls nesting.
  salida.inmediato = true;
  salida.Abrir(0);
  salida.Reiniciar();
  int escritos = 0, profundidad = 0, maxima = 0;
  salida.SetAvisoBuffer([&] {
    ++profundidad;
    maxima = std::max(maxima, profundidad);
    // escritos rises only once the write has returned, so a nested wake-up would offer the same
    // number a second time.
    if (escritos < 500 && salida.EscribirBloque(Numerado(escritos + 1))) ++escritos;
    --profundidad;
  });
  // Here the count goes up before the call, because the wake-ups run inside it and must offer
  // block 2 next.
  ASSERT_TRUE(salida.EscribirBloque(Numerado(++escritos)));
  EXPECT_EQ(escritos, 500);
  EXPECT_EQ(maxima, 1);
  ASSERT_EQ(salida.reproducidos.size(), 500u);
  for (int n = 0; n < 500; ++n) ASSERT_EQ(salida.reproducidos[n][0], n + 1);
}

}  // namespace
}  // namespace zirko
