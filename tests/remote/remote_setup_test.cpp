// The remote setup on its own, offscreen, with a stand-in rig: client mode
// keeps the PTT method (the rig window's, or the previous run's) and sets
// VOX, leaving it restores the kept one; the switch's port list comes from
// the ports the rig window found, its choice is stored; the offer enables
// the switch's controls; the rate monitor shows while a link is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "remote/qt/remote_setup.h"
#include "rig/rig.h"
#include "tests/station/gui/app_support.h"

namespace zirko {
namespace {

struct RigMetodoGrabado : NullRig {
  void ElegirMetodoPTT(MetodoRemoto m) override {
    clics.push_back(m);
    NullRig::ElegirMetodoPTT(m);
  }
  void ComprobarLineasPuertos() override { ++comprobaciones; }
  std::vector<MetodoRemoto> clics;
  int comprobaciones = 0;
};

struct Configuracion {
  Configuracion() {
    ConfiguracionRemota::Partes p;
    p.reloj = &reloj;
    p.cajas = &cajas;
    p.remoto = &remoto;
    p.rig = &rig;
    c = std::make_unique<ConfiguracionRemota>(p);
    c->puertos_presentes = [] { return std::vector<std::string>{"/dev/ttyA", "/dev/ttyB"}; };
  }
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  RemotoDelPrograma remoto{reloj};
  RigMetodoGrabado rig;
  std::unique_ptr<ConfiguracionRemota> c;
};

TEST(RemoteSetupAlone, ClientModeKeepsThePttMethodSetsVoxAndRestoresIt) {
  using M = MetodoRemoto;
  struct Caso {
    int anterior;  // "RigAnterior"
    M metodo, guardado;
  } casos[] = {{0, M::CAT, M::CAT}, {3, M::VOX, M::VOX}, {1, M::VOX, M::CAT},
               {3, M::Ninguno, M::Lineas}, {0, M::Ninguno, M::Ninguno}};
  for (const Caso& k : casos) {
    Configuracion f;
    AjustesRemoto a;
    a.rig_anterior = k.anterior;
    f.c->Leer(a);
    f.rig.NullRig::ElegirMetodoPTT(k.metodo);
    EXPECT_TRUE(f.rig.clics.empty()) << "off with nothing kept restores nothing";
    f.c->ElegirModo(ModoRemoto::Cliente);
    EXPECT_EQ(f.c->RigActual(), k.guardado) << k.anterior;
    EXPECT_EQ(f.rig.MetodoActual(), M::VOX);
    EXPECT_EQ(f.c->Ajustes().rig_anterior, static_cast<int>(k.guardado));
    f.c->ElegirModo(ModoRemoto::Apagado);
    EXPECT_EQ(f.rig.MetodoActual(), k.guardado == M::Ninguno ? M::VOX : k.guardado) << k.anterior;
  }
  // Base-station mode restores too; a method already chosen is not clicked again.
  Configuracion f;
  f.c->Leer({});
  f.rig.NullRig::ElegirMetodoPTT(M::Lineas);
  f.c->ElegirModo(ModoRemoto::Cliente);
  f.rig.clics.clear();
  f.c->ElegirModo(ModoRemoto::Servidor);
  EXPECT_EQ(f.rig.clics, std::vector<M>{M::Lineas});
  f.c->ElegirModo(ModoRemoto::Apagado);
  EXPECT_EQ(f.rig.clics, std::vector<M>{M::Lineas});
}

TEST(RemoteSetupAlone, SwitchPortListOfferAndLines) {
  Configuracion f;
  frmRemoto& w = f.c->ventana();
  AjustesRemoto a;
  a.puerto_conmutador = "/dev/ttyB";
  a.lineas_conmutador = "2";
  a.conmutador_servidor = true;
  f.c->Leer(a);
  ASSERT_EQ(w.cboCOM->count(), 2);
  EXPECT_EQ(w.cboCOM->currentText().toStdString(), "/dev/ttyB");
  EXPECT_EQ(f.remoto.PuertoConmutador(), "/dev/ttyB");
  EXPECT_EQ(f.remoto.conmutador().Lineas(), LineasDelConmutador::DTR);
  EXPECT_TRUE(f.remoto.ConmutadorEnUso());
  EXPECT_TRUE(w.cboCOM->isEnabled());
  EXPECT_GE(f.rig.comprobaciones, 1) << "the lines are checked against the rig's ports";

  // The operator's choices: another port, RTS+DTR; both stored.
  w.cboCOM->setCurrentIndex(0);
  emit w.cboCOM->activated(0);
  w.optRTSDTR->click();
  EXPECT_EQ(f.remoto.PuertoConmutador(), "/dev/ttyA");
  EXPECT_EQ(f.remoto.conmutador().Lineas(), LineasDelConmutador::RTSDTR);
  AjustesRemoto guardado = f.c->Ajustes();
  EXPECT_EQ(guardado.puerto_conmutador, "/dev/ttyA");
  EXPECT_EQ(guardado.lineas_conmutador, "3");
  EXPECT_TRUE(guardado.conmutador_servidor);

  // Withdrawn: the controls are disabled and the switch is out of use.
  w.chkRemote->click();
  EXPECT_FALSE(w.cboCOM->isEnabled());
  EXPECT_FALSE(w.optRTS->isEnabled());
  EXPECT_FALSE(f.remoto.ConmutadorEnUso());

  // A stored port that is gone selects nothing and stays the stored one.
  Configuracion g;
  a.puerto_conmutador = "/dev/ttyGone";
  a.conmutador_servidor = false;
  g.c->Leer(a);
  EXPECT_EQ(g.c->ventana().cboCOM->currentIndex(), -1);
  EXPECT_FALSE(g.c->ventana().cboCOM->isEnabled());
  EXPECT_EQ(g.c->Ajustes().puerto_conmutador, "/dev/ttyGone");
}

TEST(RemoteSetupAlone, TheRateMonitorShowsWhileALinkIsUp) {
  Configuracion f;
  f.c->Leer({});
  QLabel* l = f.c->ventana().lblVelocidad;
  EXPECT_TRUE(l->isHidden());
  f.c->Monitor(true);
  EXPECT_FALSE(l->isHidden());
  EXPECT_EQ(l->text().toStdString(), "Send: 0 KB/s   Recv: 0 KB/s");
  f.reloj.Avanzar(1000);
  EXPECT_EQ(l->text().toStdString(), "Send: 0 KB/s   Recv: 0 KB/s");
  f.c->ElegirModo(ModoRemoto::Apagado);  // a mode change stops it
  EXPECT_TRUE(l->isHidden());
}

}  // namespace
}  // namespace zirko
