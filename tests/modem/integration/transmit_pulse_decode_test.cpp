// A Zk05 message sent by the transmission sequence itself on real audio: the
// Transmisor on its own Qt step timers, each block through the output
// preparation, played by the PortAudio output into the private PulseAudio
// null sink; a receiving station records the sink's monitor through the
// PortAudio input and decodes the callsign. About 40 s of real time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

#include "modem/qt/audio_portaudio.h"
#include "modem/sound_output.h"
#include "modem/transmitter.h"
#include "platform/qt/timer_driver.h"
#include "tests/modem/support/pulse_reception.h"

namespace zirko {
namespace {

TEST(TransmitPulseDecode, AMessageFromTheTransmitterDecodesOffTheSoundCard) {
  test::ServidorPulse& pulse = test::PulsePrivado();
  ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
  int argc = 1;
  char nombre[] = "transmit_pulse_decode_test";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);

  constexpr int32_t kDial = 50700000;  // Short: Zk05, one block per chip
  QtTimerDriver reloj;
  CajasMensajeGrabadas cajas;

  test::RecepcionPulse escucha(reloj, cajas, kDial, true);
  ASSERT_EQ(escucha.modem.ModoActual.sNombreCorto, "Zk05");

  // The transmitting station.
  NullModemWindow ventana_emisor;
  ventana_emisor.corto = true;
  Modem emisor;
  emisor.SetWindow(&ventana_emisor);
  NullEventosModem eventos;
  DatosOperador& datos = eventos.datos;
  datos.indicativo = "EA4ABC";
  emisor.SetFuenteIndicativo([&] { return datos.indicativo; });
  emisor.ConfigurarModo(kDial);
  SalidaPortAudio salida(cajas);
  const int dispositivo = test::DispositivoPulse(salida.Dispositivos());
  ASSERT_GE(dispositivo, 0) << test::NombresDispositivos(salida.Dispositivos());
  Transmisor tx(emisor, salida, reloj);
  tx.SetEventos(&eventos);
  tx.SetDispositivoSalida([dispositivo] { return dispositivo; });
  tx.SetAzar([] { return 0.37f; });
  PreparadorSalida preparador;
  int preparados = 0;
  tx.SetPreparador([&](const BloqueEstereo& muestras, BloqueEstereo& bloque) {
    preparador.PrepararBloqueSalida(muestras, AjustesSalida{});
    bloque = preparador.iBloqueSalida;
    ++preparados;
  });

  std::string error;
  ASSERT_TRUE(escucha.Escuchar(error)) << error;
  ASSERT_TRUE(tx.IniciarTransmision());
  ASSERT_TRUE(salida.Abierta());
  const float tono = tx.sngFrecuenciaTX;

  // Done once the station is back to receive and the callsign came in; a
  // second decode of the same message would show within the next 2 s.
  QTimer sondeo;
  QObject::connect(&sondeo, &QTimer::timeout, [&] {
    if (!emisor.Transmitiendo() && !escucha.registro.indicativos.empty()) {
      sondeo.stop();
      QTimer::singleShot(2000, &app, [&] { app.quit(); });
    }
  });
  sondeo.start(100);
  const int chips = 2 * emisor.Variante.iBitsCodificados + 1 + emisor.ModoActual.bChipsCola;
  const int limite_ms = (chips + 8) * 128 + kEsperaFinTX + 20000;
  QTimer::singleShot(limite_ms, &app, [&] { app.quit(); });
  app.exec();
  escucha.Detener();

  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_FALSE(emisor.Transmitiendo()) << "the transmission did not end within " << limite_ms << " ms";
  EXPECT_EQ(tx.bMotivoParadaTX, kTXCompleta);
  EXPECT_FALSE(salida.Abierta());
  EXPECT_GE(preparados, chips + 8);  // leading silence, pilot and every chip block went through
  EXPECT_EQ(std::fmod(tono, kPasoTono), 0.0f) << tono;
  EXPECT_EQ(escucha.entrada.BloquesPerdidos(), 0u);
  EXPECT_EQ(escucha.registro.indicativos, (std::vector<std::string>{"EA4ABC"}));
}

}  // namespace
}  // namespace zirko
