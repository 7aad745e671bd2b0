// The program's remote switch as keying sees it: PTT and the CW key on the
// switch's port raise their lines on that open port instead of opening it
// again, the line check moves the switch off a line the PTT holds, and a
// closed switch leaves the port to the PTT port object; a switch on the CAT
// port drives the CAT port's lines, one on the PTT port takes it first.
#include <gtest/gtest.h>

#include "remote/qt/program_remote.h"
#include "rig/rig_cat.h"
#include "tests/rig/support/fake_port.h"
#include "tests/rig/support/fakes.h"

namespace zirko {
namespace {

using prueba::PuertoGrabado;

const std::string kPuerto = "/dev/ttyS5";

class SharedRemoteSwitch : public ::testing::Test {
 protected:
  SharedRemoteSwitch() {
    Manipulador& m = rig.Manipulacion();
    m.SetPuertos(&ptt, &cw);
    remoto.SetLineasRig(&m);
    rig.ElegirMetodo(MetodoPTT::LineasSinCAT);
    EleccionesManipulacion& e = m.Elecciones();
    e.elegido_ptt = e.puerto_ptt = kPuerto;
    e.ptt.elegida = 2;  // DTR
    e.cw = true;
    e.elegido_cw = e.puerto_cw = kPuerto;
    e.cw_lineas.elegida = 2;
    RemotoDelPrograma::VentanaRemota v;
    v.lineas = [this](const LineasConmutador& l) { mostradas.push_back(l); };
    remoto.SetVentana(v);
    ConmutadorRemoto& c = remoto.conmutador();
    c.SetPuerto(kPuerto);
    c.SetLineas(LineasDelConmutador::RTS);
    c.SetHabilitado(true);
  }

  RelojFalso reloj;
  PuertoGrabado cat, ptt, cw, com_remote;
  prueba::EventosRigGrabados eventos;
  RigCAT rig{reloj, cat, Emisoras(), eventos};
  RemotoDelPrograma remoto{reloj, &com_remote};
  std::vector<LineasConmutador> mostradas;
};

TEST_F(SharedRemoteSwitch, PttAndCwRaiseTheirLineOnTheOpenSwitchPort) {
  ASSERT_TRUE(remoto.conmutador().Conmutar("1"));
  ASSERT_TRUE(com_remote.Abierto());
  EXPECT_TRUE(remoto.ConmutadorEnUso());
  EXPECT_EQ(remoto.PuertoConmutador(), kPuerto);
  ASSERT_EQ(remoto.LineasConmutadorAbierto(), &com_remote.lineas);

  ASSERT_TRUE(rig.ActivarPTT());
  EXPECT_TRUE(com_remote.lineas.dtr);
  EXPECT_TRUE(com_remote.lineas.rts) << "the switch's own line stays";
  EXPECT_TRUE(ptt.aperturas.empty()) << "the port is never opened a second time";
  rig.DesactivarPTT();
  EXPECT_FALSE(com_remote.lineas.dtr);
  EXPECT_TRUE(com_remote.lineas.rts);

  ASSERT_TRUE(rig.PulsarCW());
  EXPECT_TRUE(com_remote.lineas.dtr);
  rig.SoltarCW();
  EXPECT_FALSE(com_remote.lineas.dtr);
  EXPECT_TRUE(cw.aperturas.empty());
  EXPECT_TRUE(com_remote.Abierto());

  // Switched off (or closed by a mode change), the port is the PTT port's again.
  remoto.CerrarConmutador();
  EXPECT_EQ(remoto.LineasConmutadorAbierto(), nullptr);
  ASSERT_TRUE(rig.ActivarPTT());
  ASSERT_EQ(ptt.aperturas.size(), 1u);
  EXPECT_EQ(ptt.aperturas[0].first, kPuerto);
  EXPECT_TRUE(ptt.lineas.dtr);
  rig.DesactivarPTT();
}

TEST_F(SharedRemoteSwitch, TheLineCheckMovesTheSwitchOffThePttLine) {
  rig.Manipulacion().Elecciones().ptt.elegida = 1;  // PTT on RTS, the switch's line
  rig.Manipulacion().Elecciones().cw = false;
  ASSERT_TRUE(remoto.conmutador().Conmutar("1"));
  rig.ComprobarLineasPuertos();
  const LineasConmutador esperado{{false, true, false}, 2};
  EXPECT_EQ(remoto.EleccionLineasConmutador(), esperado);
  EXPECT_EQ(remoto.conmutador().Lineas(), LineasDelConmutador::DTR);
  EXPECT_FALSE(com_remote.Abierto()) << "a new line choice closes comRemote";
  ASSERT_FALSE(mostradas.empty());
  EXPECT_EQ(mostradas.back(), esperado);

  // Not in use: the check leaves the switch's choices alone.
  remoto.conmutador().SetHabilitado(false);
  mostradas.clear();
  rig.ComprobarLineasPuertos();
  EXPECT_TRUE(mostradas.empty());
  EXPECT_FALSE(remoto.ConmutadorEnUso());
}

TEST_F(SharedRemoteSwitch, OnTheRigsPortsTheSwitchSharesThem) {
  struct LineasCompartidasFalsas : SharedLines {
    LineasCompartidasFalsas(PuertoGrabado& cat) : cat_(cat) {}
    void SetBandSwitch(BandSwitch*) override {}
    LineasModem* CatLines(const std::string& d) override { return es_cat && d == kPuerto ? &cat_.lineas : nullptr; }
    void ReleasePttPort(const std::string& d) override { liberados.push_back(d); }
    PuertoGrabado& cat_;
    bool es_cat = true;
    std::vector<std::string> liberados;
  } rig_lineas(cat);
  std::vector<std::string>& liberados = rig_lineas.liberados;
  bool& es_cat = rig_lineas.es_cat;
  remoto.SetLineasRig(&rig_lineas);
  ASSERT_TRUE(remoto.conmutador().Conmutar("1"));
  EXPECT_TRUE(cat.lineas.rts);
  EXPECT_TRUE(com_remote.aperturas.empty()) << "the CAT port is never opened a second time";
  ASSERT_TRUE(remoto.conmutador().Conmutar("0"));
  EXPECT_FALSE(cat.lineas.rts);
  EXPECT_TRUE(liberados.empty());

  es_cat = false;
  ASSERT_TRUE(remoto.conmutador().Conmutar("1"));
  EXPECT_EQ(liberados, std::vector<std::string>{kPuerto});
  EXPECT_TRUE(com_remote.Abierto());
}

TEST_F(SharedRemoteSwitch, BandsFollowTheWindowAndTheBaseRole) {
  std::vector<std::string> bandas;
  RemotoDelPrograma::VentanaRemota v;
  v.encender_bandas = [&](const std::string& f) { bandas.push_back(f); };
  v.apagar_bandas = [&] { bandas.push_back("off"); };
  remoto.SetVentana(v);
  remoto.servidor().SetBandas("00000001100000000");
  EXPECT_FALSE(remoto.BaseRemota());
  remoto.SetBaseRemota(true);
  EXPECT_TRUE(remoto.BaseRemota());
  remoto.EncenderBandas();
  remoto.ApagarBandas();
  EXPECT_EQ(bandas, (std::vector<std::string>{"00000001100000000", "off"}));
}

}  // namespace
}  // namespace zirko
