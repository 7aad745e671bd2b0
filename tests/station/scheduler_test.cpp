#include <gtest/gtest.h>

#include <set>

#include "tests/station/station_fixture.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko::prueba {
namespace {

TEST(TimerTableTexts, TimersWithTheirDesignStates) {
  const auto& tabla = Temporizadores::TablaDiseno();
  std::set<std::string> nombres;
  for (size_t i = 0; i < tabla.size(); ++i) {
    EXPECT_EQ(tabla[i].id, static_cast<Temporizadores::Id>(i));
    nombres.insert(tabla[i].nombre);
  }
  EXPECT_EQ(nombres.size(), tabla.size());
  RelojFalso reloj;
  Traza t;
  VentanaPrincipalFalsa v(t);
  Modem modem;
  Temporizadores::Vecinos vec;
  vec.modem = &modem;
  vec.vista = &v;
  Temporizadores tm(reloj, vec);
  // Running from the start: the one designed enabled with an interval.
  std::vector<std::string> corriendo;
  for (const auto& d : tabla)
    if (tm[d.id].Corriendo()) corriendo.push_back(d.nombre);
  EXPECT_EQ(corriendo, (std::vector<std::string>{"tmrMargenDecodificacion"}));
  EXPECT_TRUE(tm[Temporizadores::tmrCerrarElPrograma].Enabled());
  EXPECT_TRUE(tm[Temporizadores::tmrRefrescoVumetro].Enabled());
  EXPECT_EQ(tm[Temporizadores::tmrSWL].Interval(), 1000);
  // The cursor readout follows the mouse's events: its timer never ticks.
  EXPECT_EQ(tm[Temporizadores::tmrPosicionCursor].Interval(), 0);
}

TEST(TimerTexts, CursorReadoutAndCountdown) {
  struct Caso {
    int x, y;
    float rate;
    const char* texto;
  } casos[] = {
      {-1, 10, 1000, ""},          {0, 10, 1000, "Freq: 4 Hz"},      {0, 10, 50, "Freq: 8004 Hz"},
      {1000, 10, 1000, "Freq: 3004 Hz"}, {1001, 10, 1000, ""},      {500, -1, 1000, ""},
      {500, 101, 1000, ""},        {500, 100, 1000, "Freq: 1504 Hz"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TextoPosicionCursor(c.x, c.y, 1000, 100, c.rate), c.texto) << c.x << "," << c.y;
  EXPECT_EQ(TextoCuentaAtras(3, 7), "03:07");
}

using Scheduler = EstacionPrueba;

TEST_F(Scheduler, CountdownRunsDownAndStopsAtZero) {
  Instalar();
  Estacion& e = Crear();
  Temporizadores& tm = e.timers();
  tm.iCuentaAtrasMin = 1;
  tm.iCuentaAtrasSeg = 1;
  tm[Temporizadores::tmrCuentaAtras].SetEnabled(true);
  reloj.Avanzar(1000);
  EXPECT_EQ(ventana.cuenta, "01:00");
  reloj.Avanzar(1000);
  EXPECT_EQ(ventana.cuenta, "00:59");
  reloj.Avanzar(59000);
  EXPECT_EQ(ventana.cuenta, "00:00");
  reloj.Avanzar(1000);
  EXPECT_EQ(ventana.cuenta, "00:00");
  EXPECT_FALSE(tm[Temporizadores::tmrCuentaAtras].Enabled());
}

TEST_F(Scheduler, BeaconCountdownPausesWhileTransmitting) {
  Instalar();
  Estacion& e = Crear();
  Temporizadores& tm = e.timers();
  ajustes.tiempo = 5;
  tm.iCuentaBeacon = 2;
  tm[Temporizadores::tmrBeacon].SetEnabled(true);
  reloj.Avanzar(1000);
  ModemDePrueba::Transmitiendo(e.modem(), true);
  reloj.Avanzar(3000);
  EXPECT_EQ(ajustes.mostrados, std::vector<int>{2});
  ModemDePrueba::Transmitiendo(e.modem(), false);
  reloj.Avanzar(2000);  // 1, then 0: reload to 5 and press the TX button
  EXPECT_EQ(ajustes.mostrados, (std::vector<int>{2, 1, 5}));
  EXPECT_EQ(ventana.clicks_tx, 1);
}

TEST_F(Scheduler, EmergencyStopAndF12) {
  Instalar();
  Estacion& e = Crear();
  e.timers()[Temporizadores::tmrTeclas].Reiniciar(10);
  // Esc with no transmission running: nothing asked.
  ventana.teclas[kTeclaEsc] = true;
  reloj.Avanzar(10);
  EXPECT_TRUE(cajas.cajas.empty());
  // Answering No leaves the transmission running.
  ventana.stop = true;
  ventana.teclas[kTeclaEsc] = true;
  cajas.respuestas.push_back(Respuesta::No);
  reloj.Avanzar(10);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "The message will be cut. Are you sure?");
  EXPECT_EQ(cajas.cajas[0].titulo, "Emergency Stop");
  EXPECT_EQ(Posicion(t, "DesactivarPTT"), -1);
  // Yes stops it.
  ventana.teclas[kTeclaEsc] = true;
  reloj.Avanzar(10);
  EXPECT_GE(Posicion(t, "EnviarTXRXAlServidor"), 0);
  EXPECT_LT(Posicion(t, "EnviarTXRXAlServidor"), Posicion(t, "DesactivarPTT"));
  EXPECT_LT(Posicion(t, "DesactivarPTT"), Posicion(t, "PedirParada 2"));
  // F12 while the TX button is disabled does nothing; enabled it presses it.
  ventana.tx_habilitado = false;
  ventana.teclas[kTeclaF12] = true;
  reloj.Avanzar(10);
  EXPECT_EQ(ventana.clicks_tx, 0);
  ventana.tx_habilitado = true;
  ventana.teclas[kTeclaF12] = true;
  reloj.Avanzar(10);
  EXPECT_EQ(ventana.clicks_tx, 1);
}

TEST_F(Scheduler, SwrTimerOnlyCutsWithProtectionTickedAndNoTuneTone) {
  Instalar();
  Estacion& e = Crear();
  remoto.servidor = true;
  e.timers()[Temporizadores::tmrSWR].Reiniciar(2000);
  reloj.Avanzar(2000);
  EXPECT_GE(Posicion(t, "EnviarMedidasAlCliente 31"), 0);
  EXPECT_EQ(Posicion(t, "DesactivarPTT"), -1);
  rig.proteccion_swr = true;
  ventana.tune = true;
  e.timers()[Temporizadores::tmrSWR].Reiniciar(2000);
  reloj.Avanzar(2000);
  EXPECT_EQ(Posicion(t, "DesactivarPTT"), -1);
  ventana.tune = false;
  e.timers()[Temporizadores::tmrSWR].Reiniciar(2000);
  reloj.Avanzar(2000);
  EXPECT_GE(Posicion(t, "PedirParada 3"), 0);
  EXPECT_FALSE(e.timers()[Temporizadores::tmrSWR].Enabled());
}

// The level meter refreshes with each burst of blocks the receive step
// reads; its timer only ticks when the blocks stop, and then at its own pace.
TEST_F(Scheduler, LevelMeterFollowsTheBlocksAndTicksOnlyWhenTheyStop) {
  Instalar();
  Estacion& e = Crear();
  Temporizadores& tm = e.timers();
  std::vector<int64_t> refrescos;
  tm.RefrescarVumetro = [&] { refrescos.push_back(reloj.Ahora()); };
  tm.VumetroConBloque();  // before reception starts the meter stays
  reloj.Avanzar(1000);
  EXPECT_TRUE(refrescos.empty());

  tm.IniciarRecepcion();
  const int64_t t0 = reloj.Ahora();
  // Blocks 128 ms apart, one of them 100 ms late: one refresh each, none between.
  for (int64_t llegada : {10, 138, 266, 494, 522}) {
    reloj.Avanzar(t0 + llegada - reloj.Ahora());
    tm.VumetroConBloque();
  }
  EXPECT_EQ(refrescos, (std::vector<int64_t>{t0 + 10, t0 + 138, t0 + 266, t0 + 494, t0 + 522}));
  // The blocks stop: two intervals later the timer takes over at 128 ms.
  refrescos.clear();
  reloj.Avanzar(600);
  EXPECT_EQ(refrescos, (std::vector<int64_t>{t0 + 778, t0 + 906, t0 + 1034}));
  // And yields again to the next block.
  refrescos.clear();
  reloj.Avanzar(20);
  tm.VumetroConBloque();
  reloj.Avanzar(200);
  EXPECT_EQ(refrescos, (std::vector<int64_t>{t0 + 1142}));
}

}  // namespace
}  // namespace zirko::prueba
