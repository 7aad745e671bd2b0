// The main window's serial and network events on fakes.
#include <gtest/gtest.h>

#include "spots/spots.h"
#include "station/events.h"

namespace zirko {
namespace {

class PuertoFalso : public PuertoCAT {
 public:
  int Handshaking() const override { return handshaking; }
  bool CTS() const override { return cts; }
  void RTS(bool on) override { rts = on; }
  std::string LeerTodo() override { return std::exchange(entrada, std::string()); }
  int handshaking = 0;
  bool cts = false, rts = false;
  std::string entrada;
};

class RigFalso : public NullRig {
 public:
  void RecibirCAT(const std::string& s) override { t.push_back("cat:" + s); }
  void MostrarVentana() override { t.push_back("frmRig"); }
  std::vector<std::string> t;
};

class SpotsFalsos : public NullSpots {
 public:
  void ProcesarMensajeServidor(const std::string& s) override { t.push_back("servidor:" + s); }
  void DespacharMensajeServidor() override {
    t.push_back("despachar");
    if (falla) throw std::runtime_error("sin conexion");
  }
  void ProcesarLineaSpot(const std::string& s) override { t.push_back("cluster:" + s); }
  void ConectarCluster() override { t.push_back("conectar"); }
  bool falla = false;
  std::vector<std::string> t;
};

class StationEvents : public ::testing::Test {
 protected:
  StationEvents() {
    EventosPrincipal::Vecinos v;
    v.puerto = &puerto;
    v.rig = &rig;
    v.spots = &spots;
    v.RemotoCliente = [this] { return remoto; };
    ev = std::make_unique<EventosPrincipal>(reloj, v);
  }
  FakeClock reloj;
  PuertoFalso puerto;
  RigFalso rig;
  SpotsFalsos spots;
  bool remoto = false;
  std::unique_ptr<EventosPrincipal> ev;
};

TEST_F(StationEvents, CATTextGoesToRigControl) {
  for (const std::string texto : {std::string("FA007038000;"), std::string("\0A", 2), std::string()}) {
    rig.t.clear();
    puerto.entrada = texto;
    ev->comCAT_OnComm(kEventoRecibido);
    EXPECT_EQ(rig.t, std::vector<std::string>{"cat:" + texto});
    EXPECT_TRUE(puerto.entrada.empty());
  }
  ev->comCAT_OnComm(kEventoCTS);
  EXPECT_EQ(rig.t.size(), 1u);
}

TEST_F(StationEvents, CTSIsMirroredOnRTSOnlyWithRTSHandshaking) {
  puerto.cts = true;
  ev->comCAT_OnComm(kEventoCTS);
  EXPECT_FALSE(puerto.rts);
  puerto.handshaking = kHandshakingRTS;
  ev->comCAT_OnComm(kEventoCTS);
  EXPECT_TRUE(puerto.rts);
  puerto.cts = false;
  ev->comCAT_OnComm(kEventoCTS);
  EXPECT_FALSE(puerto.rts);
}

TEST_F(StationEvents, ClusterSilenceReconnectsEverySixtySeconds) {
  ev->WinsockCluster_DataArrival("DX de EA4ABC: 7038.0 DL1ABC\r\n");
  EXPECT_EQ(spots.t, std::vector<std::string>{"cluster:DX de EA4ABC: 7038.0 DL1ABC\r\n"});
  reloj.Avanzar(59999);
  ev->WinsockCluster_DataArrival("x");
  reloj.Avanzar(59999);
  EXPECT_EQ(spots.t.size(), 2u);
  reloj.Avanzar(1);
  EXPECT_EQ(spots.t.back(), "conectar");
  reloj.Avanzar(60000);
  EXPECT_EQ(spots.t.size(), 4u);
}

TEST_F(StationEvents, SpotServerConnectAndData) {
  spots.falla = true;
  ev->WinsockIndicativos_Connect();
  EXPECT_TRUE(ev->tmrRefrescarSocket.Enabled());
  EXPECT_EQ(ev->tmrRefrescarSocket.Interval(), 50000);
  ev->WinsockIndicativos_DataArrival("4##JO62qm##5##dipole");
  EXPECT_EQ(spots.t, (std::vector<std::string>{"despachar", "servidor:4##JO62qm##5##dipole"}));
}

TEST_F(StationEvents, CATBoxOpensTheRigWindowExceptAtARemoteClient) {
  ev->txtCAT_Click();
  remoto = true;
  ev->txtCAT_Click();
  EXPECT_EQ(rig.t, std::vector<std::string>{"frmRig"});
}

TEST_F(StationEvents, Logger32RetryClock) {
  int reintentos = 0;
  EventosPrincipal::Vecinos v;
  v.ReintentarLogger32 = [&] { ++reintentos; };
  EventosPrincipal e(reloj, v);
  EXPECT_FALSE(e.tmrLogger32.Enabled());
  e.tmrLogger32.SetInterval(1000);
  e.tmrLogger32.SetEnabled(true);
  reloj.Avanzar(3000);
  EXPECT_EQ(reintentos, 3);
}

}  // namespace
}  // namespace zirko
