#include "modem/transmitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "modem/cw_id.h"
#include "tests/modem/support/fakes.h"
#include "tests/modem/support/transmit_station.h"

namespace zirko {
namespace {

using prueba::Diario;
using prueba::Estacion;

constexpr int32_t kDialVHF = 50700000;  // range 8: Zk05 (Short) / Zk1 (Long)

// --- the random tone ---------------------------------------------------------

TEST(TxTone, NearestMultipleTakesTheLowerOnATie) {
  struct Caso {
    float x, esperado;
  } casos[] = {
      {1003.90625f, 1000.0f},     // exactly between 1000 and 1007.8125
      {1003.91f, 1007.8125f},
      {1011.71875f, 1007.8125f},  // between 1007.8125 and 1015.625
      {1500.0f, 1500.0f},
      {950.0f, 1000.0f},          // held inside 1000..2000
      {2100.0f, 2000.0f},
  };
  for (const auto& c : casos) EXPECT_FLOAT_EQ(MultiploTonoMasCercano(c.x), c.esperado) << c.x;
}

TEST(TxTone, DrawMapsToTheCentralPartOfTheBand) {
  struct Caso {
    int32_t dial;
    bool corto;
    float r, esperado;  // before the 8000 Hz shift
  } casos[] = {
      // Zk05: bin 57 gives 1824.21875 Hz, exactly between two multiples.
      {kDialVHF, true, 0.0f, 1820.3125f},
      {kDialVHF, true, 0.99999f, 1781.25f},   // bin 46
      {8000, true, 0.0f, 1023.4375f},         // Zk4H bin 2624
      {8000, true, 0.5f, 1015.625f},          // bin 1640
      {8000, true, 0.99999f, 1007.8125f},     // bin 656
  };
  for (const auto& c : casos) {
    EleccionModo e = ElegirModo(c.dial, c.corto);
    EXPECT_FLOAT_EQ(FrecuenciaTXDesdeAzar(e.modo, c.r), c.esperado) << c.dial << " r=" << c.r;
  }
}

TEST(TxTone, EverySubModeGivesAWholeCycleToneInsideItsCentralPart) {
  const int32_t diales[] = {999, 8000, 136000, 477000, 7038000, 14065000, 27245000, 28075000};
  for (int32_t dial : diales) {
    for (bool corto : {true, false}) {
      const TipoModo m = ElegirModo(dial, corto).modo;
      const float ancho = m.sngFrecuenciaMuestreo / m.iLongitudFFT;
      const float bajo = m.sngFrecuenciaInferior + ancho * m.iPrimerBinCentral - kPasoTono / 2;
      const float alto = m.sngFrecuenciaInferior + ancho * m.iUltimoBinCentral + kPasoTono / 2;
      for (int i = 0; i <= 100; ++i) {
        const float r = std::min(i / 100.0f, 0.99999f);
        const float f = FrecuenciaTXDesdeAzar(m, r);
        EXPECT_EQ(std::fmod(f, kPasoTono), 0.0f) << dial << " " << f;
        EXPECT_GE(f, bajo) << dial << " " << m.sNombreCorto;
        EXPECT_LE(f, alto) << dial << " " << m.sNombreCorto;
      }
    }
  }
}

TEST(TxTone, ToneBlockHoldsWholeCycles) {
  const BloqueEstereo b = BloqueTono(1500.0f);
  // sample k = 1: 32767 sin(2 pi 1500 / 48000), 32767 cos(...)
  EXPECT_EQ(b[0], 6393);
  EXPECT_EQ(b[1], 32137);
  // 192 whole cycles: the last frame is back at phase 0 (sin 0, cos 1).
  EXPECT_LE(std::abs(b[2 * kFramesBloque - 2]), 1);
  EXPECT_EQ(b[2 * kFramesBloque - 1], 32767);
}

// --- the sequence ------------------------------------------------------------

// The key state of every block the ring takes for a whole message: one
// silent block, the identification units, 7 pilot blocks, each chip for the
// symbol length, the silent tail.
std::vector<uint8_t> Esperado(const Modem& m, const std::string& unidades) {
  std::vector<uint8_t> v{0};
  for (char u : unidades) v.push_back(u == '1' ? 1 : 0);
  v.insert(v.end(), 7, 1);
  for (int k = 1; k <= m.iChipsCodigo; ++k) v.insert(v.end(), m.ModoActual.iBloquesSimbolo, m.bChips[k]);
  v.insert(v.end(), static_cast<size_t>(m.ModoActual.bChipsCola * m.ModoActual.iBloquesSimbolo), 0);
  return v;
}

TEST(Transmission, SendsSilencePilotChipsAndTailBlockByBlock) {
  struct Caso {
    bool corto;
    bool cw_id, cw_locator;
  } casos[] = {{true, false, false}, {false, false, false}, {true, true, true}, {false, false, true}};
  for (const auto& c : casos) {
    Estacion e(kDialVHF, c.corto);
    e.salida.instantanea = true;
    e.datos.cw_id = c.cw_id;
    e.datos.cw_locator = c.cw_locator;
    ASSERT_EQ(e.modem.iChipsCodigo, 239);
    ASSERT_TRUE(e.tx.IniciarTransmision());
    e.CorrerHastaRecepcion();
    const std::string unidades =
        UnidadesMorse(TextoIdentificacionCW("EA4ABC", "IN80DK", c.cw_id, c.cw_locator));
    EXPECT_EQ(e.salida.escritos, Esperado(e.modem, unidades)) << e.modem.ModoActual.sNombreCorto;
    EXPECT_EQ(e.tx.bMotivoParadaTX, kTXCompleta);
    EXPECT_EQ(e.salida.tonos_distintos, 0);
    const BloqueEstereo tono = BloqueTono(e.tx.sngFrecuenciaTX);
    EXPECT_EQ(e.salida.primer_tono, std::vector<int16_t>(tono.begin(), tono.end()));
    EXPECT_FALSE(e.modem.Transmitiendo());
  }
}

TEST(Transmission, LowestDialsSendNineKilohertzTones) {
  for (float r : {0.0f, 0.5f, 0.99999f}) {
    Estacion e(8000);
    e.azar = r;
    ASSERT_TRUE(e.tx.IniciarTransmision());
    const float f = e.tx.sngFrecuenciaTX;
    EXPECT_TRUE(f == 9007.8125f || f == 9015.625f || f == 9023.4375f) << f;
  }
}

TEST(Transmission, ProgressAndCountdownFollowTheChips) {
  Estacion e(kDialVHF);
  e.salida.instantanea = true;
  ASSERT_TRUE(e.tx.IniciarTransmision());
  e.CorrerHastaRecepcion();
  const int total = 239 + 18;
  ASSERT_EQ(static_cast<int>(e.ventana.progreso.size()), total);
  EXPECT_DOUBLE_EQ(e.ventana.progreso.front(), 0.01);
  EXPECT_DOUBLE_EQ(e.ventana.progreso[1], 100.0 * 1 / total);
  EXPECT_DOUBLE_EQ(e.ventana.progreso.back(), 100.0 * (total - 1) / total);
  EXPECT_NE(std::find(e.diario.begin(), e.diario.end(), "IniciarCuentaAtras 0:31"), e.diario.end());
}

// The ring takes one block per played buffer and the steps sleep while it is
// full: no millisecond polling.
TEST(Transmission, StepsWakeOnlyWhenTheCardFreesABuffer) {
  Estacion e(kDialVHF);
  ASSERT_TRUE(e.tx.IniciarTransmision());
  e.reloj.Avanzar(10000);
  EXPECT_EQ(e.salida.escritos.size(), 20u);
  EXPECT_LE(e.salida.ofrecidos, 21);
  for (int i = 1; i <= 30; ++i) {
    const int antes = e.salida.ofrecidos;
    e.salida.Reproducir();
    e.reloj.Avanzar(128);
    EXPECT_EQ(e.salida.escritos.size(), 20u + i);
    EXPECT_LE(e.salida.ofrecidos - antes, 2);
  }
}

// --- stopping and the end ----------------------------------------------------

TEST(Transmission, StopIsSeenAtTheNextFreeBuffer) {
  for (int bloques : {4, 100}) {  // during the pilot, during the chips
    Estacion e(kDialVHF, false);
    e.datos.cw_id = true;  // a long pilot step
    ASSERT_TRUE(e.tx.IniciarTransmision());
    e.reloj.Avanzar(5);
    for (int i = 0; i < bloques; ++i) {
      e.salida.Reproducir();
      e.reloj.Avanzar(128);
    }
    const Timer& paso = bloques < 40 ? e.tx.tmrTXTonoPiloto() : e.tx.tmrTX();
    ASSERT_TRUE(paso.Enabled());
    e.tx.bMotivoParadaTX = kTXParadaPedida;
    const size_t escritos = e.salida.escritos.size();
    e.reloj.Avanzar(127);  // ring full: nothing happens
    EXPECT_FALSE(e.tx.Finalizando());
    e.salida.Reproducir();
    e.reloj.Avanzar(1);
    EXPECT_TRUE(e.tx.Finalizando());
    EXPECT_FALSE(e.tx.tmrTXTonoPiloto().Enabled());
    EXPECT_FALSE(e.tx.tmrTX().Enabled());
    EXPECT_EQ(e.salida.escritos.size(), escritos + 1);  // the block already prepared
    e.CorrerHastaRecepcion();
    EXPECT_EQ(e.salida.escritos.size(), escritos + 1);
    EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "SalidaTerminada 2"), 1);
  }
}

// The ring plays on for 1.7 s; the window stays live; the station stays in
// transmit until the last end step.
TEST(Transmission, EndWaitPlaysOutTheRingWithoutBlocking) {
  Estacion e(kDialVHF);
  ASSERT_TRUE(e.tx.IniciarTransmision());
  e.Correr(3000);
  int otros = 0;
  Timer otro(e.reloj, "otro", [&] { ++otros; });
  otro.Reiniciar(100);
  e.tx.bMotivoParadaTX = kTXParadaPedida;
  e.salida.Reproducir();
  e.reloj.Avanzar(1);
  ASSERT_TRUE(e.tx.Finalizando());
  const size_t inicio = e.diario.size();
  const size_t oidos = e.salida.oidos.size();
  for (int t = 0; t < 1699; t += 100) {
    e.reloj.Avanzar(std::min(100, 1699 - t));
    e.salida.Reproducir();
    EXPECT_TRUE(e.modem.Transmitiendo());
  }
  EXPECT_EQ(e.Desde(inicio), Diario{});  // the output still open, no end reported yet
  EXPECT_GE(otros, 16);
  EXPECT_GE(e.salida.oidos.size() - oidos, 13u);
  // A second stop during the wait changes neither the reason nor the order.
  e.tx.bMotivoParadaTX = kTXParadaSWR;
  e.tx.FinTransmision();
  e.reloj.Avanzar(1);
  EXPECT_FALSE(e.modem.Transmitiendo());
  EXPECT_EQ(e.Desde(inicio), (Diario{"Cerrar", "SalidaTerminada 2"}));
}

// After the chips the output closes and the end is reported once, with the
// modem still transmitting until the station has returned to receive.
TEST(Transmission, CompleteMessageReportsItsEndOnce) {
  Estacion e(kDialVHF);
  e.salida.instantanea = true;
  ASSERT_TRUE(e.tx.IniciarTransmision());
  const size_t inicio = e.diario.size();
  e.CorrerHastaRecepcion();
  Diario fin = e.Desde(inicio);
  fin.erase(fin.begin());  // the countdown of the chips
  EXPECT_EQ(fin, (Diario{"Cerrar", "SalidaTerminada 1"}));
  EXPECT_TRUE(e.ventana.transmitiendo_al_terminar);
  EXPECT_FALSE(e.modem.Transmitiendo());
}

// --- the CW key line ----------------------------------------------------------

TEST(Transmission, CwKeyFollowsTheAudioTwentyBlocksLate) {
  Estacion e(kDialVHF);
  e.salida.instantanea = true;
  e.rig.cw_linea = true;
  ASSERT_TRUE(e.tx.IniciarTransmision());
  ASSERT_EQ(e.rig.pulsar_en, std::vector<int>{0});  // key down at the start
  e.CorrerHastaRecepcion();
  // The prepared blocks after the leading silence: 7 pilot, then the chips.
  std::vector<uint8_t> estados(7, 1);
  for (int k = 1; k <= 239; ++k) estados.push_back(e.modem.bChips[k]);
  const auto cero = std::find(estados.begin(), estados.end(), 0) - estados.begin() + 1;
  const auto uno = std::find(estados.begin() + cero, estados.end(), 1) - estados.begin() + 1;
  ASSERT_FALSE(e.rig.soltar_en.empty());
  EXPECT_EQ(e.rig.soltar_en[0], cero + 19);
  ASSERT_GE(e.rig.pulsar_en.size(), 2u);
  EXPECT_EQ(e.rig.pulsar_en[1], uno + 19);
  // Without CW by line the indicator follows but the key line stays alone.
  Estacion sin(kDialVHF);
  sin.salida.instantanea = true;
  ASSERT_TRUE(sin.tx.IniciarTransmision());
  sin.CorrerHastaRecepcion();
  EXPECT_TRUE(sin.rig.pulsar_en.empty());
  EXPECT_TRUE(sin.rig.soltar_en.empty());
}

TEST(Transmission, FailedCwKeyStopsTheTransmission) {
  for (int falla : {1, 2}) {  // at the start, at the first later key-down
    Estacion e(kDialVHF);
    e.salida.instantanea = true;
    e.rig.cw_linea = true;
    e.rig.falla_pulsacion = falla;
    const bool iniciada = e.tx.IniciarTransmision();
    EXPECT_EQ(iniciada, falla != 1);
    e.reloj.Avanzar(1000);
    EXPECT_FALSE(e.tx.tmrTXTonoPiloto().Enabled());
    EXPECT_FALSE(e.tx.tmrTX().Enabled());
    EXPECT_EQ(e.tx.bMotivoParadaTX, kTXParadaPedida);
    const size_t escritos = e.salida.escritos.size();
    e.CorrerHastaRecepcion();
    EXPECT_EQ(e.salida.escritos.size(), escritos);
    // A refused start reports no end (the station returns to receive itself).
    EXPECT_EQ(std::count(e.diario.begin(), e.diario.end(), "SalidaTerminada 2"), falla == 1 ? 0 : 1);
    EXPECT_FALSE(e.modem.Transmitiendo());
  }
}

// --- refusals and device failures ---------------------------------------------

TEST(Transmission, RefusedStartLeavesNothingRunning) {
  for (bool configurado : {true, false}) {
    SCOPED_TRACE(configurado ? "output failure" : "no sub-mode");
    Estacion e(configurado ? kDialVHF : 0);
    ASSERT_EQ(e.modem.Configurado(), configurado);
    e.salida.falla_apertura = true;
    EXPECT_FALSE(e.tx.IniciarTransmision());
    EXPECT_FALSE(e.modem.Transmitiendo());
    EXPECT_EQ(e.diario, configurado ? (Diario{"MostrarNivel -40", "Abrir 0"}) : Diario{});
    e.reloj.Avanzar(2000);
    EXPECT_FALSE(e.tx.tmrTXTonoPiloto().Enabled());
    EXPECT_FALSE(e.tx.Finalizando());
    EXPECT_EQ(e.diario.size(), configurado ? 2u : 0u);  // no end reported
    EXPECT_EQ(e.salida.ofrecidos, 0);
  }
}

}  // namespace
}  // namespace zirko
