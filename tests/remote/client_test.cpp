// The remote station against the base-station server, both on fakes joined
// back to back and one fake clock: login, the base's state shown, the
// operator's actions reaching the base, the frames' edge cases, the callsign
// prefix, the band permission, and a base that dies.
#include <gtest/gtest.h>

#include "remote/client.h"
#include "remote/server.h"
#include "tests/remote/support/fakes.h"

namespace zirko {
namespace {

using V = std::vector<std::string>;

using prueba::ClienteFalso;
using prueba::EnlaceClienteFalso;

class RemoteClientLink : public ::testing::Test {
 protected:
  RemoteClientLink() {
    servidor.SetPassword("pw");
    servidor.SetPuerto("7800");
    servidor.ConectarServidor();
    cliente.SetDireccion("base.example", "7800");
    cliente.SetPassword("pw");
    cliente.SetModoCliente(true);
  }
  bool Tiene(const std::string& a) const {
    return std::find(local.acciones.begin(), local.acciones.end(), a) != local.acciones.end();
  }
  void Entrar() {
    cliente.ConectarCliente();
    enlace.Bombear();
    ASSERT_TRUE(cliente.Operando());
    local.acciones.clear();
    base.acciones.clear();
  }
  RelojFalso reloj;
  prueba::CanalFalso canal;
  prueba::BaseFalsa base;
  ServidorRemoto servidor{reloj, canal, base.estado, base, nullptr};
  EnlaceClienteFalso enlace{canal};
  ClienteFalso local;
  CajasMensajeGrabadas cajas;
  ClienteRemoto cliente{reloj, enlace, local, local, cajas};
  int init_ = (local.yo = &cliente, 0);
};

TEST_F(RemoteClientLink, LogsInShowsTheBaseAndSendsItsPrefixedCallsign) {
  cliente.ConectarCliente();
  EXPECT_EQ(enlace.destinos, V{"base.example:7800"});
  EXPECT_EQ(local.color, 0xFFFF);
  enlace.Bombear();
  EXPECT_TRUE(cliente.Operando());
  EXPECT_EQ(local.color, 0xFF00);
  EXPECT_TRUE(Tiene("switch 9 on"));
  EXPECT_TRUE(Tiene("bar 1 255") && Tiene("bar 3 100") && Tiene("group 1 shown"));
  EXPECT_TRUE(Tiene("bands 00000001000000000"));
  EXPECT_TRUE(Tiene("dial 14070.0"));
  EXPECT_TRUE(Tiene("unit 2"));
  EXPECT_TRUE(Tiene("PTT off"));  // the local station is stopped on login
  EXPECT_EQ(cliente.LocatorRemoto(), "IL18qi");
  EXPECT_EQ(local.indicativo, "EA8/G4ABC");
  EXPECT_EQ(servidor.UsuarioRemoto(), "EA8/G4ABC");
  // The dial hook sent the dial back; the base's already read it.
  EXPECT_TRUE(base.acciones.empty() || base.acciones == V{"serving"});
}

TEST_F(RemoteClientLink, TheOperatorsActionsReachTheBaseOnlyOnOpenBands) {
  Entrar();
  cliente.EnviarFrecuenciaAlServidor("14074.0");
  EXPECT_EQ(base.acciones, V{"rig 14074000"});
  EXPECT_TRUE(cliente.BandaPermitidaRemoteSwitch(14074000));
  EXPECT_FALSE(cliente.BandaPermitidaRemoteSwitch(7038600));
  cliente.EnviarPTTAlServidor("1");
  EXPECT_TRUE(base.tx);
  cliente.EnviarTXRXAlServidor();
  EXPECT_FALSE(base.tx);
  cliente.EnviarPotenciaAlServidor(80);
  cliente.EnviarPotenciaAlServidor(300);  // not a power bar value: not sent
  EXPECT_EQ(base.acciones.back(), "power 80");
  cliente.EnviarPulsacionAlServidor("0109", "0");
  EXPECT_FALSE(base.waterfall);
  enlace.Bombear();
}

TEST_F(RemoteClientLink, RefusedLoginsShowTheirBoxes) {
  cliente.SetPassword("nope");
  cliente.ConectarCliente();
  enlace.Bombear();
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Wrong Password");
  EXPECT_EQ(cajas.cajas[0].titulo, "Password Error");
  EXPECT_FALSE(cliente.Operando());
  EXPECT_EQ(local.color, 0xFFFF);
  reloj.Avanzar(ServidorRemoto::kIntervaloFallosMs);  // the next password is checked
  base.tx = true;
  cliente.SetPassword("pw");
  cliente.ConectarCliente();
  enlace.Bombear();
  EXPECT_EQ(cajas.cajas.back().titulo, "Server Busy");
}

TEST_F(RemoteClientLink, NoAnswerWithinTwoSecondsShowsRed) {
  servidor.Cerrar();
  cliente.ConectarCliente();
  reloj.Avanzar(1999);
  EXPECT_NE(local.color, 255);
  reloj.Avanzar(1);
  EXPECT_EQ(local.color, 255);
  EXPECT_TRUE(Tiene("connect shown"));
  EXPECT_TRUE(Tiene("no answer at base.example:7800"));  // the window's note names where
  cliente.SetDireccion("base.example", "78x");
  cliente.ConectarCliente();
  EXPECT_EQ(enlace.destinos.size(), 1u);
}

TEST_F(RemoteClientLink, FramesFromTheBaseAreShownAndStrayOnesIgnored) {
  Entrar();
  std::string segmento = "#1403" + std::string(32, 'A') + "$";
  cliente.ProcesarDatosDelServidor("#044-1$#046-1$#063X$#064X$#054CPU: 12 %$#14R$" + segmento +
                                   "#1425" + std::string(32, 'A') + "$#1402AB$#0931$#10399999$#0810 kHz$#133$");
  EXPECT_EQ(local.acciones, (V{"CPU n/a", "needle 8 -1", "colour 4 0", "text 4 CPU: 12 %", "scroll",
                               "segment 64 32", "segment 32 2", "SWR stop", "group 3 shown", "PTT off"}));
  EXPECT_EQ(cajas.cajas.back().texto, "Remote Station was transmitting");
  local.acciones.clear();
  cliente.ProcesarDatosDelServidor("#125$#1261$");
  EXPECT_EQ(local.acciones, (V{"bands off", "switch offered"}));
  EXPECT_TRUE(cliente.BandaPermitidaRemoteSwitch(7038600));
}

TEST_F(RemoteClientLink, ABaseThatDiesIsFoundByTheWatchdogWhichStopsAndReconnects) {
  Entrar();
  local.tune = true;
  canal.Cae();  // the base is gone
  servidor.Cerrar();
  reloj.Avanzar(2000);
  EXPECT_EQ(local.color, 255);
  EXPECT_TRUE(Tiene("controls hidden") && Tiene("tune off") && Tiene("bands off") && Tiene("link down"));
  EXPECT_FALSE(cliente.Operando());
  EXPECT_EQ(enlace.destinos.size(), 2u);  // connecting again
  reloj.Avanzar(2000);
  EXPECT_EQ(enlace.destinos.size(), 3u);  // every 2 s while it is down
}

TEST(IndicativoConPrefijo, TakesThePrefixOfTheBaseStation) {
  struct {
    const char *base, *propio, *nuevo;
  } casos[] = {
      {"EA8XYZ", "G4ABC", "EA8/G4ABC"}, {"EA8XYZ", "EA8QQQ", nullptr},     {"EA8XYZ", "EA4ABC", "EA8/EA4ABC"},
      {"EA8", "G4ABC", nullptr},        {"EA8XYZ", "EA8/EA4ABC", nullptr}, {"EA4XYZ", "EA8/EA4ABC", "EA4ABC"},
      {"K1XYZ", "K1ABC", nullptr},      {"K1XYZ", "G4ABC", "K1/G4ABC"},    {"XYZABC", "G4ABC", nullptr},
  };
  for (const auto& c : casos) {
    const auto r = IndicativoConPrefijo(c.base, c.propio);
    EXPECT_EQ(r ? *r : std::string("-"), c.nuevo ? c.nuevo : "-") << c.base << " " << c.propio;
  }
}

}  // namespace
}  // namespace zirko
