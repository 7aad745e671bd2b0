// The spot server client on a fake link and a fake clock.
#include <gtest/gtest.h>

#include "spots/server_client.h"
#include "tests/spots/support/fakes.h"

namespace zirko {
namespace {

using prueba::AvisosGrabados;
using prueba::EnlaceFalso;
using prueba::EstacionFalsa;
using V = std::vector<std::string>;

class SpotServer : public ::testing::Test {
 protected:
  SpotServer() { s.SetDireccion({"spots.test", 8001}); }
  // Connected, with the login taken off the record.
  void Conectar() {
    s.SendStationData();
    enlace.Aceptar();
    enlace.enviados.clear();
  }

  RelojFalso reloj;
  EnlaceFalso enlace;
  EstacionFalsa estacion;
  AvisosGrabados avisos;
  ServidorIndicativos s{reloj, enlace, estacion, avisos};
};

TEST_F(SpotServer, TheLoginComesFirstOnEachConnectionAndTheRequestIsLost) {
  s.AskAboutDecoded("DL1XYZ");
  EXPECT_EQ(enlace.intentos, 1);
  EXPECT_EQ(enlace.host, "spots.test");
  EXPECT_EQ(enlace.puerto, 8001);
  EXPECT_TRUE(enlace.enviados.empty());
  estacion.datos.nombre = "Luis M";  // the login carries the data as they are at the connection
  enlace.Aceptar();
  EXPECT_EQ(enlace.enviados, V{"001##EA1ABC##Luis M##Madrid##IN80dk##100##HF dipole##"});
  // Connected: requests go straight out.
  s.AskAboutDecoded("DL1XYZ");
  EXPECT_EQ(enlace.enviados.back(), "004##DL1XYZ");
  // The link drops: the next request connects again, login first.
  enlace.Fallar();
  enlace.enviados.clear();
  reloj.Avanzar(ServidorIndicativos::kRefrescoMs);  // the keep-alive is that request
  EXPECT_EQ(enlace.intentos, 2);
  enlace.Aceptar();
  EXPECT_EQ(enlace.enviados, V{"001##EA1ABC##Luis M##Madrid##IN80dk##100##HF dipole##"});
}

TEST_F(SpotServer, AnEmptyCallsignSendsNoLoginNorChatButTheRest) {
  estacion.datos.indicativo = "";
  s.SendStationData();
  enlace.Aceptar();
  s.sTextoSpotPublico = "ZIRKO de : 7038.0#ALL#hi";
  s.SendChat();
  s.AskAboutCallsign("EA8/G4ABC/P");
  s.AskAboutDecoded("EA8/G4ABC/P");
  s.SendQso("EA8/G4ABC/P", "Joe", "Leeds", "IO93fs");
  s.AnnounceTransmitting();
  s.RefreshLink();
  EXPECT_EQ(enlace.enviados, (V{"002##G4ABC", "004##G4ABC", "006##G4ABC##Joe##Leeds##IO93fs##", "007#", "011#"}));
  EXPECT_TRUE(avisos.lineas.empty());
}

TEST_F(SpotServer, TheChatShowsHereBeforeItGoesOut) {
  Conectar();
  s.sTextoSpotPublico = "ZIRKO de EA1ABC: 7038.0#ALL#hola\r\nDX X 1 y";
  s.SendChat();
  EXPECT_EQ(avisos.lineas, V{"ZIRKO de EA1ABC: 7038.0#ALL#hola  DX X 1 y\r\n"});
  EXPECT_EQ(enlace.enviados, V{"016##ZIRKO de EA1ABC: 7038.0#ALL#hola  DX X 1 y"});
}

TEST_F(SpotServer, OneTwelveForTwoThrees) {
  Conectar();
  enlace.Recibir("3");
  enlace.Recibir("3");
  EXPECT_EQ(enlace.enviados, V{"012#"});
}

TEST_F(SpotServer, VersionBoxOnlyForANewerOne) {
  Conectar();
  s.SetPaginaDescarga("https://download.test/zirko");
  enlace.Recibir("1##1.4.7");
  enlace.Recibir("1##1.4.6");
  EXPECT_TRUE(avisos.preguntas.empty());
  avisos.respuestas = {false, true};
  enlace.Recibir("1##1.4.8");
  EXPECT_EQ(avisos.preguntas, V{"New Zirko version: v1.4.8"});
  EXPECT_TRUE(avisos.paginas.empty());  // Cancel does nothing
  enlace.Recibir("1##1.4.8");
  EXPECT_EQ(avisos.paginas, V{"https://download.test/zirko"});
}

TEST_F(SpotServer, TwoChatsInOneReadShowEachWhole) {
  Conectar();
  enlace.Recibir("5##ZIRKO de DL1XYZ: 7038.0#ALL#hi5##ZIRKO de G4ABC: 7038.0#EA1ABC#yo");
  EXPECT_EQ(avisos.lineas, V{"ZIRKO de DL1XYZ: 7038.0#ALL#hi\r\n"});
  reloj.Avanzar(ServidorIndicativos::kSilencioMs);
  EXPECT_EQ(avisos.lineas, (V{"ZIRKO de DL1XYZ: 7038.0#ALL#hi\r\n", "ZIRKO de G4ABC: 7038.0#EA1ABC#yo\r\n"}));
  // One chat over two reads comes out once, whole.
  enlace.Recibir("5##ZIRKO de DL1XYZ: 7038.0#ALL#hel");
  reloj.Avanzar(ServidorIndicativos::kSilencioMs - 10);
  enlace.Recibir("lo");
  reloj.Avanzar(ServidorIndicativos::kSilencioMs);
  EXPECT_EQ(avisos.lineas.back(), "ZIRKO de DL1XYZ: 7038.0#ALL#hello\r\n");
  EXPECT_EQ(avisos.lineas.size(), 3u);
}

TEST_F(SpotServer, AnswerFourOnlyDuringTheWait) {
  Conectar();
  estacion.esperando = true;
  enlace.Recibir("4##jo60AB##100##Yagi");
  EXPECT_EQ(avisos.decodificado.sLocatorDecodificado, "JO60ab");
  EXPECT_EQ(avisos.decodificado.sPotenciaDecodificado, "100");
  EXPECT_EQ(avisos.decodificado.sAntenaDecodificado, "Yagi");
  // An invalid locator empties the locator and leaves power and antenna.
  enlace.Recibir("4##XX00xx##5##Wire");
  EXPECT_EQ(avisos.decodificado.sLocatorDecodificado, "");
  EXPECT_EQ(avisos.decodificado.sPotenciaDecodificado, "100");
  EXPECT_EQ(avisos.decodificado.sAntenaDecodificado, "Yagi");
  // After the wait nothing changes.
  estacion.esperando = false;
  enlace.Recibir("4##IO93fs##5##Wire");
  EXPECT_EQ(avisos.decodificado.sLocatorDecodificado, "");
  EXPECT_EQ(avisos.decodificado.sPotenciaDecodificado, "100");
}

TEST_F(SpotServer, LampColours) {
  s.SendStationData();  // attempt: no answer yet
  reloj.Avanzar(ServidorIndicativos::kEsperaLedsMs);
  enlace.Aceptar();
  enlace.Recibir("x");  // anything at all
  EXPECT_EQ(avisos.leds, std::vector<LedServidor>{LedServidor::Rojo});
  s.RefreshLink();
  reloj.Avanzar(ServidorIndicativos::kEsperaLedsMs);
  enlace.Recibir("6");
  s.RefreshLink();
  reloj.Avanzar(ServidorIndicativos::kEsperaLedsMs);
  EXPECT_EQ(avisos.leds, (std::vector<LedServidor>{LedServidor::Rojo, LedServidor::Verde, LedServidor::Amarillo}));
  // The QSO form's callsign: not a callsign turns "answered" into "no data".
  enlace.Recibir("2##Joe##Leeds##IO93fs");
  EXPECT_EQ(avisos.qso, V{"Joe|Leeds|IO93fs"});
  s.ConsultarCallsignQSO("x");
  reloj.Avanzar(ServidorIndicativos::kEsperaLedsMs);
  EXPECT_EQ(avisos.leds.back(), LedServidor::Amarillo);
  enlace.enviados.clear();
  s.ConsultarCallsignQSO("ea8/g4abc/p");
  EXPECT_EQ(enlace.enviados, V{"002##G4ABC"});
}

TEST_F(SpotServer, TheLoginsAntennaFollowsTheDial) {
  struct Caso {
    const char* dial;
    const char* antena;
  } casos[] = {{"399.9", "LF wire"},
               {"400", "MF loop"},
               {"1000", "HF dipole"},
               {"144000", "VHF yagi"},
               {"432000", "UHF yagi"}};
  Conectar();
  for (auto& c : casos) {
    estacion.dial = c.dial;
    enlace.enviados.clear();
    s.SendStationData();
    ASSERT_EQ(enlace.enviados.size(), 1u);
    EXPECT_EQ(enlace.enviados[0], std::string("001##EA1ABC##Luis##Madrid##IN80dk##100##") + c.antena + "##")
        << c.dial;
  }
}

TEST_F(SpotServer, ContactsAndChatsWithoutALinkWaitForTheLoginInAQueue) {
  s.SendQso("G4ABC", "Joe", "Leeds", "IO93fs");
  s.sTextoSpotPublico = "ZIRKO de EA1ABC: 7038.0#ALL#hola";
  s.SendChat();
  s.sTextoSpotPublico = "report";
  s.AskAboutDecoded("DL1XYZ");  // dropped: the login takes its place
  enlace.Aceptar();
  EXPECT_EQ(enlace.enviados, (V{"001##EA1ABC##Luis##Madrid##IN80dk##100##HF dipole##",
                                "006##G4ABC##Joe##Leeds##IO93fs##", "016##ZIRKO de EA1ABC: 7038.0#ALL#hola"}));
  EXPECT_EQ(s.sTextoSpotPublico, "report");
  EXPECT_EQ(s.EnCola(), 0u);
  // The queue is bounded: the oldest go.
  enlace.Fallar();
  for (int i = 0; i < 100; ++i) s.SendQso("G4ABC", std::to_string(i), "", "");
  EXPECT_EQ(s.EnCola(), ServidorIndicativos::kCola);
  enlace.enviados.clear();
  reloj.Avanzar(ServidorIndicativos::kEsperaMinimaMs);
  enlace.Aceptar();
  ASSERT_EQ(enlace.enviados.size(), 1 + ServidorIndicativos::kCola);
  EXPECT_EQ(enlace.enviados[1], "006##G4ABC##68######");
}

TEST_F(SpotServer, AttemptsSpaceOutUpToFiveMinutes) {
  std::vector<int64_t> instantes;
  int vistos = 0;
  auto anotar = [&] {
    if (enlace.intentos != vistos) {
      vistos = enlace.intentos;
      instantes.push_back(reloj.Ahora());
    }
  };
  s.SendStationData();
  anotar();
  // Requests keep coming (decodes, dial changes) while the host is unreachable.
  for (int i = 0; i < 1400; ++i) {
    reloj.Avanzar(1000);
    s.AskAboutDecoded("DL1XYZ");
    anotar();
  }
  EXPECT_EQ(instantes, (std::vector<int64_t>{0, 50000, 150000, 350000, 650000, 950000, 1250000}));
  // A connection that comes up starts the spacing again from the shortest.
  enlace.Aceptar();
  enlace.Fallar();
  s.RefreshLink();
  EXPECT_EQ(enlace.intentos, 8);
  reloj.Avanzar(ServidorIndicativos::kEsperaMinimaMs);
  EXPECT_EQ(enlace.intentos, 9);
}

TEST_F(SpotServer, WithoutAnAddressTheNetworkStaysOff) {
  s.SetDireccion({});
  s.SendStationData();
  s.SendQso("G4ABC", "", "", "");
  reloj.Avanzar(3600 * 1000);
  EXPECT_EQ(enlace.intentos, 0);
  EXPECT_EQ(s.EnCola(), 0u);
  EXPECT_EQ(avisos.leds.back(), LedServidor::Rojo);
}

TEST_F(SpotServer, RefreshEveryFiftySeconds) {
  Conectar();
  reloj.Avanzar(3 * ServidorIndicativos::kRefrescoMs);
  EXPECT_EQ(enlace.enviados, (V{"011#", "011#", "011#"}));
}

}  // namespace
}  // namespace zirko
