// The DX cluster client on a fake link and a fake clock.
#include <gtest/gtest.h>

#include "spots/cluster_client.h"
#include "tests/spots/support/fakes.h"

namespace zirko {
namespace {

using prueba::AvisosGrabados;
using prueba::EnlaceFalso;
using prueba::EstacionFalsa;
using V = std::vector<std::string>;

class ClusterLink : public ::testing::Test {
 protected:
  ClusterLink() { c.SetDireccion({"node.test", 8000}); }
  void Conectado() {
    c.ConectarCluster();
    enlace.Aceptar();
    reloj.Avanzar(Cluster::kLoginMs);
    // The login lines have been sent by now; dropping them leaves each test with only the lines it
    // causes itself.
    enlace.enviados.clear();
  }

  RelojFalso reloj;
  EnlaceFalso enlace;
  EstacionFalsa estacion;
  AvisosGrabados avisos;
  // Declared last because it is built from references to the four fakes above: they are
  // constructed before it and destroyed after it.
  Cluster c{reloj, enlace, estacion, avisos};
};

TEST_F(ClusterLink, LoginAndJoinThreeSecondsAfterConnecting) {
  c.ConectarCluster();
  EXPECT_EQ(enlace.host, "node.test");
  EXPECT_EQ(enlace.puerto, 8000);
  enlace.Aceptar();
  reloj.Avanzar(Cluster::kLoginMs - 1);
  EXPECT_TRUE(enlace.enviados.empty());
  reloj.Avanzar(1);
  EXPECT_EQ(enlace.enviados, (V{"EA1ABC\r\n", "JOIN ZIRKO\r\n"}));
  // A link slower than 3 s gets no login until the next reconnection.
  enlace.enviados.clear();
  c.ConectarCluster();
  // The login moment passes while the link is still unaccepted, so the later acceptance finds no
  // login pending, however long the clock then runs.
  reloj.Avanzar(Cluster::kLoginMs + 1);
  enlace.Aceptar();
  reloj.Avanzar(10 * Cluster::kLoginMs);
  EXPECT_TRUE(enlace.enviados.empty());
}

// The comparison ignores case and the part after the slash: "ea1abc/m" matches the station's
// EA1ABC, so no attempt is made, while G4ABC lets the connection go ahead.
TEST_F(ClusterLink, ARemoteUserWithTheSameCallsignKeepsTheCluster) {
  estacion.enlace.servidor = true;
  estacion.enlace.usuario = "ea1abc/m";
  c.ConectarCluster();
  EXPECT_EQ(enlace.intentos, 0);
  estacion.enlace.usuario = "G4ABC";
  c.ConectarCluster();
  EXPECT_EQ(enlace.intentos, 1);
}

TEST_F(ClusterLink, ASpotIsWrittenAsItIsAndNeverAsTwoLines) {
  EXPECT_FALSE(c.EnviarSpotCluster("DL1XYZ", "7038.0", "hi"));  // link down: dropped
  Conectado();
  EXPECT_TRUE(c.EnviarSpotCluster("dl1xyz/p", "7038.0", "Zk8 +3 dB"));
  c.EnviarSpotCluster("DL1XYZ", "14065.5", "");
  // Each CR or LF inside the text becomes one blank, so "\r\n" leaves two and the lone "\n" one.
  // Otherwise the node would read the rest as separate commands.
  c.EnviarSpotCluster("DL1XYZ", "7038", "hi\r\nDX FAKE 1 x\nBYE");
  c.EnviarLinea("CHAT ZIRKO 7038.0#ALL#a\rb\r\n");
  EXPECT_EQ(enlace.enviados, (V{"DX dl1xyz/p 7038.0 Zirko Zk8 +3 dB\r\n", "DX DL1XYZ 14065.5 Zirko \r\n",
                                "DX DL1XYZ 7038 Zirko hi  DX FAKE 1 x BYE\r\n", "CHAT ZIRKO 7038.0#ALL#a b\r\n"}));
}

TEST_F(ClusterLink, LinesAreCutAtTheirEndAndAPartialOneWaits) {
  Conectado();
  enlace.Recibir("DX de A: 7038.0 B\r\nCHAT ZIRKO 7038.0#A");
  EXPECT_EQ(avisos.lineas, V{"DX de A: 7038.0 B\r\n"});
  // The CR and its LF arrive in different reads, and the line must still come out once, joined to
  // the part kept from the first read.
  enlace.Recibir("LL#hi\r");
  enlace.Recibir("\nbare lf\n");
  EXPECT_EQ(avisos.lineas, (V{"DX de A: 7038.0 B\r\n", "CHAT ZIRKO 7038.0#ALL#hi\r\n", "bare lf\r\n"}));
  // 10 MB without a line end: thrown away, and the line after it is read.
  avisos.lineas.clear();
  const std::string trozo(65536, 'x');
  // 160 pieces of 65536 bytes make 10485760 bytes. "tail" closes that same oversized line, so it
  // is discarded with it and "next" is the first line delivered.
  for (int i = 0; i < 160; ++i) enlace.Recibir(trozo);
  enlace.Recibir("tail\r\nnext\r\n");
  EXPECT_EQ(avisos.lineas, V{"next\r\n"});
}

TEST_F(ClusterLink, SixtySecondsOfSilenceReconnect) {
  Conectado();
  reloj.Avanzar(10 * Cluster::kVigilanciaMs);
  EXPECT_EQ(enlace.intentos, 1);  // the watchdog waits for the first data
  enlace.Recibir("welcome\r\n");
  reloj.Avanzar(Cluster::kVigilanciaMs - 1);
  EXPECT_EQ(enlace.intentos, 1);
  reloj.Avanzar(1);
  EXPECT_EQ(enlace.intentos, 2);
  enlace.Aceptar();
  // No data has come over the new link, yet the watchdog runs this time: the first data of the
  // earlier connection armed it and reconnecting keeps it going.
  reloj.Avanzar(Cluster::kVigilanciaMs);  // still silent: again
  EXPECT_EQ(enlace.intentos, 3);
  enlace.Aceptar();
  enlace.Recibir("hello\r\n");
  reloj.Avanzar(Cluster::kVigilanciaMs - 1);
  EXPECT_EQ(enlace.intentos, 3);
}

TEST_F(ClusterLink, FailedAttemptsWaitLongerUpToFiveMinutes) {
  c.ConectarCluster();
  enlace.Fallar();  // refused before any data: the retry is armed all the same
  std::vector<int64_t> instantes;
  int vistos = 1;
  // The waits are 60, 120 and 240 s, then 300 s each. The sixth retry falls at 1320 s and a
  // seventh would fall at 1620 s, so 1600 steps of one second see exactly six.
  for (int s = 0; s < 1600; ++s) {
    reloj.Avanzar(1000);
    if (enlace.intentos != vistos) {
      vistos = enlace.intentos;
      instantes.push_back(reloj.Ahora());
      enlace.Fallar();
    }
  }
  EXPECT_EQ(instantes, (std::vector<int64_t>{60000, 180000, 420000, 720000, 1020000, 1320000}));
}

TEST_F(ClusterLink, WithoutAnAddressNothingIsTried) {
  c.SetDireccion({});
  c.ConectarCluster();
  // An hour is far beyond the longest retry wait, so this also shows that no retry was armed.
  reloj.Avanzar(3600 * 1000);
  EXPECT_EQ(enlace.intentos, 0);
}

}  // namespace
}  // namespace zirko
