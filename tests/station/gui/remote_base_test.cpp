// The whole station as a base station: offscreen, its input on a WAV file,
// a CAT rig fake, serving a test client on loopback. The client sees the
// base's dial, switches, meters and waterfall lines as frames, moves the
// dial, keys the transmitter, and when it is killed the rig is unkeyed.
#include <gtest/gtest.h>

#include <QTcpSocket>

#include "modem/qt/audio_wav.h"
#include "remote/frame.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/station/gui/remote_support.h"
#include "tests/station/support/wav_program.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

TEST(EstacionBase, ServesItsWindowToARemoteClientAndIsUnkeyedWhenTheClientDies) {
  // The input, rig and data outlive the program, which closes first.
  const prueba::CarpetaTemporal carpeta("zirko-remote-base-wav");
  const std::string wav = (carpeta / "zk05.wav").string();
  prueba::Sintetizador sint(prueba::TransmisionSeisMetros());
  ASSERT_TRUE(prueba::EscribirWav(sint, wav));
  CajasMensajeGrabadas cajas_wav;
  EntradaWav entrada(cajas_wav, wav);
  prueba::Traza traza;
  prueba::RigCATFalso rig(traza);
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  prueba::ProgramaPrueba estacion("zirko-remote-base");
  estacion.salida.guardar = false;
  estacion.SubmodoCorto("50700.0", true);
  estacion.p.entrada = &entrada;
  estacion.p.salida = &estacion.salida;
  estacion.p.rig = &rig;
  estacion.p.datos = &datos;
  ASSERT_EQ(estacion.Arrancar(), 0);
  Programa& programa = *estacion.programa;
  RelojFalso& reloj = estacion.reloj;
  CajasMensajeGrabadas& cajas = estacion.cajas;
  const uint16_t puerto = prueba::PuertoLibre();
  ASSERT_TRUE(programa.remoto().IniciarServidor(std::to_string(puerto), "pw"));

  auto socket = std::make_unique<QTcpSocket>();
  LectorTramas lector(LectorTramas::Lado::ServidorARemoto);
  std::vector<std::string> tramas;
  QObject::connect(socket.get(), &QTcpSocket::readyRead, [&] {
    const QByteArray b = socket->readAll();
    lector.Recibir(std::string_view(b.constData(), static_cast<size_t>(b.size())),
                   [&](const TramaRecibida& t) { tramas.emplace_back(t.texto); });
  });
  auto hay = [&](const std::string& t) { return std::find(tramas.begin(), tramas.end(), t) != tramas.end(); };
  auto empieza = [&](const std::string& t) {
    return std::any_of(tramas.begin(), tramas.end(), [&](const std::string& x) { return x.rfind(t, 0) == 0; });
  };
  socket->connectToHost(QHostAddress::LocalHost, puerto);
  prueba::AvanzarHasta(reloj, [&] { return socket->state() == QAbstractSocket::ConnectedState; });
  socket->write("#08pw$");
  prueba::AvanzarHasta(reloj, [&] { return hay("111"); });
  ASSERT_TRUE(hay("111"));
  EXPECT_TRUE(programa.remoto().RemotoServidor());
  EXPECT_TRUE(hay("07091"));  // the waterfall display is on
  EXPECT_TRUE(hay("0850700.0"));
  EXPECT_TRUE(hay("17EA8XYZ"));
  EXPECT_TRUE(hay("122IL18qi"));
  EXPECT_TRUE(hay("12400000001000000000"));
  EXPECT_EQ(programa.ventana().windowTitle().toStdString(), "Zirko v1.4.7");

  // Waterfall lines as 24 segments of 32 pixels, scrolls, and the meters.
  prueba::AvanzarHasta(reloj, [&] { return hay("14R") && empieza("1424") && empieza("046"); }, 5000);
  EXPECT_TRUE(hay("14R"));
  EXPECT_TRUE(empieza("046"));
  for (const auto& t : tramas)
    if (t.rfind("14", 0) == 0 && t != "14R") {
      EXPECT_EQ(t.size(), 2u + 2u + 32u);
    }
  const auto primera = std::find_if(tramas.begin(), tramas.end(), [](const std::string& t) { return t.rfind("1401", 0) == 0; });
  ASSERT_NE(primera, tramas.end());
  for (int n = 1; n <= 24 && primera + n - 1 < tramas.end(); ++n)
    EXPECT_EQ(primera[n - 1].substr(0, 4), std::string("14") + (n < 10 ? "0" : "") + std::to_string(n));

  // The client moves the dial: the rig follows and the dial comes back.
  socket->write("#0514070.0$");
  prueba::AvanzarHasta(reloj, [&] { return hay("0814070.0"); });
  EXPECT_EQ(rig.frecuencias, std::vector<int32_t>{14070000});
  EXPECT_EQ(programa.ventana().TextoDial(), "14070.0");
  socket->write("#01090$");
  prueba::AvanzarHasta(reloj, [&] { return hay("07090"); });
  EXPECT_TRUE(hay("07090"));
  socket->write("#09G4ABC$");
  prueba::AvanzarHasta(reloj, [&] { return programa.ventana().windowTitle().contains("G4ABC"); });
  EXPECT_EQ(programa.ventana().windowTitle().toStdString(), "Zirko v1.4.7   (Connected with G4ABC)");

  // PTT from the client keys the rig; the client dies; the rig is unkeyed.
  socket->write("#031$");
  prueba::AvanzarHasta(reloj, [&] { return rig.ptt; });
  ASSERT_TRUE(rig.ptt) << (cajas.cajas.empty() ? "" : cajas.cajas.back().texto);
  socket->abort();
  socket.reset();
  prueba::AvanzarHasta(reloj, [&] { return !rig.ptt; }, 200);
  EXPECT_FALSE(rig.ptt);
  EXPECT_FALSE(programa.remoto().RemotoServidor());
  EXPECT_EQ(programa.ventana().windowTitle().toStdString(), "Zirko v1.4.7");

  estacion.Cerrar();
}

}  // namespace
}  // namespace zirko
