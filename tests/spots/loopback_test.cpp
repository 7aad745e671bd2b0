// The spot server client and the cluster client over real sockets: a test
// relay (answers the replies of the protocol and relays every chat text to
// the other stations as reply "5") and a test cluster node, both on loopback
// ports chosen by the system. The clients' timers run on a fake clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <map>
#include <memory>

#include "platform/message_box.h"
#include "spots/cluster_client.h"
#include "spots/qt/tcp_link.h"
#include "spots/reports.h"
#include "spots/server_client.h"
#include "tests/spots/support/fakes.h"
#include "tests/spots/support/test_node.h"
#include "tests/spots/support/test_relay.h"

namespace zirko {
namespace {

using prueba::AvisosGrabados;
using prueba::EstacionFalsa;
using prueba::NodoGrabado;
using prueba::RelayFalso;
using V = std::vector<std::string>;

// One station's spot networks over real sockets.
struct Puesto : prueba::Puesto<EnlaceQt> {
  explicit Puesto(uint16_t puerto_relay, uint16_t puerto_cluster = 0) {
    servidor.SetDireccion({"127.0.0.1", puerto_relay});
    if (puerto_cluster) cluster.SetDireccion({"127.0.0.1", puerto_cluster});
  }
};

bool Esperar(const std::function<bool()>& f) { return QTest::qWaitFor(f, 5000); }

class SpotLoopback : public ::testing::Test {
 protected:
  RelayFalso relay;
};

TEST_F(SpotLoopback, LoginFirstLostRequestAndAnswerFourDuringTheWait) {
  Puesto a(relay.Puerto());
  a.servidor.AskAboutDecoded("DL1XYZ");
  ASSERT_TRUE(Esperar([&] { return a.servidor.Conectado() && !relay.recibidos.empty(); }));
  QTest::qWait(50);
  EXPECT_EQ(relay.recibidos, V{"001##EA1ABC##Luis##Madrid##IN80dk##100##HF dipole##"});

  relay.datos["DL1XYZ"] = "JO60ab##100##Yagi 5 el";
  a.estacion.esperando = true;
  a.servidor.AskAboutDecoded("dl1xyz/p");
  ASSERT_TRUE(Esperar([&] { return !a.avisos.decodificado.sLocatorDecodificado.empty(); }));
  EXPECT_EQ(a.avisos.decodificado.sPotenciaDecodificado, "100");
  EXPECT_EQ(a.avisos.decodificado.sAntenaDecodificado, "Yagi 5 el");
  // Two "3" replies: one answer.
  relay.EnviarATodos("3");
  QTest::qWait(30);
  relay.EnviarATodos("3");
  ASSERT_TRUE(Esperar([&] { return relay.recibidos.back() == "012#"; }));
  QTest::qWait(50);
  EXPECT_EQ(std::count(relay.recibidos.begin(), relay.recibidos.end(), "012#"), 1);
}

TEST_F(SpotLoopback, AChatFromOneStationReachesTheOtherAndRepliesJoinedOrSplit) {
  Puesto a(relay.Puerto()), b(relay.Puerto());
  b.estacion.datos.indicativo = "G4ABC";
  a.servidor.SendStationData();
  b.servidor.SendStationData();
  ASSERT_TRUE(Esperar([&] { return a.servidor.Conectado() && b.servidor.Conectado() && relay.recibidos.size() == 2; }));
  b.spots.EnviarChat("7038.0", "hola", "ALL");
  // A chat reply runs to the end of what arrives: it is complete once the
  // link has been quiet for a moment.
  auto quieto = [&](size_t n) {
    return Esperar([&] {
      a.reloj.Avanzar(ServidorIndicativos::kSilencioMs);
      return a.avisos.lineas.size() >= n;
    });
  };
  ASSERT_TRUE(quieto(1));
  EXPECT_EQ(a.avisos.lineas, V{"ZIRKO de G4ABC: 7038.0#ALL#hola\r\n"});
  EXPECT_EQ(b.avisos.lineas, V{"ZIRKO de G4ABC: 7038.0#ALL#hola\r\n"});

  // Two replies in one write, then one reply in two writes.
  a.avisos.lineas.clear();
  relay.EnviarATodos("5##ZIRKO de X: 1#ALL#one5##ZIRKO de Y: 2#ALL#two");
  ASSERT_TRUE(quieto(2));
  relay.EnviarATodos("5##ZIRKO de Z: 3#ALL#thr");
  QTest::qWait(50);
  relay.EnviarATodos("ee");
  QTest::qWait(50);
  ASSERT_TRUE(quieto(3));
  EXPECT_EQ(a.avisos.lineas, (V{"ZIRKO de X: 1#ALL#one\r\n", "ZIRKO de Y: 2#ALL#two\r\n", "ZIRKO de Z: 3#ALL#three\r\n"}));
}

TEST_F(SpotLoopback, ClusterLoginSpotLinesAndWatchdog) {
  NodoGrabado nodo;
  Puesto a(relay.Puerto(), nodo.Puerto());
  a.cluster.ConectarCluster();
  ASSERT_TRUE(Esperar([&] { return a.cluster.Conectado() && nodo.conexiones == 1; }));
  a.reloj.Avanzar(Cluster::kLoginMs);
  ASSERT_TRUE(Esperar([&] { return nodo.datos.size() >= 20; }));
  EXPECT_EQ(nodo.datos, "EA1ABC\r\nJOIN ZIRKO\r\n");
  nodo.datos.clear();
  a.cluster.EnviarSpotCluster("DL1XYZ", "7038.0", "hi\r\nDX FAKE 1 x");
  ASSERT_TRUE(Esperar([&] { return nodo.datos.ends_with("\r\n"); }));
  EXPECT_EQ(nodo.datos, "DX DL1XYZ 7038.0 Zirko hi  DX FAKE 1 x\r\n");

  nodo.Enviar("CHAT ZIRKO 7038.0#ALL#o");
  QTest::qWait(30);
  nodo.Enviar("ne\r\nsecond\r\n");
  ASSERT_TRUE(Esperar([&] { return a.avisos.lineas.size() == 2; }));
  EXPECT_EQ(a.avisos.lineas, (V{"CHAT ZIRKO 7038.0#ALL#one\r\n", "second\r\n"}));
  // 60 s of silence (virtual): a new connection, logged in again.
  a.reloj.Avanzar(Cluster::kVigilanciaMs);
  ASSERT_TRUE(Esperar([&] { return a.cluster.Conectado() && nodo.conexiones == 2; }));
  nodo.datos.clear();
  a.reloj.Avanzar(Cluster::kLoginMs);
  ASSERT_TRUE(Esperar([&] { return nodo.datos.size() >= 20; }));
  EXPECT_EQ(nodo.datos, "EA1ABC\r\nJOIN ZIRKO\r\n");
}

TEST_F(SpotLoopback, AClosedPortIsAFailure) {
  uint16_t puerto = 0;
  {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    puerto = s.serverPort();
  }
  EnlaceQt e;
  bool fallo = false;
  e.AlFallar = [&] { fallo = true; };
  e.Conectar("127.0.0.1", puerto);
  EXPECT_TRUE(Esperar([&] { return fallo; }));
  EXPECT_FALSE(e.Conectado());
}

}  // namespace
}  // namespace zirko
