/*
 * Checks the steady test tone from its start to a stop or a refusal, on a fake clock, sound output
 * and rig. Each test builds an Estacion for a dial, sets bModoTune before IniciarTonoTest, then
 * moves the clock and lets buffers play. Events land in one log, diario, so the order of closing
 * and reporting can be compared as well as the blocks written.
 */
#include <gtest/gtest.h>

#include "modem/transmitter.h"
#include "tests/modem/support/fakes.h"
#include "tests/modem/support/transmit_station.h"

namespace zirko {
namespace {

using prueba::Diario;
using prueba::Estacion;

TEST(TonoTest, SendsTheSubModesTestToneUntilStopped) {
  struct Caso {
    int32_t dial;
    bool corto;
    // The frequency on air: for dial 8000 it includes the shift, 1007.8125 + 8000.
    float tono;
  } casos[] = {{8000, true, 9007.8125f}, {7038000, true, 1796.875f}, {136000, false, 1546.875f}};
  for (const auto& c : casos) {
    Estacion e(c.dial, c.corto);
    e.tx.bModoTune = 1;
    e.rig.cw_linea = true;
    ASSERT_TRUE(e.tx.IniciarTonoTest());
    EXPECT_FLOAT_EQ(e.tx.sngFrecuenciaTX, c.tono);
    e.Correr(5000);
    // All ones: unlike a message, the tone has no leading silent block.
    EXPECT_EQ(e.salida.escritos, std::vector<uint8_t>(e.salida.escritos.size(), 1));
    // 5000 ms play about 39 blocks of 128 ms, and some 20 more wait in the ring.
    EXPECT_GE(e.salida.escritos.size(), 55u);
    EXPECT_EQ(e.salida.tonos_distintos, 0);
    const auto bloque = BloqueTono(c.tono);
    EXPECT_EQ(e.salida.primer_tono, std::vector<int16_t>(bloque.begin(), bloque.end()));
    // The key stays down and the indicator keeps its colour.
    EXPECT_EQ(e.rig.pulsaciones, 1);
    EXPECT_TRUE(e.rig.soltar_en.empty());
    EXPECT_EQ(e.ventana.color, kColorRojo);
    EXPECT_TRUE(e.modem.Transmitiendo());
  }
}

TEST(TonoTest, StopTakesEffectAtTheNextFreeBufferWithoutAWait) {
  Estacion e(8000);
  e.tx.bModoTune = 1;
  ASSERT_TRUE(e.tx.IniciarTonoTest());
  e.Correr(1000);
  e.reloj.Avanzar(1);  // the ring is full again
  e.tx.bMotivoParadaTX = kTXParadaPedida;
  const size_t inicio = e.diario.size();
  // No buffer comes free in this time, so the stop is not acted on yet.
  e.reloj.Avanzar(127);  // ring full
  EXPECT_TRUE(e.modem.Transmitiendo());
  e.salida.Reproducir();
  e.reloj.Avanzar(1);
  EXPECT_FALSE(e.tx.tmrTonoTest().Enabled());
  EXPECT_FALSE(e.modem.Transmitiendo());
  // The output closes, then the end is reported once, while the modem still
  // transmits.
  EXPECT_EQ(e.Desde(inicio), (Diario{"Cerrar", "SalidaTerminada 2 tune"}));
  EXPECT_TRUE(e.ventana.transmitiendo_al_terminar);
}

// A start that cannot go on leaves nothing running and reports no end: the
// station runs its own return to receive.
TEST(TonoTest, RefusedStartLeavesNothingRunning) {
  struct Caso {
    const char* nombre;
    int32_t dial;
    bool falla_cw, falla_salida;
    // How often the output is opened: the key is tried first, so its failure leaves this at 0.
    int aperturas;
  } casos[] = {
      {"failed CW key", 7038000, true, false, 0},
      {"output failure", 7038000, false, true, 1},
      {"no sub-mode", 0, false, true, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Estacion e(c.dial);
    e.tx.bModoTune = 1;
    e.rig.cw_linea = c.falla_cw;
    e.rig.falla_pulsacion = c.falla_cw ? 1 : 0;
    e.salida.falla_apertura = c.falla_salida;
    EXPECT_FALSE(e.tx.IniciarTonoTest());
    EXPECT_FALSE(e.modem.Transmitiendo());
    EXPECT_EQ(e.tx.bMotivoParadaTX, kTXParadaPedida);
    EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "Abrir 0"), c.aperturas);
    // Longer than the 1.7 s a stopped message waits for its ring, so a late end would show up
    // below.
    e.reloj.Avanzar(2000);
    EXPECT_FALSE(e.tx.tmrTonoTest().Enabled());
    EXPECT_FALSE(e.tx.Finalizando());
    EXPECT_EQ(e.salida.ofrecidos, 0);
    EXPECT_EQ(std::count_if(e.diario.begin(), e.diario.end(),
                            [](const std::string& l) { return l.rfind("SalidaTerminada", 0) == 0; }),
              0);
  }
}

}  // namespace
}  // namespace zirko
