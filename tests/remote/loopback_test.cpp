// The base-station server over real sockets on loopback, against a test
// client that speaks the frames: login, wrong logins, one client at a time,
// an idle connection, a forbidden band, and a client killed while keyed.
// The server's timers run on a fake clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "remote/qt/program_remote.h"
#include "remote/qt/server_socket.h"
#include "remote/server.h"
#include "tests/remote/support/fakes.h"

namespace zirko {
namespace {

using V = std::vector<std::string>;

bool Esperar(const std::function<bool()>& f, int ms = 5000) { return QTest::qWaitFor(f, ms); }

// A port the system has just handed out (the server refuses port 0).
uint16_t PuertoLibre() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// A remote station as the frames define it: connects, sends, and keeps the
// frames it receives.
struct ClientePrueba {
  explicit ClientePrueba(uint16_t puerto, const QHostAddress& host = QHostAddress::LocalHost) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
      const QByteArray b = socket.readAll();
      lector.Recibir(std::string_view(b.constData(), static_cast<size_t>(b.size())),
                     [this](const TramaRecibida& t) { tramas.emplace_back(t.texto); });
    });
    socket.connectToHost(host, puerto);
  }
  bool Conectado() { return Esperar([this] { return socket.state() == QAbstractSocket::ConnectedState; }); }
  void Enviar(const std::string& t) {
    socket.write(t.data(), static_cast<qint64>(t.size()));
    socket.flush();
  }
  bool Recibe(const std::string& t) {
    return Esperar([&] { return std::find(tramas.begin(), tramas.end(), t) != tramas.end(); });
  }
  bool Cerrado() { return Esperar([this] { return socket.state() == QAbstractSocket::UnconnectedState; }); }
  QTcpSocket socket;
  LectorTramas lector{LectorTramas::Lado::ServidorARemoto};
  V tramas;
};

class Loopback : public ::testing::Test {
 protected:
  Loopback() {
    s.SetPassword("s3cret");
    s.SetPuerto(std::to_string(puerto));
  }
  FakeClock reloj;
  CanalServidorQt canal;
  prueba::BaseFalsa base;
  ServidorRemoto s{reloj, canal, base.Estacion(), nullptr};
  uint16_t puerto = PuertoLibre();
};

TEST_F(Loopback, LoginRightGetsTheBaseStateAndASecondClientIsTurnedAway) {
  ASSERT_TRUE(s.ConectarServidor());
  ClientePrueba c(puerto);
  ASSERT_TRUE(c.Conectado());
  c.Enviar("#08s3cret$");
  ASSERT_TRUE(c.Recibe("111"));
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_EQ(V(c.tramas.begin(), c.tramas.begin() + 3), (V{"0702" "0", "150", "0709" "1"}));
  EXPECT_TRUE(c.Recibe("0814070.0"));
  EXPECT_TRUE(c.Recibe("17EA8XYZ"));

  ClientePrueba otro(puerto);
  EXPECT_TRUE(otro.Cerrado());
  EXPECT_TRUE(s.RemotoServidor());
  // The base keeps serving the first one.
  s.EnviarLineaWaterfallAlCliente("R");
  EXPECT_TRUE(c.Recibe("14R"));
}

TEST_F(Loopback, AWrongPasswordClosesASecondLaterAndAnEmptyPasswordIsNeverListenedWith) {
  ASSERT_TRUE(s.ConectarServidor());
  ClientePrueba c(puerto);
  ASSERT_TRUE(c.Conectado());
  c.Enviar("#08one$#08two$");
  ASSERT_TRUE(c.Recibe("110"));
  QTest::qWait(50);
  EXPECT_EQ(c.tramas, V{"110"});
  EXPECT_EQ(c.socket.state(), QAbstractSocket::ConnectedState);
  reloj.Avanzar(1000);
  EXPECT_TRUE(c.Cerrado());
  EXPECT_FALSE(s.RemotoServidor());

  s.SetPassword("");
  EXPECT_FALSE(s.ConectarServidor());
  ClientePrueba nadie(puerto);
  EXPECT_TRUE(nadie.Cerrado());
}

// A peer that connects and never logs in, reconnecting as soon as it is
// dropped, never keeps the owner out.
TEST_F(Loopback, APeerThatNeverLogsInKeepsNoCorrectLoginOut) {
  ASSERT_TRUE(s.ConectarServidor());
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    SCOPED_TRACE(vuelta);
    ClientePrueba mudo(puerto);
    ASSERT_TRUE(mudo.Conectado());
    ASSERT_TRUE(Esperar([&] { return s.Esperando() == 1; }));
    ClientePrueba c(puerto);
    ASSERT_TRUE(c.Conectado());
    c.Enviar("#08s3cret$");
    ASSERT_TRUE(c.Recibe("111"));
    EXPECT_TRUE(mudo.Cerrado()) << "the silent peer is dropped once someone logs in";
    c.socket.abort();
    ASSERT_TRUE(Esperar([&] { return !s.RemotoServidor(); }));
  }
}

// Listening on one address only: another address of this computer is not
// served; an address that is none keeps the base from listening.
TEST_F(Loopback, TheBaseListensOnTheAddressItIsGiven) {
  s.SetDireccionEscucha("127.0.0.2");
  ASSERT_TRUE(s.ConectarServidor());
  EXPECT_EQ(canal.Direccion(), QHostAddress("127.0.0.2"));
  ClientePrueba fuera(puerto, QHostAddress("127.0.0.1"));
  EXPECT_TRUE(fuera.Cerrado());
  ClientePrueba dentro(puerto, QHostAddress("127.0.0.2"));
  ASSERT_TRUE(dentro.Conectado());
  dentro.Enviar("#08s3cret$");
  EXPECT_TRUE(dentro.Recibe("111"));

  s.SetDireccionEscucha("base.example");
  EXPECT_FALSE(s.ConectarServidor());
  EXPECT_FALSE(canal.Escuchando());
  EXPECT_EQ(base.colores.back(), kColorEnlaceRojo);
}

TEST_F(Loopback, AnIdleConnectionIsClosedAfterTenSecondsWithoutLoggingIn) {
  ASSERT_TRUE(s.ConectarServidor());
  ClientePrueba c(puerto);
  ASSERT_TRUE(c.Conectado());
  ASSERT_TRUE(Esperar([&] { return canal.Conexiones() == 1; }));
  reloj.Avanzar(9999);
  QTest::qWait(50);
  EXPECT_EQ(c.socket.state(), QAbstractSocket::ConnectedState);
  reloj.Avanzar(1);
  EXPECT_TRUE(c.Cerrado());
  // The slot is free again.
  ClientePrueba d(puerto);
  ASSERT_TRUE(d.Conectado());
  d.Enviar("#08s3cret$");
  EXPECT_TRUE(d.Recibe("111"));
}

TEST_F(Loopback, PTTOnAForbiddenBandIsRefusedAndAKilledClientUnkeysTheBase) {
  ASSERT_TRUE(s.ConectarServidor());
  auto c = std::make_unique<ClientePrueba>(puerto);
  ASSERT_TRUE(c->Conectado());
  c->Enviar("#08s3cret$");
  ASSERT_TRUE(c->Recibe("111"));
  base.dial = "7038.6";  // 40 m: closed with the default flags
  c->Enviar("#031$");
  ASSERT_TRUE(c->Recibe("134"));
  EXPECT_FALSE(base.tx);

  base.dial = "14070.0";
  c->Enviar("#031$");
  ASSERT_TRUE(Esperar([&] { return base.tx; }));
  c->socket.abort();  // the client's process is gone
  c.reset();
  ASSERT_TRUE(Esperar([&] { return !base.tx; }));
  EXPECT_EQ(base.acciones.back(), "not serving");
  EXPECT_FALSE(s.RemotoServidor());
}

// The program's remote link at a base station: what the station publishes
// reaches the logged-in client as the frames the station always sent.
TEST_F(Loopback, TheProgramsLinkTurnsTheStationStateIntoFrames) {
  RemotoDelPrograma remoto{reloj};
  StationState estado;
  estado.SetRemoteSide(&remoto);
  estado.Observe(&remoto);
  ASSERT_TRUE(remoto.IniciarServidor(std::to_string(puerto), "s3cret"));
  ClientePrueba c(puerto);
  ASSERT_TRUE(c.Conectado());
  c.Enviar("#08s3cret$");
  ASSERT_TRUE(c.Recibe("111"));
  ASSERT_TRUE(estado.RemotoServidor());
  c.tramas.clear();  // the login's answer comes after the snapshot

  estado.PowerBarChanged({200, 5, 100});
  estado.ControlShown(ShownControl::Squelch, false);
  estado.ControlShown(ShownControl::Swr, true);
  estado.MeterNeedle(Meter::Cpu, 42.0f);
  estado.MeterText(Meter::Volume, "Volume: -12 dB", 2);
  estado.KeyingRefused(KeyingFault::Port);
  estado.StationDataChanged();
  estado.SwitchFlipped(StationSwitch::Tuner, true);
  estado.SwitchFlipped(StationSwitch::Waterfall, false);
  estado.SwitchFlipped(StationSwitch::Beacon, true);  // nothing: a base's beacon is its own
  // What only a remote station sends: nothing goes to the client.
  estado.TransmitPressed();
  estado.PttRequested(true);
  estado.PowerSet(50);
  estado.TunePressed();
  estado.OperatorChanged();
  estado.KeyingRefused(KeyingFault::Cat);
  const V esperadas{"101200", "1025", "103100", "0911", "0920", "0931", "044" + NumeroTrama(42.0f),
                    "056Volume: -12 dB", "0662", "132", "122", "07031", "07090", "131"};
  ASSERT_TRUE(Esperar([&] { return c.tramas.size() >= esperadas.size(); }));
  EXPECT_EQ(c.tramas, esperadas);
  remoto.DetenerServidor();
}

}  // namespace
}  // namespace zirko
