// The remote setup in the whole program, offscreen, with a settings file:
// the stored server mode starts at load (lookup 1 s against a loopback
// lookup service, port test 2 s, listening 3 s), a client logs in, a change
// to client mode closes the server, and the unload stores the section with
// the passwords protected. An unattended base with no public address notes
// the skipped port test without a box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modem/qt/audio_memory.h"
#include "platform/program_log.h"
#include "station/qt/program.h"
#include "tests/station/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"
#include "tests/station/gui/remote_support.h"

namespace zirko {
namespace {

TEST(ConfiguracionRemota, TheStoredServerModeStartsAndTheSectionIsStoredProtected) {
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  // The lookup service answers with the loopback address inside markup.
  QTcpServer servicio;
  servicio.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&servicio, &QTcpServer::newConnection, [&] {
    QTcpSocket* s = servicio.nextPendingConnection();
    QObject::connect(s, &QTcpSocket::readyRead, [s] {
      s->readAll();
      s->write("HTTP/1.1 200 OK\r\n\r\n<body>127.0.0.1</body>\r\n");
    });
  });
  const uint16_t puerto = prueba::PuertoLibre();
  prueba::ProgramaPrueba prog("zirko-remote-setup");
  std::ofstream(prog.ArchivoAjustes()) << "[Remote]\r\nOpcion=2\r\nPuerto Servidor=" << puerto
                                       << "\r\nPassword1 Servidor=pw\r\nPassword2 Servidor=pw\r\n"
                                       << "[Direcciones]\r\nDescubrimientoIP=127.0.0.1:" << servicio.serverPort()
                                       << "\r\n";
  prog.p.datos = &datos;
  FakeClock& reloj = prog.reloj;
  RecordingMessageBoxes& cajas = prog.cajas;
  {
    ASSERT_EQ(prog.Arrancar(), 0);
    Programa& programa = *prog.programa;
    ConfiguracionRemota& c = programa.configuracion_remota();
    EXPECT_EQ(c.Modo(), ModoRemoto::Servidor);
    frmRemoto& w = c.ventana();
    prueba::AvanzarHasta(reloj, [&] { return programa.remoto().canal().Escuchando(); }, 400);
    ASSERT_TRUE(programa.remoto().canal().Escuchando()) << (cajas.cajas.empty() ? "" : cajas.cajas.back().texto);
    EXPECT_EQ(w.Campo(ControlRemoto::txtIPPublica)->text().toStdString(), "127.0.0.1");
    EXPECT_EQ(w.LamparaEncendida(), 0xFF00);  // the port test's connection arrived
    EXPECT_EQ(programa.ventana().ColorDe(ControlPrincipal::txtRemote), 0xFF00);

    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, puerto);
    prueba::AvanzarHasta(reloj, [&] { return cliente.state() == QAbstractSocket::ConnectedState; }, 300);
    cliente.write("#08pw$");
    prueba::AvanzarHasta(reloj, [&] { return programa.remoto().RemotoServidor(); }, 300);
    EXPECT_TRUE(programa.remoto().RemotoServidor());

    // Client mode: the server goes, the client's fields show.
    w.findChild<QAbstractButton*>("optLocal")->click();
    EXPECT_EQ(c.Modo(), ModoRemoto::Cliente);
    EXPECT_FALSE(programa.remoto().canal().Escuchando());
    EXPECT_TRUE(programa.remoto().RemotoCliente());
    EXPECT_FALSE(w.Control(ControlRemoto::txtIPCliente)->isHidden());
    EXPECT_TRUE(w.Control(ControlRemoto::txtPuertoServidor)->isHidden());
    w.findChild<QAbstractButton*>("optOFF")->click();
    EXPECT_FALSE(programa.remoto().RemotoCliente());
    EXPECT_EQ(programa.ventana().ColorDe(ControlPrincipal::txtRemote), 0x8000);
    w.findChild<QAbstractButton*>("optRemote")->click();
    prog.Cerrar();
  }
  std::ifstream f(prog.p.archivo_ini);
  std::stringstream texto;
  texto << f.rdbuf();
  EXPECT_NE(texto.str().find("Opcion=2"), std::string::npos);
  EXPECT_NE(texto.str().find("Password1 Servidor=enc1:"), std::string::npos);
  EXPECT_EQ(texto.str().find("Servidor=pw"), std::string::npos);
}

TEST(ConfiguracionRemota, AnUnattendedBaseWithNoPublicAddressNotesTheSkippedTestWithoutABox) {
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  prueba::ProgramaPrueba prog("zirko-remote-unattended");
  std::ofstream(prog.ArchivoAjustes()) << "[Remote]\r\nOpcion=2\r\nPuerto Servidor=" << prueba::PuertoLibre()
                                       << "\r\nPassword1 Servidor=pw\r\nPassword2 Servidor=pw\r\n";
  prog.p.datos = &datos;
  const std::string registro = (prog.dir / "zirko.log").string();
  PonerArchivoRegistro(registro);
  ASSERT_EQ(prog.Arrancar(), 0);
  Programa& programa = *prog.programa;
  prueba::AvanzarHasta(prog.reloj, [&] { return programa.remoto().canal().Escuchando(); }, 400);
  PonerArchivoRegistro("");
  EXPECT_TRUE(programa.remoto().canal().Escuchando());
  EXPECT_TRUE(prog.cajas.cajas.empty()) << prog.cajas.cajas.front().texto;
  const frmRemoto& w = programa.configuracion_remota().ventana();
  EXPECT_EQ(w.lblNotaPrueba->text().toStdString(), "The public address is unknown: the port test is skipped");
  std::ifstream f(registro);
  std::stringstream texto;
  texto << f.rdbuf();
  EXPECT_NE(texto.str().find("Remote: The public address is unknown: the port test is skipped"), std::string::npos);
}

}  // namespace
}  // namespace zirko
