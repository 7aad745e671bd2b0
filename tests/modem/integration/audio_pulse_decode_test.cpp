// A whole Zk05 transmission on real audio: synthesized blocks played through
// the PortAudio output into a private PulseAudio null sink, recorded from its
// monitor through the PortAudio input, and decoded by the receive step woken
// by the input device on a Qt event loop. About 35 s of real time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "modem/qt/audio_portaudio.h"
#include "platform/qt/timer_driver.h"
#include "tests/modem/support/pulse_reception.h"
#include "tools/zirko-modem/synth.h"

namespace zirko {
namespace {

TEST(AudioPulseDecode, ACallsignTravelsThroughTheSoundCardLayers) {
  test::ServidorPulse& pulse = test::PulsePrivado();
  ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
  int argc = 1;
  char nombre[] = "audio_pulse_decode_test";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);

  constexpr int32_t kDial = 50700000;  // Short: Zk05, one block per chip
  prueba::OpcionesSintesis o;
  o.indicativo = "EA4ABC";
  o.dial = kDial;
  o.entrada_s = 0.5;
  o.cola_s = 1.0;
  prueba::Sintetizador sintetizador(o);
  ASSERT_TRUE(sintetizador.Valido()) << sintetizador.Error();

  QtTimerDriver reloj;
  CajasMensajeGrabadas cajas;
  test::RecepcionPulse escucha(reloj, cajas, kDial, true);
  ASSERT_EQ(escucha.modem.ModoActual.iBloquesSimbolo, 1);
  escucha.registro.al_decodificar = [&] { QTimer::singleShot(2000, &app, [&] { app.quit(); }); };

  SalidaPortAudio salida(cajas);
  const int is = test::DispositivoPulse(salida.Dispositivos());
  ASSERT_GE(is, 0) << test::NombresDispositivos(salida.Dispositivos());

  BloqueEstereo siguiente{};
  bool hay = sintetizador.Siguiente(siguiente);
  auto rellenar = [&] {
    while (salida.EscribirBloque(siguiente)) {
      if (hay) hay = sintetizador.Siguiente(siguiente);
      if (!hay) siguiente.fill(0);  // silence after the transmission
    }
  };
  salida.SetAvisoBuffer(rellenar);

  std::string error;
  ASSERT_TRUE(escucha.Escuchar(error)) << error;
  ASSERT_EQ(salida.Abrir(is), is);
  salida.Reiniciar();
  rellenar();
  const int limite_ms = static_cast<int>(sintetizador.BloquesTotales() * 128) + 15000;
  QTimer::singleShot(limite_ms, &app, [&] { app.quit(); });
  app.exec();
  escucha.Detener();
  salida.Cerrar();

  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_EQ(escucha.entrada.BloquesPerdidos(), 0u);
  EXPECT_EQ(escucha.registro.indicativos, (std::vector<std::string>{"EA4ABC"}));
}

}  // namespace
}  // namespace zirko
