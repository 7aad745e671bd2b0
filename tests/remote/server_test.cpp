// The base-station server on a fake socket and a fake clock: the login and
// its limits, the snapshot, the client's frames and their checks, and the
// end of a client (dropped, silent, garbage) that never leaves it keyed.
#include <gtest/gtest.h>

#include <optional>

#include "remote/server.h"
#include "tests/remote/support/fakes.h"
#include "tests/rig/support/fake_port.h"

namespace zirko {
namespace {

using V = std::vector<std::string>;

class RemoteServerLink : public ::testing::Test {
 protected:
  RemoteServerLink() {
    s.SetPassword("s3cret");
    s.SetPuerto("7800");
  }
  // Listening, a client connected and logged in; what was sent is taken.
  void Entrar() {
    ASSERT_TRUE(s.ConectarServidor());
    canal.Conectar();
    canal.Llega("#08s3cret$");
    ASSERT_TRUE(s.RemotoServidor());
    canal.Tomar();
    base.acciones.clear();
  }
  RelojFalso reloj;
  prueba::CanalFalso canal;
  prueba::BaseFalsa base;
  prueba::PuertoGrabado puerto;
  ConmutadorRemoto conmutador{{&puerto, [this] { return base.tx; }, nullptr}};
  ServidorRemoto s{reloj, canal, base.estado, base, &conmutador};
};

TEST_F(RemoteServerLink, AnAcceptedLoginSendsTheSnapshotDialCallsignAndTakesOverTheBeacon) {
  base.beacon = true;
  base.tuner_visible = true;
  base.tuner = true;
  base.squelch = true;
  ASSERT_TRUE(s.ConectarServidor());
  EXPECT_EQ(canal.puerto, 7800);
  canal.Conectar();
  canal.Llega("#0102");  // before the login: ignored, even once complete
  canal.Llega("1$#08s3cret$");
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_EQ(canal.Tomar(),
            "#07020$#07031$#151$#07091$#07101$#101255$#1020$#103100$#0911$#0921$#0941$"
            "#122IL18qi$#12400000001000000000$#1260$#162$#0814070.0$#17EA8XYZ$#111$");
  EXPECT_EQ(base.acciones, (V{"serving", "beacon off"}));
  EXPECT_EQ(base.colores.back(), kColorEnlaceVerde);
  // The client left with its beacon wish on: the base's beacon comes back.
  canal.Cae();
  EXPECT_FALSE(s.RemotoServidor());
  EXPECT_TRUE(base.beacon);
  EXPECT_EQ(base.caption, "Zirko v1.4.7");
}

TEST_F(RemoteServerLink, AWrongPasswordClosesASecondAfterItsAnswerAndAnAddressThatKeepsFailingWaits) {
  ASSERT_TRUE(s.ConectarServidor());
  for (int i = 0; i < 3; ++i) {
    canal.Conectar("198.51.100.9");
    canal.Llega("#08guess$#08again$");  // one try per connection
    EXPECT_EQ(canal.Tomar(), "#110$");
    reloj.Avanzar(999);
    EXPECT_TRUE(canal.Conectado());
    reloj.Avanzar(1);
    EXPECT_FALSE(canal.Conectado());
    reloj.Avanzar(ServidorRemoto::kIntervaloFallosMs - 1000);  // the next wrong answer is allowed
  }
  EXPECT_EQ(s.FallosDe("198.51.100.9"), 3);

  // The same address now waits after each of its answers for the next,
  // whichever connection it comes on: 1 s and 2 s (the budget's 3 s hides
  // them), then 4 s and 8 s.
  int64_t ultima = reloj.Ahora() - ServidorRemoto::kIntervaloFallosMs;
  for (int espera : {3000, 3000, 4000, 8000, 8000}) {
    canal.Conectar("198.51.100.9");
    canal.Llega("#08guess$");
    while (canal.Tomar().empty()) reloj.Avanzar(1);
    EXPECT_EQ(reloj.Ahora() - ultima, espera);
    ultima = reloj.Ahora();
  }
  // Another address is answered when the budget allows, and the right
  // password still works.
  canal.Conectar("203.0.113.1");
  canal.Llega("#08s3cret$");
  reloj.Avanzar(ServidorRemoto::kIntervaloFallosMs);
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_EQ(s.FallosDe("198.51.100.9"), 8);
}

// "#110$" answers in a text.
int Respuestas(const std::string& t) {
  int n = 0;
  for (size_t p = t.find("#110$"); p != std::string::npos; p = t.find("#110$", p + 1)) ++n;
  return n;
}

std::string Direccion(int i) { return "10." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ".1"; }

// Rotating addresses buys nothing: all addresses share one budget of wrong
// logins, and no number of new addresses makes it forget. An address that
// logged in before waits in a lane of its own and is checked first.
TEST_F(RemoteServerLink, WrongLoginsSpreadOverManyAddressesStillWaitAndAKnownAddressGetsIn) {
  s.SetConocidas({"192.0.2.200"});
  ASSERT_TRUE(s.ConectarServidor());
  // 1,100 guesses from 1,100 addresses, ten a second, each holding its
  // connection.
  int contestadas = 0;
  for (int i = 0; i < 1100; ++i) {
    canal.Conectar(Direccion(i));
    canal.Llega("#08guess" + std::to_string(i) + "$");
    reloj.Avanzar(100);
    contestadas += Respuestas(canal.Tomar());
  }
  // 110 s: one answer every 3 s, not 1,100 answers.
  EXPECT_LE(contestadas, 110 / 3 + 1);
  EXPECT_GE(contestadas, 110 / 3 - 1);
  EXPECT_LE(s.Esperando(), ServidorRemoto::kPlazasDesconocidas + 1);

  // Every shared place holds a password: an address never seen is turned
  // away, the owner's is not, and is checked at the next answer.
  const int nuevo = canal.Conectar("192.0.2.99");
  EXPECT_FALSE(canal.Conectado(nuevo));
  const int dueno = canal.Conectar("192.0.2.200");
  canal.Llega(dueno, "#08s3cret$");
  reloj.Avanzar(ServidorRemoto::kIntervaloFallosMs);
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_EQ(s.Esperando(), 0u) << "the others waiting are dropped";
}

// Attackers that send a wrong password and connect again as soon as they
// are dropped: from fresh addresses, all from one, from a remembered
// address, or from the owner's own. The owner presses Connect every 5 s (his
// client closes its connection and opens a new one, which may reach the
// base before the close does) or waits on one connection. The budget stays
// at 20 answers a minute; a remembered address that guesses loses its lane;
// the owner at an address never seen gets in within one answer (3 s) per
// address ahead of him, at a remembered one within a few seconds, and at
// an address shared with the attackers once the connections of it that
// came before his had their answers, one every 8 s. His address is
// remembered from then on.
TEST_F(RemoteServerLink, TheOwnerGetsInWithinHisBoundWhateverTheAttackers) {
  enum class Desde { Frescas, Una, Recordada, DelDueno };
  const std::string kDueno = "192.0.2.50", kUna = "198.51.100.66";
  struct Caso {
    const char* nombre;
    int atacantes;
    Desde desde;
    bool dueno_recordado;
    int limite_ms;
  } casos[] = {
      {"16 fresh addresses", 16, Desde::Frescas, false, 17 * ServidorRemoto::kIntervaloFallosMs},
      {"39 fresh addresses", 39, Desde::Frescas, false, 120000},
      {"39 fresh addresses, remembered owner", 39, Desde::Frescas, true, 30000},
      {"16 from one address", 16, Desde::Una, false, 3 * ServidorRemoto::kIntervaloFallosMs},
      {"4 from a remembered address", 4, Desde::Recordada, false, 3 * ServidorRemoto::kIntervaloFallosMs},
      {"4 from a remembered address, remembered owner", 4, Desde::Recordada, true, 30000},
      {"3 from the owner's remembered address", 3, Desde::DelDueno, true, 120000},
  };
  int fresca = 0;
  for (const Caso& k : casos) {
    for (const bool pulsa : {true, false}) {
      for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE(std::string(k.nombre) + (pulsa ? ", pressing Connect" : ", waiting") + ", try " +
                     std::to_string(vez));
        ServidorRemoto servidor{reloj, canal, base.estado, base, nullptr};
        servidor.SetPassword("s3cret");
        std::vector<std::string> recordadas;
        if (k.dueno_recordado) recordadas.push_back(kDueno);
        if (k.desde == Desde::Recordada) recordadas.push_back(kUna);
        servidor.SetConocidas(recordadas);
        std::vector<std::string> guardadas = recordadas;
        servidor.AlCambiarConocidas = [&](const std::vector<std::string>& d) { guardadas = d; };
        ASSERT_TRUE(servidor.ConectarServidor());
        std::map<int, std::string> atacantes;  // connection, its address
        auto atacar = [&] {
          // Whoever was dropped comes back at once, from a fresh address
          // unless they share one, with another wrong password.
          std::erase_if(atacantes, [&](const auto& a) { return !canal.Conectado(a.first); });
          while (atacantes.size() < static_cast<size_t>(k.atacantes)) {
            const std::string d = k.desde == Desde::Frescas ? Direccion(++fresca)
                                  : k.desde == Desde::DelDueno ? kDueno
                                                               : kUna;
            const int id = canal.Conectar(d);
            atacantes[id] = d;
            canal.Llega(id, "#08guess" + std::to_string(fresca) + "$");
            if (!canal.Conectado(id)) break;  // turned away: the next step tries again
          }
        };
        int contestadas = 0;
        auto contar = [&] {
          for (const auto& [id, d] : atacantes) contestadas += Respuestas(canal.Tomar(id));
        };
        // The attack runs a minute first.
        for (int t = 0; t < 60000; t += 100) {
          atacar();
          contar();
          reloj.Avanzar(100);
        }
        EXPECT_LE(contestadas, ServidorRemoto::kFallosPorMinuto);
        if (k.desde == Desde::Recordada || k.desde == Desde::DelDueno) {
          const std::string& guessing = k.desde == Desde::DelDueno ? kDueno : kUna;
          EXPECT_EQ(std::find(guardadas.begin(), guardadas.end(), guessing), guardadas.end())
              << "a remembered address that guesses loses its lane";
        }
        contestadas = 0;
        int dueno = -1;
        int ms = 0;
        for (; ms <= k.limite_ms && !servidor.RemotoServidor(); ms += 100) {
          if (ms == 0 || (pulsa && ms % 5000 == 0)) {
            // The new connection comes before the base hears the old one close.
            const int antes = dueno;
            if (antes >= 0) canal.Colgar(antes);
            dueno = canal.Conectar(kDueno);
            ASSERT_TRUE(canal.Conectado(dueno)) << "turned away at " << ms << " ms";
            canal.Llega(dueno, "#08s3cret$");
            if (antes >= 0) canal.Cae(antes);
          }
          atacar();
          contar();
          reloj.Avanzar(100);
        }
        ASSERT_TRUE(servidor.RemotoServidor()) << "after " << ms << " ms";
        EXPECT_LE(contestadas, (ms / 60000 + 1) * ServidorRemoto::kFallosPorMinuto);
        EXPECT_EQ(guardadas.front(), kDueno);
        servidor.Cerrar();
        canal.colgadas.clear();
      }
    }
  }
}

TEST_F(RemoteServerLink, AConnectionThatNeverLogsInKeepsNobodyOutAndTheFirstToLogInHoldsTheStation) {
  ASSERT_TRUE(s.ConectarServidor());
  const int mudo = canal.Conectar("198.51.100.1");
  const int equivocado = canal.Conectar("198.51.100.2");
  canal.Llega(equivocado, "#08guess$");
  EXPECT_EQ(canal.Tomar(equivocado), "#110$");
  const int bueno = canal.Conectar("192.0.2.8");
  canal.Llega(bueno, "#08s3cret$");
  EXPECT_FALSE(s.RemotoServidor()) << "checked only once a wrong answer would be allowed";
  reloj.Avanzar(ServidorRemoto::kIntervaloFallosMs);
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_NE(canal.Tomar(bueno).find("#111$"), std::string::npos);
  EXPECT_FALSE(canal.Conectado(mudo));
  EXPECT_FALSE(canal.Conectado(equivocado));
  // While it holds the station, newcomers are turned away at once.
  const int tarde = canal.Conectar("192.0.2.9");
  EXPECT_FALSE(canal.Conectado(tarde));
  canal.Llega(tarde, "#08s3cret$");
  EXPECT_EQ(canal.Tomar(tarde), "");

  // A flood of silent connections pushes out the oldest silent one, never
  // a newcomer: within one address's places, and within the places all
  // addresses share; a password keeps its place.
  canal.Cae(bueno);
  std::vector<int> mudos;
  for (size_t i = 0; i <= ServidorRemoto::kPlazasPorDireccion; ++i) mudos.push_back(canal.Conectar("198.51.100.1"));
  EXPECT_FALSE(canal.Conectado(mudos.front()));
  EXPECT_TRUE(canal.Conectado(mudos.back()));
  EXPECT_EQ(s.Esperando(), ServidorRemoto::kPlazasPorDireccion);
  reloj.Avanzar(ServidorRemoto::kIntervaloFallosMs);
  const int espera = canal.Conectar("192.0.2.77");
  canal.Llega(espera, "#08guess$");
  EXPECT_EQ(canal.Tomar(espera), "#110$");
  const int paciente = canal.Conectar("192.0.2.78");
  canal.Llega(paciente, "#08guess$");  // waits for the next answer
  for (int i = 0; i < 200; ++i) canal.Conectar("203.0.113." + std::to_string(i));
  EXPECT_TRUE(canal.Conectado(paciente));
  EXPECT_EQ(s.Esperando(), ServidorRemoto::kPlazasDesconocidas + 1) << "the shared places and the answered one";
}

// On a loaded computer the event loop accepts newcomers before it reads
// what the connections accepted just before them sent: a connection whose
// password waits unread is no silent one, and keeps its place however many
// come after it; read, it logs in.
TEST_F(RemoteServerLink, AConnectionWhosePasswordWaitsUnreadKeepsItsPlaceAmongSilentNewcomers) {
  ASSERT_TRUE(s.ConectarServidor());
  for (size_t i = 0; i + 1 < ServidorRemoto::kPlazasDesconocidas; ++i) canal.Conectar("203.0.113." + std::to_string(i));
  const int dueno = canal.Conectar("192.0.2.50");
  canal.EnCamino(dueno, "#08s3cret$");
  for (int i = 0; i < 200; ++i) canal.Conectar("198.51.100." + std::to_string(i));
  ASSERT_TRUE(canal.Conectado(dueno)) << "dropped as silent";
  EXPECT_EQ(s.Esperando(), ServidorRemoto::kPlazasDesconocidas);
  canal.Leer(dueno);
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_NE(canal.Tomar(dueno).find("#111$"), std::string::npos);
}

TEST_F(RemoteServerLink, TheRightPasswordWhileTransmittingIsBusyAndTheCaseCounts) {
  ASSERT_TRUE(s.ConectarServidor());
  base.tx = true;
  canal.Conectar();
  canal.Llega("#08s3cret$");
  EXPECT_EQ(canal.Tomar(), "#112$");
  EXPECT_FALSE(s.RemotoServidor());
  reloj.Avanzar(1000);
  EXPECT_FALSE(canal.Conectado());
  base.tx = false;
  canal.Conectar();
  canal.Llega("#08S3CRET$");
  EXPECT_EQ(canal.Tomar(), "#110$");
}

TEST_F(RemoteServerLink, NoListeningWithAnEmptyPasswordABadPortOrAPortInUse) {
  s.SetPassword("");
  EXPECT_FALSE(s.ConectarServidor());
  EXPECT_FALSE(canal.escuchando);
  EXPECT_EQ(base.colores.back(), kColorEnlaceRojo);
  s.SetPassword("x");
  for (const char* p : {"", "7800a", "0", "65536", "-1"}) {
    s.SetPuerto(p);
    EXPECT_FALSE(s.ConectarServidor()) << p;
  }
  s.SetPuerto("7801");
  canal.fallar = true;
  EXPECT_FALSE(s.ConectarServidor());
  canal.fallar = false;
  EXPECT_TRUE(s.ConectarServidor());
  EXPECT_EQ(base.colores.back(), kColorEnlaceAmarillo);
}

TEST_F(RemoteServerLink, AConnectionThatDoesNotLogInIsClosedAfterTenSeconds) {
  ASSERT_TRUE(s.ConectarServidor());
  canal.Conectar();
  canal.Llega("#031$#04$#07100$");
  reloj.Avanzar(9999);
  EXPECT_TRUE(canal.Conectado());
  reloj.Avanzar(1);
  EXPECT_FALSE(canal.Conectado());
  EXPECT_TRUE(base.acciones.empty());
  EXPECT_EQ(canal.Tomar(), "");
}

TEST_F(RemoteServerLink, PTTFramesFollowTheTransmitStateAndTheOpenBands) {
  Entrar();
  struct {
    bool tx;
    std::string dial, trama;
    V acciones;
    std::string respuesta;
  } casos[] = {
      {false, "14070.0", "#031$", {"TX on"}, ""},
      {true, "14070.0", "#032$", {"TX off"}, ""},
      {true, "14070.0", "#031$", {"PTT off"}, "#133$"},
      {false, "14070.0", "#032$", {"PTT off"}, "#133$"},
      // 40 m is closed with the default flags: refused whatever the client claims.
      {false, "7038.6", "#031$", {}, "#134$"},
      {false, "7038.6", "#01021$", {}, "#134$"},
      {false, "7038.6", "#04$", {}, "#134$"},
      {false, "14070.0", "#01021$", {"tune on"}, ""},
      {false, "14070.0", "#04$", {"Tune"}, ""},
      {true, "14070.0", "#06$", {"PTT off"}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.trama + " on " + c.dial);
    base.tx = c.tx;
    base.tune = false;
    base.dial = c.dial;
    base.acciones.clear();
    canal.Llega(c.trama);
    EXPECT_EQ(base.acciones, c.acciones);
    EXPECT_EQ(canal.Tomar(), c.respuesta);
  }
  // Without CAT (bands not shown) every band is open.
  base.cat = false;
  base.tx = false;
  base.dial = "7038.6";
  base.acciones.clear();
  canal.Llega("#031$");
  EXPECT_EQ(base.acciones, V{"TX on"});
}

TEST_F(RemoteServerLink, OutOfRangeValuesAreRefusedNotWrapped) {
  Entrar();
  base.minimo = 0, base.maximo = 200;
  canal.Llega("#07256$#07201$#07-1$#0712x$#07$#01991$#01022$#0102$#010210$#05abc$#05-1$#052147484$#0510000000$");
  EXPECT_TRUE(base.acciones.empty());
  canal.Llega("#07150$#010311$#01031$");
  EXPECT_EQ(base.acciones, (V{"power 150", "tuner on"}));
}

// The meters' texts are in the base's language: Cyrillic and letters such as
// ż have no byte on the wire and arrive spelt in Latin, not as '?'.
TEST_F(RemoteServerLink, MeterTextsInAnyLanguageArriveReadable) {
  Entrar();
  s.EnviarTextoIndicadorAlCliente(6, "Громкость: -12 dB");
  s.EnviarTextoIndicadorAlCliente(4, "Użycie CPU: 7 %");
  EXPECT_EQ(canal.Tomar(), "#056Gromkost: -12 dB$#054Uzycie CPU: 7 %$");
}

TEST_F(RemoteServerLink, AFrequencyFrameMovesTheRigWithCATAndOtherwiseTheDialGoesBack) {
  Entrar();
  canal.Llega("#0514070.0$");
  EXPECT_TRUE(base.acciones.empty());
  canal.Llega("#057038.6$");
  EXPECT_EQ(base.acciones, V{"rig 7038600"});
  EXPECT_EQ(base.dial, "7038.6");
  base.cat = false;
  canal.Llega("#0510136.0$");
  EXPECT_EQ(base.dial, "7038.6");
  reloj.Avanzar(599);
  EXPECT_EQ(canal.Tomar(), "");
  reloj.Avanzar(1);
  EXPECT_EQ(canal.Tomar(), "#087038.6$");
}

// The base unkeys when the client that keyed it stops sending its presence
// frame ("#02$", every second): within two watchdog periods of its last one.
// A client-started tune tone has a cap; a frequency off the open bands is
// refused while keyed. A client that keeps sending stays keyed.
TEST_F(RemoteServerLink, TheBaseUnkeysWhen) {
  constexpr int kSiempre = 1 << 30;
  struct {
    const char* caso;
    std::string clave;    // the frame that keys the base
    int presente_hasta;   // presence frames every second before this
    std::string despues;  // a frame 500 ms after keying
    int fin;              // how long the case runs
    const char* suelta;   // the release expected, or nothing
    int desde, hasta;     // when it may come (ms after keying)
    V rig;                // the frequencies the rig was sent
  } casos[] = {
      {"silent while keyed", "#031$", 3500, "", 10000, "PTT off", 3000, 7000, {}},
      {"silent from the start", "#031$", 0, "", 10000, "PTT off", 0, 4000, {}},
      {"Tune held by a frozen client", "#01021$", 2500, "", 10000, "tune off", 2000, 6000, {}},
      {"Tune held past the cap", "#01021$", kSiempre, "", 40000, "tune off", ServidorRemoto::kTuneMaximoMs - 100,
       ServidorRemoto::kTuneMaximoMs, {}},
      {"a closed-band frequency while keyed", "#031$", kSiempre, "#057070.0$", 5000, nullptr, 0, 0, {}},
      {"(never: present and on an open band)", "#031$", kSiempre, "#0514074.0$", 60000, nullptr, 0, 0,
       {"rig 14074000"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    base.tx = base.tune = false;
    base.dial = "14070.0";
    Entrar();
    canal.Llega(c.clave);
    ASSERT_TRUE(base.tx || base.tune);
    std::optional<int> soltado;
    V rig;
    for (int t = 0; t < c.fin; t += 100) {
      if (t % 1000 == 0 && t < c.presente_hasta) canal.Llega("#02$");
      if (t == 500 && !c.despues.empty()) canal.Llega(c.despues);
      reloj.Avanzar(100);
      for (const std::string& a : base.acciones) {
        if (a.rfind("rig ", 0) == 0) rig.push_back(a);
        if (c.suelta && a == c.suelta && !soltado) soltado = t + 100;
      }
      base.acciones.clear();
    }
    EXPECT_EQ(rig, c.rig);
    if (c.suelta) {
      ASSERT_TRUE(soltado.has_value());
      EXPECT_GT(*soltado, c.desde);
      EXPECT_LE(*soltado, c.hasta);
      EXPECT_FALSE(base.tx || base.tune);
      EXPECT_NE(canal.Tomar().find("#135$"), std::string::npos) << "the client is told";
    } else {
      EXPECT_FALSE(soltado.has_value());
      EXPECT_TRUE(base.tx);
      if (c.rig.empty()) {
        EXPECT_EQ(canal.Tomar(), "#0814070.0$") << "the base's dial goes back";
      }
    }
    canal.Cae();
  }
}

// A client that hangs (nothing more from it, presence frames included)
// gives the station up 10 s after its last bytes to a connection with the
// right password; until then newcomers are turned away, a wrong password
// takes nothing, and a client heard again keeps its station. One keyed when
// it hung was released by the watchdog long before.
TEST_F(RemoteServerLink, AClientSilentForTenSecondsGivesTheStationUpToTheRightPassword) {
  Entrar();
  const int viejo = canal.ultima;
  canal.Llega(viejo, "#031$");
  ASSERT_TRUE(base.tx);
  reloj.Avanzar(9000);
  EXPECT_FALSE(base.tx) << "the watchdog released it";
  canal.Llega(viejo, "#02$");  // heard at 9 s
  reloj.Avanzar(9999);
  EXPECT_FALSE(canal.Conectado(canal.Conectar("192.0.2.50"))) << "heard 9.999 s ago: the station is taken";
  reloj.Avanzar(1);

  const int malo = canal.Conectar("198.51.100.3");
  ASSERT_TRUE(canal.Conectado(malo));
  canal.Llega(malo, "#08guess$");
  EXPECT_EQ(canal.Tomar(malo), "#110$");
  EXPECT_TRUE(canal.Conectado(viejo));
  EXPECT_TRUE(s.RemotoServidor());
  const int espera = canal.Conectar("192.0.2.51");
  canal.Llega(viejo, "#02$");
  EXPECT_FALSE(canal.Conectado(espera)) << "its client spoke: the station is taken again";

  // Busy with the base's own transmission: the right password is told so.
  reloj.Avanzar(ServidorRemoto::kCesionMs);
  base.tx = true;
  const int ocupado = canal.Conectar("192.0.2.50");
  canal.Llega(ocupado, "#08s3cret$");
  EXPECT_EQ(canal.Tomar(ocupado), "#112$");
  EXPECT_TRUE(canal.Conectado(viejo));
  base.tx = false;

  base.acciones.clear();
  canal.Tomar(viejo);
  const int dueno = canal.Conectar("192.0.2.50");
  canal.Llega(dueno, "#08s3cret$");
  EXPECT_FALSE(canal.Conectado(viejo));
  EXPECT_NE(canal.Tomar(dueno).find("#111$"), std::string::npos);
  EXPECT_EQ(canal.Tomar(viejo), "");
  EXPECT_TRUE(s.RemotoServidor());
  EXPECT_EQ(base.acciones, (V{"destination", "not serving", "serving"}));
  EXPECT_EQ(s.Conocidas(), (std::vector<std::string>{"192.0.2.50", "192.0.2.7"}));
}

TEST_F(RemoteServerLink, TheUserFrameSetsTheCaptionAndHandsTheClusterOver) {
  Entrar();
  base.cluster = false;
  canal.Llega("#09G4ABC/P$");
  EXPECT_EQ(base.caption, "Zirko v1.4.7   (Connected with G4ABC)");
  EXPECT_EQ(base.acciones, V{"cluster on"});
  canal.Llega("#09EA8/EA8XYZ$");
  EXPECT_EQ(base.caption, "Zirko v1.4.7   (Connected with EA8/EA8XYZ)");
  EXPECT_EQ(base.acciones.back(), "cluster off");
}

TEST_F(RemoteServerLink, AClientThatDropsOrSendsGarbageWhileKeyedUnkeysTheBaseAtOnce) {
  Entrar();
  canal.Llega("#031$");
  ASSERT_TRUE(base.tx);
  canal.Llega("GET / HTTP/1.1\r\n");
  EXPECT_FALSE(base.tx);
  EXPECT_EQ(base.acciones.back(), "PTT off");

  canal.Llega("#01021$");
  ASSERT_TRUE(base.tune);
  canal.Cae();
  EXPECT_FALSE(base.tune);
  EXPECT_FALSE(s.RemotoServidor());
  EXPECT_EQ(base.colores.back(), kColorEnlaceAmarillo);

  // A silent socket that the system reports gone: the watchdog's tick.
  base.acciones.clear();
  canal.Conectar();
  canal.Llega("#08s3cret$");
  canal.Llega("#031$");
  canal.abiertas.clear();  // no close event reached the server
  reloj.Avanzar(2000);
  EXPECT_FALSE(base.tx);
  EXPECT_FALSE(s.RemotoServidor());
  EXPECT_EQ(base.acciones, (V{"serving", "TX on", "PTT off", "destination", "not serving"}));
}

TEST_F(RemoteServerLink, TheRemoteSwitchIsOnlyDrivenWhenOfferedAndNeverTakesTheTransmissionsPort) {
  Entrar();
  conmutador.SetPuerto("/dev/ttyUSB1");
  conmutador.SetLineas(LineasDelConmutador::RTSDTR);
  canal.Llega("#101$");
  EXPECT_TRUE(puerto.aperturas.empty());
  conmutador.SetHabilitado(true);
  base.tx = true;
  canal.Llega("#101$");
  EXPECT_TRUE(puerto.aperturas.empty());
  base.tx = false;
  canal.Llega("#101$");
  ASSERT_EQ(puerto.aperturas.size(), 1u);
  EXPECT_TRUE(puerto.aperturas[0].second.rts && puerto.aperturas[0].second.dtr);
  canal.Llega("#100$");
  EXPECT_FALSE(puerto.Abierto());
  EXPECT_FALSE(puerto.lineas.rts || puerto.lineas.dtr);
  // The test button toggles: on, then off.
  conmutador.SetLineas(LineasDelConmutador::RTS);
  conmutador.Probar();
  EXPECT_TRUE(puerto.Abierto() && puerto.lineas.rts && !puerto.lineas.dtr);
  conmutador.Probar();
  EXPECT_FALSE(puerto.Abierto());
}

}  // namespace
}  // namespace zirko
