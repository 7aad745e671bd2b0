// The whole station as a remote station logs in, through its Remote
// Operation window, to a base on loopback at which three sockets from its
// own address keep guessing the password.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "station/qt/program.h"
#include "tests/remote/support/attackers.h"
#include "tests/station/gui/remote_support.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

// The owner's address logged in before; the guessing from it costs it its
// lane. The owner presses Connect whenever the window offers it again, 5 s
// apart at the most often, and is in within 2 minutes; his address is
// remembered again.
TEST(RemoteLogin, TheProgramsClientGetsInPastGuessesFromItsOwnAddress) {
  DatosOperador datos{"G4ABC", "IO91wm"};
  prueba::ProgramaPrueba estacion{"zirko-remote-login"};
  estacion.SubmodoCorto("7000.0", false);
  estacion.p.datos = &datos;
  ASSERT_EQ(estacion.Arrancar(), 0);
  Programa& programa = *estacion.programa;
  RelojFalso& reloj = estacion.reloj;

  prueba::BaseEnBucle en_bucle{reloj};
  ServidorRemoto& base = en_bucle.servidor;
  base.SetConocidas({"127.0.0.1"});
  ASSERT_TRUE(en_bucle.Escuchar());
  prueba::Atacantes atacantes(en_bucle.puerto, 3, true, prueba::Atacantes::Desde::Una, QHostAddress("127.0.0.1"));
  prueba::AvanzarHasta(reloj, [] { return false; }, 3000);  // 30 s of guessing
  EXPECT_TRUE(base.Conocidas().empty()) << "the guessing address kept its lane";

  programa.ventana().Menu(ControlPrincipal::mnuRemote)->trigger();
  auto* w = dynamic_cast<frmRemoto*>(programa.ventana().ventanas()[VentanaPrograma::frmRemoto]);
  ASSERT_TRUE(w && w->isVisible());
  w->findChild<QAbstractButton*>("optLocal")->click();
  ASSERT_EQ(programa.configuracion_remota().Modo(), ModoRemoto::Cliente);
  auto escribir = [w](ControlRemoto c, const QString& t) {
    QLineEdit* campo = w->Campo(c);
    campo->selectAll();
    QTest::keyClicks(campo, t);
  };
  escribir(ControlRemoto::txtIPCliente, QStringLiteral("127.0.0.1"));
  escribir(ControlRemoto::txtPuertoCliente, QString::number(en_bucle.puerto));
  escribir(ControlRemoto::txtPasswordCliente, QStringLiteral("pw"));
  auto* conectar = qobject_cast<QAbstractButton*>(w->Control(ControlRemoto::cmdConectar));
  ASSERT_TRUE(conectar);

  RemotoDelPrograma& remoto = programa.remoto();
  const int64_t inicio = reloj.Ahora();
  int64_t pulsado = inicio - 5000;
  int pulsaciones = 0;
  auto dentro = [&] { return remoto.cliente() && remoto.cliente()->Operando(); };
  while (!dentro() && reloj.Ahora() - inicio <= 120000) {
    if (!conectar->isHidden() && reloj.Ahora() - pulsado >= 5000) {
      conectar->click();
      pulsado = reloj.Ahora();
      ++pulsaciones;
    }
    prueba::AvanzarHasta(reloj, [] { return false; }, 10);
  }
  ASSERT_TRUE(dentro()) << "after " << reloj.Ahora() - inicio << " ms and " << pulsaciones << " presses";
  EXPECT_LE(reloj.Ahora() - inicio, 120000);
  EXPECT_TRUE(base.RemotoServidor());
  EXPECT_EQ(base.Conocidas(), std::vector<std::string>{"127.0.0.1"});
  EXPECT_GT(atacantes.respuestas, 0) << "they guessed all along";
  w->findChild<QAbstractButton*>("optOFF")->click();
}

}  // namespace
}  // namespace zirko
