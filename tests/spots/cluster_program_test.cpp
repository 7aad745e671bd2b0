// The DX cluster in the whole program: a start connects to the node once,
// and that connection is the one that logs in.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <fstream>
#include <memory>
#include <vector>

#include "tests/support/program_builder.h"

namespace zirko {
namespace {

TEST(ClusterInTheProgram, TheStartConnectsOnceAndThatLinkLogsIn) {
  QTcpServer nodo;
  ASSERT_TRUE(nodo.listen(QHostAddress::LocalHost, 0));
  std::vector<QTcpSocket*> conexiones;
  QObject::connect(&nodo, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = nodo.nextPendingConnection()) conexiones.push_back(s);
  });

  prueba::ProgramaPrueba prog("zirko-cluster-program");
  std::ofstream(prog.ArchivoAjustes()) << "[Operador]\r\nCallsign=EA4ABC/P\r\n"
                                       << "[Direcciones]\r\nCluster=127.0.0.1:" << nodo.serverPort() << "\r\n";
  ASSERT_EQ(prog.Arrancar(), 0);
  // Real time for the loopback handshakes, the clock short of the login.
  for (int i = 0; i < 50; ++i) {
    prog.Avanzar(40);
    QTest::qWait(5);
  }
  ASSERT_EQ(conexiones.size(), 1u);
  EXPECT_EQ(conexiones[0]->state(), QAbstractSocket::ConnectedState);

  QByteArray recibido;
  for (int i = 0; i < 200 && !recibido.contains("JOIN ZIRKO\r\n"); ++i) {
    prog.Avanzar(40);
    QTest::qWait(5);
    recibido += conexiones[0]->readAll();
  }
  EXPECT_EQ(recibido, "EA4ABC\r\nJOIN ZIRKO\r\n");
  EXPECT_EQ(conexiones.size(), 1u);
  prog.Cerrar();
}

}  // namespace
}  // namespace zirko
