// Public-address discovery: the reply parser on a table of replies, and the
// lookup and the port test over loopback against a test HTTP server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "remote/discovery.h"
#include "remote/qt/discovery_qt.h"

namespace zirko {
namespace {

TEST(DireccionPublica, TakesOnlyAnAddressFromTheReply) {
  struct {
    const char* respuesta;
    const char* direccion;  // nullptr: refused
  } casos[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n203.0.113.9", "203.0.113.9"},
      {"HTTP/1.1 200 OK\r\n\r\n<html><body>Current IP Address: 198.51.100.7</body></html>\r\n", "198.51.100.7"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n203.0\r\n6\r\n.113.9\r\n0\r\n\r\n", "203.0.113.9"},
      {"HTTP/1.1 200 OK\r\n\r\nYour address is 2001:db8::42.", "2001:db8::42"},
      {"10.0.0.1", "10.0.0.1"},
      {"HTTP/1.1 200 OK\r\n\r\n999.1.1.1", nullptr},
      {"HTTP/1.1 200 OK\r\n\r\nexample.com; rm -rf /", nullptr},
      {"HTTP/1.1 200 OK\r\n\r\n<a href='http://evil/'>1.2.3</a>", nullptr},
      {"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n", nullptr},  // headers not complete yet
      {"", nullptr},
  };
  for (const auto& c : casos) {
    const auto d = DireccionPublica(c.respuesta);
    EXPECT_EQ(d ? *d : std::string("-"), c.direccion ? c.direccion : "-") << c.respuesta;
  }
  EXPECT_EQ(PeticionDescubrimiento("ip.example"), "GET / HTTP/1.1\r\nHost: ip.example\r\n\r\n");
  EXPECT_EQ(PeticionDescubrimiento("a\r\nX-Evil: 1"), std::nullopt);
}

class Discovery : public ::testing::Test {
 protected:
  // A lookup service that answers each request with `respuesta`, in two writes.
  void Servir(QTcpServer& http, const std::string& respuesta) {
    http.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&http, &QTcpServer::newConnection, [this, &http, respuesta] {
      QTcpSocket* s = http.nextPendingConnection();
      QObject::connect(s, &QTcpSocket::readyRead, [this, s, respuesta] {
        pedido += s->readAll().toStdString();
        if (pedido.find("\r\n\r\n") == std::string::npos) return;
        s->write(respuesta.substr(0, respuesta.size() / 2).c_str());
        s->flush();
        QTest::qWait(20);
        s->write(respuesta.substr(respuesta.size() / 2).c_str());
      });
    });
  }
  std::string pedido;
};

// Each reply of a loopback lookup service, sent in two writes: the address
// it holds, or none for garbage.
TEST_F(Discovery, TheLookupTakesTheAddressOfEachReplyOrNone) {
  struct {
    const char* respuesta;
    const char* direccion;  // "": none reported
  } casos[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n198.51.100.4", "198.51.100.4"},
      {"HTTP/1.1 200 OK\r\n\r\n<html><body>Current IP Address: 198.51.100.7</body></html>\r\n", "198.51.100.7"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n17\r\n<p>IP: 203.0.113.77</p>\r\n0\r\n\r\n",
       "203.0.113.77"},
      {"HTTP/1.1 200 OK\r\n\r\n<script>alert(1)</script> 300.2.2.2", ""},
  };
  for (const auto& c : casos) {
    QTcpServer http;
    pedido.clear();
    Servir(http, c.respuesta);
    DescubrimientoIP d;
    std::string visto;
    d.AlDireccion = [&](const std::string& a) { visto = a; };
    ASSERT_TRUE(d.Preguntar({"127.0.0.1", http.serverPort()}, "ip.example"));
    if (*c.direccion) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !visto.empty(); }, 5000)) << c.respuesta;
    } else {
      static_cast<void>(QTest::qWaitFor([&] { return pedido.find("\r\n\r\n") != std::string::npos; }, 5000));
      QTest::qWait(200);
    }
    EXPECT_EQ(visto, c.direccion) << c.respuesta;
    EXPECT_EQ(pedido, "GET / HTTP/1.1\r\nHost: ip.example\r\n\r\n");
  }
  DescubrimientoIP d;
  EXPECT_FALSE(d.Preguntar({}, "ip.example"));  // no lookup host set
}

TEST_F(Discovery, ThePortTestConfirmsAListeningPortAndFailsATakenOne) {
  QTcpServer libre;
  libre.listen(QHostAddress::Any, 0);
  const uint16_t puerto = libre.serverPort();
  libre.close();
  PruebaPuerto p;
  bool confirmado = false;
  p.AlConfirmar = [&] { confirmado = true; };
  ASSERT_TRUE(p.Probar("127.0.0.1", puerto));
  EXPECT_TRUE(QTest::qWaitFor([&] { return confirmado; }, 5000));
  p.Cerrar();

  QTcpServer ocupado;
  ocupado.listen(QHostAddress::Any, 0);
  EXPECT_FALSE(p.Probar("127.0.0.1", ocupado.serverPort()));
  EXPECT_FALSE(p.Probar("ip.example", puerto));  // only an address is connected to
}

}  // namespace
}  // namespace zirko
