#include "modem/sound_output.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zirko {
namespace {

BloqueMuestras Constante(int16_t f, int16_t s) {
  BloqueMuestras b;
  for (int k = 0; k < kFramesBloque; ++k) {
    b[2 * k] = f;
    b[2 * k + 1] = s;
  }
  return b;
}

// first = k + base, second = -(k + base): every frame tells where it came from.
BloqueMuestras Rampa(int base) {
  BloqueMuestras b;
  for (int k = 0; k < kFramesBloque; ++k) {
    b[2 * k] = static_cast<int16_t>(2 * ((k + base) % 8000));
    b[2 * k + 1] = static_cast<int16_t>(-2 * ((k + base) % 8000));
  }
  return b;
}

TEST(OutputBlockPreparation, RemoteClientSendsOnlySilence) {
  PreparadorSalida p;
  AjustesSalida a;
  a.bSDRTXActivo = true;  // prime the delay line with sound first
  a.iRetardoTX = 3;
  p.PrepararBloqueSalida(Rampa(100), a);
  a.bRemotoCliente = true;
  for (bool sdr : {true, false}) {
    a.bSDRTXActivo = sdr;
    p.PrepararBloqueSalida(Rampa(7), a);
    for (int16_t v : p.iBloqueSalida) ASSERT_EQ(v, 0) << "sdr=" << sdr;
  }
}

TEST(OutputBlockPreparation, ScalingAndRoundingHalvesToEven) {
  struct Caso {
    bool att, sdr;
    uint8_t cambio;
    int16_t f, s;
    int16_t izquierda, derecha;
  };
  const Caso casos[] = {
      {false, false, 1, 1234, -4321, 1234, -4321},  // plain: unchanged
      {true, false, 1, 25, 35, 2, 4},               // 2.5 -> 2, 3.5 -> 4
      {true, false, 1, -25, -15, -2, -2},           // -2.5 -> -2, -1.5 -> -2
      {true, true, 1, 5, 7, 2, 4},                  // SDR: the attenuator is ignored, halved
      {false, true, 1, 1000, -3000, 500, -1500},
      {false, true, 2, 1000, -3000, -1500, 500},    // SDR swapped
      {false, false, 2, 1000, -3000, 1000, -3000},  // the swap is an SDR setting only
  };
  for (const Caso& c : casos) {
    PreparadorSalida p;
    AjustesSalida a;
    a.chkATT10 = c.att;
    a.bSDRTXActivo = c.sdr;
    a.bIntercambioLROutput = c.cambio;
    p.PrepararBloqueSalida(Constante(c.f, c.s), a);
    EXPECT_EQ(p.iBloqueSalida[0], c.izquierda) << c.f << "," << c.s << " att=" << c.att << " sdr=" << c.sdr;
    EXPECT_EQ(p.iBloqueSalida[1], c.derecha) << c.f << "," << c.s << " att=" << c.att << " sdr=" << c.sdr;
    EXPECT_EQ(p.iBloqueSalida[kMuestrasBloque - 1], c.derecha);
  }
}

TEST(OutputBlockPreparation, DelayCarriesAcrossBlocks) {
  // Positive delays take I from d frames earlier, negative ones Q; the
  // first frames of a block come from the end of the previous block.
  for (int d : {2, -2, 4, -4}) {
    PreparadorSalida p;
    AjustesSalida a;
    a.bSDRTXActivo = true;
    a.iRetardoTX = d;
    p.PrepararBloqueSalida(Rampa(0), a);
    p.PrepararBloqueSalida(Rampa(kFramesBloque), a);
    const int atras = std::abs(d);
    for (int k : {0, 1, atras - 1, atras, 100}) {
      int origen_i = d > 0 ? k - atras : k;
      int origen_q = d < 0 ? k - atras : k;
      EXPECT_EQ(p.iBloqueSalida[2 * k], (kFramesBloque + origen_i) % 8000) << "d=" << d << " k=" << k;
      EXPECT_EQ(p.iBloqueSalida[2 * k + 1], -((kFramesBloque + origen_q) % 8000)) << "d=" << d << " k=" << k;
    }
  }
}

TEST(OutputBlockPreparation, PhaseAndGainCorrection) {
  PreparadorSalida p;
  AjustesSalida a;
  a.bSDRTXActivo = true;
  a.sngFaseTX = 0.75f;     // cos(atan 0.75) = 0.8
  a.sngGananciaTX = 0.5f;  // (1 + g) x c = 1.2
  p.PrepararBloqueSalida(Constante(2400, 400), a);  // I = 1200, Q = 200
  EXPECT_EQ(p.iBloqueSalida[0], 1000);               // 1200 / 1.2
  EXPECT_EQ(p.iBloqueSalida[1], 1100);               // 0.75 x 1200 + 200
  EXPECT_EQ(p.MuestrasLimitadas(), 0u);
}

TEST(OutputBlockPreparation, OutOfRangeIsHeldAndCounted) {
  PreparadorSalida p;
  AjustesSalida a;
  a.bSDRTXActivo = true;
  a.sngFaseTX = 10.0f;
  p.PrepararBloqueSalida(Constante(32767, -32768), a);
  EXPECT_EQ(p.iBloqueSalida[0], 32767);  // 16383.5 / cos(atan 10)
  EXPECT_EQ(p.iBloqueSalida[1], 32767);  // 10 x 16383.5 - 16384
  a.sngFaseTX = -10.0f;
  p.PrepararBloqueSalida(Constante(32767, -32768), a);
  EXPECT_EQ(p.iBloqueSalida[1], -32768);
  EXPECT_EQ(p.MuestrasLimitadas(), 4u * kFramesBloque);  // both channels of both blocks
}

TEST(OutputBlockPreparation, DelayOutsideItsRangeIsHeldAtTheEnd) {
  PreparadorSalida p;
  AjustesSalida a;
  a.bSDRTXActivo = true;
  a.iRetardoTX = 9;
  p.PrepararBloqueSalida(Rampa(0), a);
  EXPECT_EQ(p.iBloqueSalida[2 * 10], 6);  // I from four frames earlier
}

}  // namespace
}  // namespace zirko
