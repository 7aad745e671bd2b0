#include <gtest/gtest.h>

#include "modem/transmitter.h"
#include "tests/modem/transmit_fakes.h"

namespace zirko {
namespace {

using prueba::Diario;
using prueba::Estacion;

TEST(TonoTest, SendsTheSubModesTestToneUntilStopped) {
  struct Caso {
    int32_t dial;
    bool corto;
    float tono;
  } casos[] = {{8000, true, 9007.8125f}, {7038000, true, 1796.875f}, {136000, false, 1546.875f}};
  for (const auto& c : casos) {
    Estacion e(c.dial, c.corto);
    e.tx.bModoTune = 1;
    e.rig.cw_linea = true;
    ASSERT_TRUE(e.tx.IniciarTonoTest());
    EXPECT_FLOAT_EQ(e.tx.sngFrecuenciaTX, c.tono);
    e.Correr(5000);
    EXPECT_EQ(e.salida.escritos, std::vector<uint8_t>(e.salida.escritos.size(), 1));
    EXPECT_GE(e.salida.escritos.size(), 55u);
    EXPECT_EQ(e.salida.tonos_distintos, 0);
    const auto bloque = BloqueTono(c.tono);
    EXPECT_EQ(e.salida.primer_tono, std::vector<int16_t>(bloque.begin(), bloque.end()));
    // The key stays down and the indicator keeps its colour.
    EXPECT_EQ(e.rig.pulsaciones, 1);
    EXPECT_TRUE(e.rig.soltar_en.empty());
    EXPECT_EQ(e.ventana.color, kColorRojo);
    EXPECT_EQ(e.modem.bTransmitiendo, 1);
  }
}

TEST(TonoTest, StopTakesEffectAtTheNextFreeBufferWithoutAWait) {
  Estacion e(8000);
  e.tx.bModoTune = 1;
  e.ventana.waterfall = true;
  e.rig.sdr = true;
  e.rig.enlace = true;
  e.remoto.servidor = true;
  ASSERT_TRUE(e.tx.IniciarTonoTest());
  e.Correr(1000);
  e.reloj.Avanzar(1);  // the ring is full again
  e.tx.bMotivoParadaTX = kTXParadaPedida;
  const size_t inicio = e.diario.size();
  e.reloj.Avanzar(127);  // ring full
  EXPECT_EQ(e.modem.bTransmitiendo, 1);
  e.salida.Reproducir();
  e.reloj.Avanzar(1);
  EXPECT_FALSE(e.tx.tmrTonoTest().Enabled());
  EXPECT_EQ(e.modem.bTransmitiendo, 0);
  EXPECT_EQ(e.tx.bModoTune, 0);
  const Diario esperado = {
      "OcultarIndicadorTX", "DesactivarPTT", "Cerrar", "ActivarPosicionCursor", "BotonTXEnReposo",
      "HabilitarTarjetaSonidoOK", "MostrarTuneApagado", "HabilitarMenuFrecuencias", "HabilitarMenuUsuarios",
      "DesbloquearControles", "HabilitarMenuTransverter", "ComprobarLineasPuertos", "ReiniciarSquelch",
      "OcultarSWR", "EnviarMedidasAlCliente 30", "CerrarPuertosTransmision", "FrecuenciaSDR 7038000 1",
      "RestaurarMixer"};
  EXPECT_EQ(e.Desde(inicio), esperado);
}

TEST(TonoTest, FailedCwKeyRunsTheMessageEnd) {
  Estacion e(7038000);
  e.tx.bModoTune = 1;
  e.rig.cw_linea = true;
  e.rig.falla_pulsacion = 1;
  e.ventana.beacon = true;
  EXPECT_FALSE(e.tx.IniciarTonoTest());
  EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "Abrir 0"), 0);
  EXPECT_EQ(e.modem.bTransmitiendo, 1);
  e.reloj.Avanzar(1699);
  EXPECT_EQ(e.modem.bTransmitiendo, 1);
  e.reloj.Avanzar(1);
  EXPECT_EQ(e.modem.bTransmitiendo, 0);
  EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "ApagarBeacon"), 1);
  EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "ArmarFalsoSpot EA4ABC"), 1);
}

TEST(TonoTest, OutputFailureOrNoSubModeReleasesPttAtOnce) {
  for (bool configurado : {true, false}) {
    Estacion e(configurado ? 7038000 : 0);
    e.tx.bModoTune = 1;
    e.salida.falla_apertura = true;
    EXPECT_FALSE(e.tx.IniciarTonoTest());
    EXPECT_EQ(e.modem.bTransmitiendo, 0);
    EXPECT_EQ(e.tx.bModoTune, 0);
    EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "DesactivarPTT"), 2);
    EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "MostrarTuneApagado"), 1);
    EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "Abrir 0"), configurado ? 1 : 0);
    EXPECT_FALSE(e.tx.tmrTonoTest().Enabled());
    EXPECT_EQ(e.salida.ofrecidos, 0);
  }
}

}  // namespace
}  // namespace zirko
