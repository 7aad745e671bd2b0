// The base-station server over real sockets on loopback, against a test
// client that speaks the frames: login, wrong logins, one client at a time,
// an idle connection, a forbidden band, and a client killed while keyed;
// attackers from many loopback addresses (wrong passwords, or nothing, and
// back at once when dropped) who never keep the owner out, and a hung
// client that gives the station up. The server's timers run on a fake
// clock.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <memory>
#include <QTest>
#include <thread>

#include "remote/qt/program_remote.h"
#include "remote/qt/server_socket.h"
#include "remote/server.h"
#include "tests/remote/support/attackers.h"
#include "tests/remote/support/fakes.h"
#include "tests/remote/support/loopback_client.h"
#include "tests/support/free_port.h"

namespace zirko {
namespace {

using V = std::vector<std::string>;

bool Esperar(const std::function<bool()>& f, int ms = 5000) { return QTest::qWaitFor(f, ms); }

// The server refuses port 0: it is given a free one.
using prueba::PuertoLibre;
using prueba::ClienteRemotoFalso;

// A remote station on a computer of its own: a thread that connects from
// `desde` and sends the password the moment the connection is up, whatever
// the base's event loop is doing (the test's event loop also runs the
// attackers), and reads until the login's answer.
class DuenoEnHilo {
 public:
  DuenoEnHilo(uint16_t puerto, const QHostAddress& desde)
      : hilo_([this, puerto, d = desde.toIPv4Address()] { Correr(puerto, d); }) {}
  ~DuenoEnHilo() {
    fin_ = true;
    hilo_.join();
  }
  bool Conectado() const { return conectado_; }
  bool Dentro() const { return dentro_; }
  bool Acabado() const { return acabado_; }  // the connection failed or closed

 private:
  void Correr(uint16_t puerto, quint32 desde) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Short waits, so that the thread sees the end of the test.
    const timeval espera{0, 100 * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(desde);
    sockaddr_in b{};
    b.sin_family = AF_INET;
    b.sin_port = htons(puerto);
    b.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&b), sizeof b) == 0) {
      const std::string password = "#08s3cret$";
      conectado_ = ::send(fd, password.data(), password.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(password.size());
      LectorTramas lector{LectorTramas::Lado::ServidorARemoto};
      char buf[4096];
      while (conectado_ && !fin_) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
        if (n > 0)
          lector.Recibir(std::string_view(buf, static_cast<size_t>(n)), [this](const TramaRecibida& t) {
            if (t.texto == "111") dentro_ = true;
          });
      }
    }
    acabado_ = true;
    ::close(fd);
  }
  std::atomic<bool> conectado_{false}, dentro_{false}, acabado_{false}, fin_{false};
  std::thread hilo_;
};

class Loopback : public ::testing::Test {
 protected:
  Loopback() {
    s.SetPassword("s3cret");
    s.SetPuerto(std::to_string(puerto));
  }
  // The server listens on the port picked; on another one when a connection
  // elsewhere on this computer took that one meanwhile.
  bool Escuchar() {
    for (int intento = 0; intento < 5; ++intento) {
      if (s.ConectarServidor()) return true;
      puerto = PuertoLibre();
      s.SetPuerto(std::to_string(puerto));
    }
    return false;
  }
  RelojFalso reloj;
  CanalServidorQt canal;
  prueba::BaseFalsa base;
  ServidorRemoto s{reloj, canal, base.estado, base, nullptr};
  uint16_t puerto = PuertoLibre();
};

TEST_F(Loopback, LoginRightGetsTheBaseStateAndASecondClientIsTurnedAway) {
  ASSERT_TRUE(Escuchar());
  ClienteRemotoFalso c(puerto);
  ASSERT_TRUE(c.Conectado());
  c.Enviar("#08s3cret$");
  ASSERT_TRUE(c.Recibe("111"));
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_EQ(V(c.tramas.begin(), c.tramas.begin() + 3), (V{"0702" "0", "150", "0709" "1"}));
  EXPECT_TRUE(c.Recibe("0814070.0"));
  EXPECT_TRUE(c.Recibe("17EA8XYZ"));

  ClienteRemotoFalso otro(puerto);
  EXPECT_TRUE(otro.Cerrado());
  EXPECT_TRUE(s.RemotoServidor());
  // The base keeps serving the first one.
  s.EnviarLineaWaterfallAlCliente("R");
  EXPECT_TRUE(c.Recibe("14R"));
}

TEST_F(Loopback, AWrongPasswordClosesASecondLaterAndAnEmptyPasswordIsNeverListenedWith) {
  ASSERT_TRUE(Escuchar());
  ClienteRemotoFalso c(puerto);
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
  ClienteRemotoFalso nadie(puerto);
  EXPECT_TRUE(nadie.Cerrado());
}

// A peer that connects and never logs in, reconnecting as soon as it is
// dropped, never keeps the owner out.
TEST_F(Loopback, APeerThatNeverLogsInKeepsNoCorrectLoginOut) {
  ASSERT_TRUE(Escuchar());
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    SCOPED_TRACE(vuelta);
    ClienteRemotoFalso mudo(puerto);
    ASSERT_TRUE(mudo.Conectado());
    ASSERT_TRUE(Esperar([&] { return s.Esperando() == 1; }));
    ClienteRemotoFalso c(puerto);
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
  ASSERT_TRUE(Escuchar());
  EXPECT_EQ(canal.Direccion(), QHostAddress("127.0.0.2"));
  ClienteRemotoFalso fuera(puerto, QHostAddress("127.0.0.1"));
  EXPECT_TRUE(fuera.Cerrado());
  ClienteRemotoFalso dentro(puerto, QHostAddress("127.0.0.2"));
  ASSERT_TRUE(dentro.Conectado());
  dentro.Enviar("#08s3cret$");
  EXPECT_TRUE(dentro.Recibe("111"));

  s.SetDireccionEscucha("base.example");
  EXPECT_FALSE(s.ConectarServidor());
  EXPECT_FALSE(canal.Escuchando());
  EXPECT_EQ(base.colores.back(), kColorEnlaceRojo);
}

TEST_F(Loopback, AnIdleConnectionIsClosedAfterTenSecondsWithoutLoggingIn) {
  ASSERT_TRUE(Escuchar());
  ClienteRemotoFalso c(puerto);
  ASSERT_TRUE(c.Conectado());
  ASSERT_TRUE(Esperar([&] { return canal.Conexiones() == 1; }));
  reloj.Avanzar(9999);
  QTest::qWait(50);
  EXPECT_EQ(c.socket.state(), QAbstractSocket::ConnectedState);
  reloj.Avanzar(1);
  EXPECT_TRUE(c.Cerrado());
  // The slot is free again.
  ClienteRemotoFalso d(puerto);
  ASSERT_TRUE(d.Conectado());
  d.Enviar("#08s3cret$");
  EXPECT_TRUE(d.Recibe("111"));
}

TEST_F(Loopback, PTTOnAForbiddenBandIsRefusedAndAKilledClientUnkeysTheBase) {
  ASSERT_TRUE(Escuchar());
  auto c = std::make_unique<ClienteRemotoFalso>(puerto);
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
  ClienteRemotoFalso c(puerto);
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

class LoopbackAttack : public Loopback {
 protected:
  // The fake clock runs `ms` in 100 ms steps while the sockets do their work.
  void Correr(int ms, const std::function<bool()>& hasta = [] { return false; }) {
    for (int t = 0; t < ms && !hasta(); t += 100) {
      QTest::qWait(2);
      reloj.Avanzar(100);
    }
  }
  // The owner logs in from `desde` as the program's client does (connect,
  // password, wait): the fake milliseconds it took, or -1.
  int Entrar(const QHostAddress& desde, int limite_ms) {
    int ms = -1;
    {
      DuenoEnHilo dueno(puerto, desde);
      if (!Esperar([&] { return dueno.Conectado() || dueno.Acabado(); }) || !dueno.Conectado()) return -1;
      const int64_t inicio = reloj.Ahora();
      Correr(limite_ms, [&] { return dueno.Dentro() || dueno.Acabado(); });
      if (dueno.Dentro()) ms = static_cast<int>(reloj.Ahora() - inicio);
    }
    if (ms >= 0) Esperar([&] { return !s.RemotoServidor(); });
    return ms;
  }
  // The owner pressing Connect every 5 s: his client closes its connection,
  // opens a new one from `desde` and sends the password. The fake
  // milliseconds from the first press until he is in, or -1 when he is not
  // within `limite_ms`.
  int Pulsando(const QHostAddress& desde, int limite_ms) {
    const int64_t inicio = reloj.Ahora();
    std::unique_ptr<DuenoEnHilo> dueno;
    int ms = -1;
    while (ms < 0 && reloj.Ahora() - inicio <= limite_ms) {
      dueno.reset();
      dueno = std::make_unique<DuenoEnHilo>(puerto, desde);
      Esperar([&] { return dueno->Conectado() || dueno->Acabado(); });
      Correr(5000, [&] { return dueno->Dentro(); });
      if (dueno->Dentro()) ms = static_cast<int>(reloj.Ahora() - inicio);
    }
    dueno.reset();
    if (ms >= 0) Esperar([&] { return !s.RemotoServidor(); });
    if (ms > limite_ms) ms = -1;
    return ms;
  }
};

// Wrong passwords from a remembered address cost it its lane: four sockets
// guessing from one take one answer, then wait their turn with everyone
// else. The owner, pressing Connect every 5 s, is in within 2 minutes from
// an address never seen, and within 30 s from the other remembered address
// when 30 more guess from fresh addresses.
TEST_F(LoopbackAttack, GuessesFromARememberedAddressNeverTakeTheWholeBudget) {
  s.SetConocidas({"127.0.0.1", "127.0.0.9"});
  ASSERT_TRUE(Escuchar());
  prueba::Atacantes recordada(puerto, 4, true, prueba::Atacantes::Desde::Una, QHostAddress("127.0.0.9"));
  Correr(30000);
  EXPECT_EQ(s.Conocidas(), std::vector<std::string>{"127.0.0.1"}) << "the guessing address lost its lane";
  EXPECT_GE(Pulsando(QHostAddress("127.0.0.77"), 120000), 0);
  prueba::Atacantes frescas(puerto, 30, true, prueba::Atacantes::Desde::Frescas);
  Correr(30000);
  EXPECT_GE(Pulsando(QHostAddress("127.0.0.1"), 30000), 0);
}

// Three sockets guessing from the owner's own address, which logged in
// before: it loses its lane and gets one answer every 8 s at most, but the
// owner's connection keeps its place among the address's connections when
// he presses Connect again: he is in within 2 minutes pressing Connect
// every 5 s or waiting; an owner at another address gets in meanwhile.
TEST_F(LoopbackAttack, TheOwnerGetsInPastGuessesFromHisOwnAddress) {
  s.SetConocidas({"127.0.0.1"});
  ASSERT_TRUE(Escuchar());
  prueba::Atacantes atacantes(puerto, 3, true, prueba::Atacantes::Desde::Una, QHostAddress("127.0.0.1"));
  Correr(30000);
  EXPECT_TRUE(s.Conocidas().empty()) << "the guessing address lost its lane";
  EXPECT_GE(Pulsando(QHostAddress("127.0.0.1"), 120000), 0);
  Correr(30000);
  EXPECT_GE(Entrar(QHostAddress("127.0.0.1"), 120000), 0);
  Correr(30000);
  EXPECT_GE(Pulsando(QHostAddress("127.0.0.78"), 120000), 0);
  EXPECT_GE(atacantes.respuestas, 3) << "they kept guessing";
}

// 39 connections guessing from fresh addresses fill every shared place but
// one: the owner at an address never seen, pressing Connect every 5 s, keeps
// his place in the order through each press (his new connection may come
// before the base hears the old one close) and is in within 2 minutes, at
// least 9 times in 10.
TEST_F(LoopbackAttack, AnOwnerPressingConnectKeepsHisPlaceAmong39Guessers) {
  ASSERT_TRUE(Escuchar());
  prueba::Atacantes atacantes(puerto, 39, true, prueba::Atacantes::Desde::Frescas);
  Correr(30000);
  int dentro = 0;
  for (int vez = 0; vez < 10; ++vez)
    if (Pulsando(QHostAddress(QStringLiteral("127.0.0.%1").arg(80 + vez)), 120000) >= 0) ++dentro;
  EXPECT_GE(dentro, 9);
}

// 32 attackers from fresh addresses with wrong passwords, back at once when
// dropped: the budget stays at 20 answers a minute; the owner from the
// address he logged in from before gets in at the next answer (3 s), and
// from an address never seen within one answer for each address ahead of
// him (under 2 minutes).
TEST_F(LoopbackAttack, WrongPasswordsFromManyAddressesNeverKeepTheOwnerOut) {
  ASSERT_TRUE(Escuchar());
  ASSERT_GE(Entrar(QHostAddress("127.0.0.1"), 1000), 0);
  ASSERT_EQ(s.Conocidas(), std::vector<std::string>{"127.0.0.1"});
  prueba::Atacantes atacantes(puerto, 32, true, prueba::Atacantes::Desde::Frescas);
  Correr(60000);
  EXPECT_LE(atacantes.respuestas, ServidorRemoto::kFallosPorMinuto + 1);
  EXPECT_GE(atacantes.intentos, 40) << "they kept trying";
  const int conocida = Entrar(QHostAddress("127.0.0.1"), 30000);
  EXPECT_GE(conocida, 0);
  // At the next answer of the budget; the fake clock runs on in 100 ms
  // steps while the password crosses loopback, so a loaded machine may hand
  // it over a few steps late.
  EXPECT_LE(conocida, ServidorRemoto::kIntervaloFallosMs + 1000);
  const int nueva = Entrar(QHostAddress("127.0.0.77"), 120000);
  EXPECT_GE(nueva, 0);
  EXPECT_LE(nueva, 120000);
}

// 16 attackers all from one address: they hold a few places, and the owner
// never seen before waits for one of their answers at most.
TEST_F(LoopbackAttack, ManyConnectionsFromOneAddressHoldAFewPlaces) {
  ASSERT_TRUE(Escuchar());
  prueba::Atacantes atacantes(puerto, 16, true, prueba::Atacantes::Desde::Una);
  Correr(30000);
  EXPECT_LE(s.Esperando(), ServidorRemoto::kPlazasDesconocidas);
  const int ms = Entrar(QHostAddress("127.0.0.78"), 120000);
  EXPECT_GE(ms, 0);
  EXPECT_LE(ms, 3 * ServidorRemoto::kIntervaloFallosMs);
}

// 200 connections that send nothing and come back at once: each newcomer
// pushes out the oldest silent one, so the owner's password arrives in
// time, every time.
TEST_F(LoopbackAttack, SilentConnectionsNeverKeepTheOwnerOut) {
  ASSERT_TRUE(Escuchar());
  prueba::Atacantes mudos(puerto, 200, false, prueba::Atacantes::Desde::Frescas);
  Correr(2000);
  EXPECT_GT(mudos.conexiones, 200) << "they were dropped and came back";
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int ms = Entrar(QHostAddress(QStringLiteral("127.0.0.%1").arg(100 + i)), 5000);
    EXPECT_GE(ms, 0);
  }
}

// A logged-in client that hangs while not keyed (its socket open, nothing
// read or sent): the owner, trying every 5 s, is turned away until the
// client has been silent 10 s, then takes the station.
TEST_F(LoopbackAttack, AHungClientGivesTheStationUpAfterTenSecondsOfSilence) {
  ASSERT_TRUE(Escuchar());
  ClienteRemotoFalso colgado(puerto, QHostAddress::LocalHost, QHostAddress("127.0.0.5"));
  ASSERT_TRUE(colgado.Conectado());
  colgado.Enviar("#08s3cret$");
  ASSERT_TRUE(colgado.Recibe("111"));
  colgado.Enviar("#02$");
  Correr(100);
  const int64_t silencio = reloj.Ahora();
  int ms = -1;
  for (int intento = 0; intento < 4 && ms < 0; ++intento) {
    ClienteRemotoFalso dueno(puerto, QHostAddress::LocalHost, QHostAddress("127.0.0.6"));
    if (reloj.Ahora() - silencio < ServidorRemoto::kCesionMs) {
      EXPECT_TRUE(dueno.Cerrado()) << "at " << reloj.Ahora() - silencio << " ms of silence";
    } else {
      ASSERT_TRUE(dueno.Conectado());
      dueno.Enviar("#08s3cret$");
      if (dueno.Recibe("111")) ms = static_cast<int>(reloj.Ahora() - silencio);
    }
    Correr(5000);
  }
  EXPECT_GE(ms, ServidorRemoto::kCesionMs);
  EXPECT_LE(ms, ServidorRemoto::kCesionMs + 5000);
  EXPECT_TRUE(colgado.Cerrado());
  EXPECT_TRUE(s.RemotoServidor());
}

// The program keeps the addresses that logged in, addresses only, across
// its runs; a damaged line is left out.
// Logs in from `desde` with the right password ("s3cret") and hangs up.
void EntrarYSalir(RemotoDelPrograma& remoto, uint16_t puerto, const char* desde) {
  ClienteRemotoFalso c(puerto, QHostAddress::LocalHost, QHostAddress(desde));
  ASSERT_TRUE(c.Conectado());
  c.Enviar("#08s3cret$");
  ASSERT_TRUE(c.Recibe("111"));
  c.socket.abort();
  ASSERT_TRUE(Esperar([&] { return !remoto.RemotoServidor(); }));
}

TEST(AddressesThatLoggedIn, AreKeptAcrossRunsAndADamagedLineIsLeftOut) {
  QTemporaryDir dir;
  const std::string archivo = (dir.path() + "/data/remote_addresses").toStdString();
  RelojFalso reloj;
  {
    RemotoDelPrograma remoto{reloj};
    remoto.SetArchivoConocidas(archivo);
    const uint16_t puerto = PuertoLibre();
    ASSERT_TRUE(remoto.IniciarServidor(std::to_string(puerto), "s3cret"));
    for (const char* desde : {"127.0.0.9", "127.0.0.8"}) EntrarYSalir(remoto, puerto, desde);
    remoto.DetenerServidor();
  }
  QFile f(QString::fromStdString(archivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(), "127.0.0.8\n127.0.0.9\n");
  EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  f.close();
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
  f.write("s3cret\n");
  f.close();
  RemotoDelPrograma otra{reloj};
  otra.SetArchivoConocidas(archivo);
  EXPECT_EQ(otra.servidor().Conocidas(), (std::vector<std::string>{"127.0.0.8", "127.0.0.9"}));
}

// The file is the base's own: a link by its name is replaced, never
// followed (the file it names elsewhere keeps its text and mode, and a
// dangling one creates nothing where it points); a FIFO by its name neither
// holds the start nor is read; a file too long to be one is not read; an
// IPv4 address written inside IPv6 is the IPv4 address, which matches.
TEST(AddressesThatLoggedIn, AreTheBasesOwnRegularFileInOneForm) {
  namespace fs = std::filesystem;
  QTemporaryDir dir;
  const fs::path raiz = dir.path().toStdString();
  const fs::path archivo = raiz / "data" / "remote_addresses";
  fs::create_directories(archivo.parent_path());
  auto texto = [](const fs::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  RelojFalso reloj;
  const uint16_t puerto = PuertoLibre();

  std::ofstream(archivo) << "::ffff:127.0.0.8\n::FFFF:7f00:9\n127.0.0.8\n";
  {
    RemotoDelPrograma remoto{reloj};
    remoto.SetArchivoConocidas(archivo.string());
    EXPECT_EQ(remoto.servidor().Conocidas(), (V{"127.0.0.8", "127.0.0.9"}));
  }

  // A link to a file in another folder, then a dangling one.
  const fs::path otro = raiz / "elsewhere";
  std::ofstream(otro) << "keep\n";
  fs::permissions(otro, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  for (const fs::path& destino : {otro, raiz / "nowhere"}) {
    SCOPED_TRACE(destino.string());
    fs::remove(archivo);
    fs::create_symlink(destino, archivo);
    RemotoDelPrograma remoto{reloj};
    remoto.SetArchivoConocidas(archivo.string());
    EXPECT_TRUE(remoto.servidor().Conocidas().empty()) << "read through the link";
    ASSERT_TRUE(remoto.IniciarServidor(std::to_string(puerto), "s3cret"));
    EntrarYSalir(remoto, puerto, "127.0.0.10");
    remoto.DetenerServidor();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(archivo)));
    EXPECT_EQ(texto(archivo), "127.0.0.10\n");
  }
  EXPECT_EQ(texto(otro), "keep\n");
  EXPECT_TRUE((fs::status(otro).permissions() & fs::perms::others_read) != fs::perms::none);
  EXPECT_FALSE(fs::exists(fs::symlink_status(raiz / "nowhere")));

  // A FIFO: whatever is read from it comes from the test's guard, which
  // lets a reader that waits on it go after a while.
  fs::remove(archivo);
  ASSERT_EQ(::mkfifo(archivo.c_str(), 0600), 0);
  std::mutex m;
  std::condition_variable cv;
  bool acabado = false;
  std::atomic<bool> soltado{false};
  std::thread guarda([&] {
    std::unique_lock l(m);
    if (cv.wait_for(l, std::chrono::seconds(10), [&] { return acabado; })) return;
    soltado = true;
    const int fd = ::open(archivo.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) {
      (void)!::write(fd, "127.0.0.11\n", 11);
      ::close(fd);
    }
  });
  {
    RemotoDelPrograma remoto{reloj};
    remoto.SetArchivoConocidas(archivo.string());
    {
      std::lock_guard l(m);
      acabado = true;
    }
    cv.notify_one();
    guarda.join();
    EXPECT_FALSE(soltado) << "the start waited on the FIFO";
    EXPECT_TRUE(remoto.servidor().Conocidas().empty());
    ASSERT_TRUE(remoto.IniciarServidor(std::to_string(puerto), "s3cret"));
    EntrarYSalir(remoto, puerto, "127.0.0.12");
    remoto.DetenerServidor();
    EXPECT_EQ(texto(archivo), "127.0.0.12\n");
  }

  // Longer than any list of addresses: not read.
  std::ofstream(archivo) << "127.0.0.13\n" << std::string(8192, ' ') << "\n";
  RemotoDelPrograma remoto{reloj};
  remoto.SetArchivoConocidas(archivo.string());
  EXPECT_TRUE(remoto.servidor().Conocidas().empty());
}

}  // namespace
}  // namespace zirko
