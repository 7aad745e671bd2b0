// The remote setup in the whole program, offscreen, with a settings file:
// the stored server mode starts at load (lookup 1 s against a loopback
// lookup service, port test 2 s, listening 3 s), a client logs in, a change
// to client mode closes the server, and the unload stores the section with
// the passwords protected. A base set up through the window opened from the
// menu listens and lets a client in; an unattended base with no public
// address notes the skipped port test without a box; leaving a mode gives
// the main window back every control it showed. The window asks for the
// password on itself when the base mode is chosen and by a box only at
// Connect, shrinks back when a mode's fields go, comes in front again from
// its menu, and closes on Escape.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modem/qt/audio_memory.h"
#include "platform/program_log.h"
#include "station/qt/program.h"
#include "tests/station/support/fakes.h"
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
  std::ofstream(prog.ArchivoAjustes()) << "[Remote]\r\nOpcion=2\r\nIP Servidor=127.0.0.1\r\nPuerto Servidor=" << puerto
                                       << "\r\nPassword1 Servidor=pw\r\nPassword2 Servidor=pw\r\n"
                                       << "[Direcciones]\r\nDescubrimientoIP=127.0.0.1:" << servicio.serverPort()
                                       << "\r\n";
  prog.p.datos = &datos;
  RelojFalso& reloj = prog.reloj;
  CajasMensajeGrabadas& cajas = prog.cajas;
  {
    ASSERT_EQ(prog.Arrancar(), 0);
    Programa& programa = *prog.programa;
    ConfiguracionRemota& c = programa.configuracion_remota();
    EXPECT_EQ(c.Modo(), ModoRemoto::Servidor);
    frmRemoto& w = c.ventana();
    prueba::AvanzarHasta(reloj, [&] { return programa.remoto().canal().Escuchando(); }, 400);
    ASSERT_TRUE(programa.remoto().canal().Escuchando()) << (cajas.cajas.empty() ? "" : cajas.cajas.back().texto);
    EXPECT_EQ(programa.remoto().canal().Direccion(), QHostAddress("127.0.0.1")) << "loopback only, as set";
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
  EXPECT_NE(texto.str().find("IP Servidor=127.0.0.1"), std::string::npos);
  EXPECT_NE(texto.str().find("Password1 Servidor=enc1:"), std::string::npos);
  EXPECT_EQ(texto.str().find("Servidor=pw"), std::string::npos);
}

// frmRemoto as the operator opens it: through the main window's menu.
frmRemoto* AbrirDesdeElMenu(Programa& programa) {
  programa.ventana().Menu(ControlPrincipal::mnuRemote)->trigger();
  auto* w = dynamic_cast<frmRemoto*>(programa.ventana().ventanas()[VentanaPrograma::frmRemoto]);
  return w && w->isVisible() ? w : nullptr;
}

// The mode option whose caption the operator reads.
QAbstractButton* Opcion(frmRemoto& w, const QString& caption) {
  for (QRadioButton* b : w.findChildren<QRadioButton*>())
    if (b->text() == caption) return b;
  ADD_FAILURE() << caption.toStdString();
  return nullptr;
}

// The window opens where the program's dialogs open: on the main window's
// centre, with remote operation off (the window at its smallest) as with a
// mode's fields shown, wherever the main window stands.
TEST(ConfiguracionRemota, TheWindowOpensOnTheMainWindowsCentre) {
  prueba::ProgramaPrueba prog("zirko-remote-place");
  prog.ArchivoAjustes();
  ASSERT_EQ(prog.Arrancar(), 0);
  MainWindow& principal = prog.programa->ventana();
  ASSERT_TRUE(principal.isVisible());
  for (const QPoint esquina : {QPoint(0, 0), QPoint(40, 30)}) {
    principal.move(esquina);
    frmRemoto* w = AbrirDesdeElMenu(*prog.programa);
    ASSERT_NE(w, nullptr);
    const QRect marco = w->frameGeometry(), suyo = principal.frameGeometry();
    EXPECT_LE((marco.center() - suyo.center()).manhattanLength(), 2)
        << "at " << marco.x() << "," << marco.y() << " over the main window at " << suyo.x() << "," << suyo.y();
    // The next opening shows a mode's fields: a taller window, centred again.
    w->AplicarModo(ModoRemoto::Servidor);
    w->close();
  }
}

TEST(ConfiguracionRemota, ABaseSetUpThroughTheWindowListensAndLetsAClientIn) {
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  const uint16_t puerto = prueba::PuertoLibre();
  prueba::ProgramaPrueba prog("zirko-remote-window-base");
  prog.ArchivoAjustes();
  prog.p.datos = &datos;
  ASSERT_EQ(prog.Arrancar(), 0);
  Programa& programa = *prog.programa;
  frmRemoto* ventana = AbrirDesdeElMenu(programa);
  ASSERT_TRUE(ventana);
  frmRemoto& w = *ventana;

  QAbstractButton* base = Opcion(w, "Base Station");
  ASSERT_TRUE(base);
  base->click();
  ASSERT_EQ(programa.configuracion_remota().Modo(), ModoRemoto::Servidor);
  for (ControlRemoto c : {ControlRemoto::txtPuertoServidor, ControlRemoto::txtPasswordServidor1,
                          ControlRemoto::txtPasswordServidor2})
    EXPECT_FALSE(w.Control(c)->isHidden()) << NombreControlRemoto(c);
  for (ControlRemoto c : {ControlRemoto::txtIPCliente, ControlRemoto::txtPasswordCliente})
    EXPECT_TRUE(w.Control(c)->isHidden()) << NombreControlRemoto(c);

  QLineEdit* campo_puerto = w.Campo(ControlRemoto::txtPuertoServidor);
  campo_puerto->selectAll();
  QTest::keyClicks(campo_puerto, QString::number(puerto));
  QTest::keyClicks(w.Campo(ControlRemoto::txtPasswordServidor1), "pw");
  QTest::keyClicks(w.Campo(ControlRemoto::txtPasswordServidor2), "pw");
  const size_t cajas = prog.cajas.cajas.size();
  qobject_cast<QAbstractButton*>(w.Control(ControlRemoto::cmdConectar))->click();
  prueba::AvanzarHasta(prog.reloj, [&] { return programa.remoto().canal().Escuchando(); }, 400);
  ASSERT_TRUE(programa.remoto().canal().Escuchando());
  // No lookup host is set: the port test is skipped, said on the window.
  EXPECT_EQ(prog.cajas.cajas.size(), cajas);
  EXPECT_FALSE(w.lblNota->isHidden());
  EXPECT_EQ(w.LamparaEncendida(), 0xFFFF);

  QTcpSocket cliente;
  cliente.connectToHost(QHostAddress::LocalHost, puerto);
  prueba::AvanzarHasta(prog.reloj, [&] { return cliente.state() == QAbstractSocket::ConnectedState; }, 300);
  cliente.write("#08pw$");
  prueba::AvanzarHasta(prog.reloj, [&] { return programa.remoto().RemotoServidor(); }, 300);
  EXPECT_TRUE(programa.remoto().RemotoServidor());
  EXPECT_EQ(w.LamparaEncendida(), 0xFF00);

  const AjustesRemoto a = programa.configuracion_remota().Ajustes();
  EXPECT_EQ(a.modo, ModoRemoto::Servidor);
  EXPECT_EQ(a.puerto_servidor, std::to_string(puerto));
  EXPECT_EQ(a.password1, "pw");
  EXPECT_EQ(a.password2, "pw");
  EXPECT_EQ(a.password_cliente, "");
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
  EXPECT_EQ(w.lblNota->text().toStdString(), "The public address is unknown: the port test is skipped");
  std::ifstream f(registro);
  std::stringstream texto;
  texto << f.rdbuf();
  EXPECT_NE(texto.str().find("Remote: The public address is unknown: the port test is skipped"), std::string::npos);
}

TEST(ConfiguracionRemota, LeavingAModeGivesTheMainWindowBackEveryControlItShowed) {
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  prueba::ProgramaPrueba prog("zirko-remote-modes-controls");
  prog.p.datos = &datos;
  ASSERT_EQ(prog.Arrancar(), 0);
  Programa& programa = *prog.programa;
  MainWindow& principal = programa.ventana();
  auto visibles = [&] {
    std::map<std::string, bool> v;
    for (QWidget* c : principal.centralWidget()->findChildren<QWidget*>())
      if (!c->objectName().isEmpty()) v[c->objectName().toStdString()] = !c->isHidden();
    return v;
  };
  const auto antes = visibles();
  for (const char* c : {"fraTuner", "vsbPotencia", "lblPWR"}) ASSERT_TRUE(antes.at(c)) << c;

  frmRemoto* w = AbrirDesdeElMenu(programa);
  ASSERT_TRUE(w);
  // Every way into and out of each mode; the station keeps its own controls
  // in every mode but the one that operates a base station.
  for (const char* opcion : {"optRemote", "optOFF", "optLocal", "optOFF", "optLocal", "optRemote", "optLocal",
                             "optOFF", "optRemote", "optOFF"}) {
    w->findChild<QAbstractButton*>(opcion)->click();
    if (programa.configuracion_remota().Modo() == ModoRemoto::Cliente) {
      EXPECT_TRUE(principal.Control(ControlPrincipal::fraTuner)->isHidden());
      continue;
    }
    const auto despues = visibles();
    for (const auto& [nombre, visible] : antes)
      EXPECT_EQ(despues.at(nombre), visible) << opcion << " " << nombre;
  }
}

TEST(ConfiguracionRemota, TheWindowAsksForThePasswordShrinksComesInFrontAndClosesOnEscape) {
  DatosOperador datos{"EA8XYZ", "IL18qi"};
  prueba::ProgramaPrueba prog("zirko-remote-window-ways");
  prog.ArchivoAjustes();
  prog.p.datos = &datos;
  ASSERT_EQ(prog.Arrancar(), 0);
  Programa& programa = *prog.programa;
  MainWindow& principal = programa.ventana();
  frmRemoto* ventana = AbrirDesdeElMenu(programa);
  ASSERT_TRUE(ventana);
  frmRemoto& w = *ventana;
  EXPECT_EQ(w.Control(ControlRemoto::fraConexion)->property("title").toString().toStdString(), "Connection");
  const int alto_apagado = w.height();

  // The base mode before any password is typed: a note, no box.
  Opcion(w, "Base Station")->click();
  EXPECT_TRUE(prog.cajas.cajas.empty()) << prog.cajas.cajas.front().texto;
  EXPECT_FALSE(w.lblNota->isHidden());
  EXPECT_EQ(w.lblNota->text().toStdString(), "Type the password in both boxes, then press Connect");
  EXPECT_FALSE(w.Control(ControlRemoto::cmdConectar)->isHidden());
  EXPECT_FALSE(programa.remoto().canal().Escuchando());
  EXPECT_GT(w.height(), alto_apagado);
  // Connect without it: the box.
  qobject_cast<QAbstractButton*>(w.Control(ControlRemoto::cmdConectar))->click();
  ASSERT_EQ(prog.cajas.cajas.size(), 1u);
  EXPECT_EQ(prog.cajas.cajas[0].texto, "The password cannot be empty");

  // Off again: the window is as small as it opened, no empty frame left.
  Opcion(w, "OFF")->click();
  EXPECT_EQ(w.height(), alto_apagado);
  EXPECT_TRUE(w.lblNota->isHidden());

  // Fallen behind the main window, its menu item brings it in front.
  principal.activateWindow();
  principal.raise();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &principal; }, 2000));
  ASSERT_EQ(AbrirDesdeElMenu(programa), &w);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000));

  // Escape closes it as it closes a dialog; the mode stays.
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(programa.configuracion_remota().Modo(), ModoRemoto::Apagado);
}

}  // namespace
}  // namespace zirko
