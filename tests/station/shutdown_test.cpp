#include <gtest/gtest.h>

#include "tests/station/station_fixture.h"

namespace zirko::prueba {
namespace {

using Cierre_ = EstacionPrueba;

TEST_F(Cierre_, ARigThatNeverAnswersDoesNotHoldTheProgramOpen) {
  Instalar();
  rig.estado = EstadoEnlace::Activo;
  rig.responde = false;
  rig.ptt = true;  // closing during a transmission
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  reloj.Avanzar(1500);  // receiving
  t.clear();
  const int64_t inicio = reloj.Ahora();
  e.Form_Unload();
  while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  EXPECT_EQ(ventana.terminado, 0);
  EXPECT_LE(reloj.Ahora() - inicio, 5000);
  EXPECT_FALSE(rig.ptt);
  // The exit command is queued before PTT off; both before the wait.
  EXPECT_LT(Posicion(t, "DetenerVigilancia"), Posicion(t, "PonerComandoSalida"));
  EXPECT_LT(Posicion(t, "PonerComandoSalida"), Posicion(t, "DesactivarPTTCAT"));
  EXPECT_LT(Posicion(t, "DesactivarPTTCAT"), Posicion(t, "SetCerrandoPrograma"));
  EXPECT_LT(Posicion(t, "SetCerrandoPrograma"), Posicion(t, "GuardarRig"));
  long cerrada = Posicion(t, "CerrarEntradaAudio");
  ASSERT_GE(cerrada, 0);
  EXPECT_LT(Posicion(t, "CerrarSalidaAudio"), cerrada);
  // No receive step after the devices closed: the step is switched off
  // before, and never on again.
  long paso_rx = -1;
  for (long i = 0; i < cerrada; ++i)
    if (t[i] == "ActivarPasoRX off") paso_rx = i;
  ASSERT_GE(paso_rx, 0);
  EXPECT_LT(paso_rx, cerrada);
  for (long i = paso_rx; i < static_cast<long>(t.size()); ++i) EXPECT_NE(t[i], "ActivarPasoRX on");
  // Every setting is saved, the rig's timers stopped and every socket closed
  // once, all before the program ends; the order among them is free.
  for (const char* paso : {"GuardarRig", "GuardarRemoto", "GuardarPantalla", "GuardarLog", "GuardarNumeroUsuario",
                           "GuardarTipoWaterfall", "DetenerTemporizadoresRig", "CerrarSocketsRemoto",
                           "CerrarSocketsSpots", "GuardarBeacon", "CerrarEntradaAudio"})
    EXPECT_TRUE(EnOrden(t, {"SetCerrandoPrograma", paso, "Terminar 0"})) << paso;
}

TEST_F(Cierre_, WithoutCatNothingIsSentButPttIsReleasedAndAnIdleStationEndsAtOnce) {
  Instalar();
  rig.estado = EstadoEnlace::Perdido;
  rig.ptt = true;  // keyed by serial lines
  audio.vol_tx = 0;
  audio.vol_rx = 1000;
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  t.clear();
  const int64_t inicio = reloj.Ahora();
  e.Form_Unload();
  e.Form_Unload();  // a second close does nothing more
  EXPECT_EQ(Posicion(t, "PonerComandoSalida"), -1);
  EXPECT_EQ(Posicion(t, "DesactivarPTTCAT"), -1);
  EXPECT_GE(Posicion(t, "DesactivarPTT"), 0);
  EXPECT_FALSE(rig.ptt);
  EXPECT_EQ(Posicion(t, "GuardarVolumenTX"), -1);
  EXPECT_GE(Posicion(t, "GuardarVolumenAF"), 0);
  while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  EXPECT_LE(reloj.Ahora() - inicio, 300) << "nothing was left to wait for";
  EXPECT_EQ(Con(t, "Terminar").size(), 1u);
}

TEST_F(Cierre_, APttThatStaysKeyedIsWaitedForOneAndAHalfSecondsAtMost) {
  Instalar();
  rig.estado = EstadoEnlace::Perdido;
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  t.clear();
  rig.ptt = true;
  rig.ptt_atascado = 1;  // the first release does not take
  const int64_t inicio = reloj.Ahora();
  e.Form_Unload();
  while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  EXPECT_GE(reloj.Ahora() - inicio, 1500);
  EXPECT_LE(reloj.Ahora() - inicio, 1600);
  EXPECT_FALSE(rig.ptt) << "released again at the end";
  EXPECT_EQ(Con(t, "Terminar").size(), 1u);
}

}  // namespace
}  // namespace zirko::prueba
