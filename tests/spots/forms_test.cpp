// The send-spot windows offscreen: their checks and messages on recorded
// neighbours, and the cluster spot window of the running spot networks
// against a test cluster node on loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "spots/qt/program_spots.h"
#include "spots/qt/spot_forms.h"
#include "tests/spots/support/test_node.h"

namespace zirko {
namespace {

struct Chat {
  std::string khz, comentario, destino;
  bool operator==(const Chat&) const = default;
};

class SpotWindows : public ::testing::Test {
 protected:
  SpotWindows() {
    v.servidor_conectado = [this] { return servidor; };
    v.cluster_conectado = [this] { return cluster; };
    v.enviar_chat = [this](const std::string& k, const std::string& c, const std::string& d) {
      chats.push_back({k, c, d});
    };
    v.enviar_spot_cluster = [this](const std::string& i, const std::string& k, const std::string& c) {
      spots.push_back({k, c, i});
      return enviado;
    };
    v.color_dial = [] { return 0x00FFFF; };
    v.leer_posicion = [this](VentanaColocable& w) { w.Colocar(300, 60); ++leidas; };
    v.guardar_posicion = [this](VentanaColocable&) { ++guardadas; };
  }
  std::vector<std::string> Cajas() {
    std::vector<std::string> r;
    for (auto& c : cajas.cajas) r.push_back(c.titulo + ": " + c.texto);
    cajas.cajas.clear();
    return r;
  }

  CajasMensajeGrabadas cajas;
  VecinosVentanasSpot v;
  bool servidor = false, cluster = false, enviado = true;
  std::vector<Chat> chats, spots;
  int leidas = 0, guardadas = 0;
};

using V = std::vector<std::string>;

TEST_F(SpotWindows, InternalChatChecksAndSending) {
  frmSpotInterno w(cajas, v);
  EXPECT_FALSE(w.cmdEnviar->isEnabled());
  w.Mostrar("7038.5", "");
  EXPECT_EQ(leidas, 1);
  EXPECT_EQ(w.geometry().topLeft(), QPoint(300, 60)) << "the stored corner is the client area's";
  EXPECT_TRUE(w.cmdEnviar->isEnabled() && w.cmdEnviarATodos->isEnabled());
  EXPECT_EQ(w.txtFrecuencia->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(w.txtComentario->maxLength(), 120);

  // No link at all and no address set: nothing sent, the window stays, and
  // the box names the keys to fill in.
  w.cmdEnviarATodos_Click();
  EXPECT_EQ(Cajas(), V{"Spot Error: Neither the spot server's nor the DX cluster's address is set: keys \"ServidorSpots\" "
                       "and \"Cluster\" of section [Direcciones] in the settings file "});
  // Only the cluster up: "SEND PRIVATE" and QSY want a callsign; "SEND  TO
  // ALL" does not.
  cluster = true;
  w.cmdEnviar_Click();
  w.cmdQSY_Click();
  EXPECT_EQ(Cajas(), (V{"Internal Spot Warning: Write the Callsign", "Internal Spot Warning: Write the Callsign"}));
  EXPECT_TRUE(chats.empty());
  QTest::keyClicks(w.txtComentario, "hello");
  w.cmdEnviarATodos_Click();
  EXPECT_EQ(chats, (std::vector<Chat>{{"7038.5", "hello", "ALL"}}));
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(guardadas, 1);

  // Typed callsigns are upper-cased; QSY writes the whole kilohertz; Enter
  // in the comment sends to the station.
  w.Mostrar("7038.5", "");
  EXPECT_EQ(leidas, 2);
  QTest::keyClicks(w.txtCallsign, "ea4xyz");
  EXPECT_EQ(w.txtCallsign->text(), "EA4XYZ");
  w.cmdQSY_Click();
  EXPECT_EQ(w.txtComentario->text(), "EA4XYZ: Please, QSY to 7038");
  w.txtFrecuencia->setText("14065");
  w.cmdQSY_Click();
  EXPECT_EQ(w.txtComentario->text(), "EA4XYZ: Please, QSY to 14065");
  QTest::keyClick(w.txtComentario, Qt::Key_Return);
  EXPECT_EQ(chats.back(), (Chat{"14065", "EA4XYZ: Please, QSY to 14065", "EA4XYZ"}));
  // A click in the callsign box starts a new callsign.
  w.Mostrar("7038.5", "G4ABC");
  QTest::mouseClick(w.txtCallsign, Qt::LeftButton);
  EXPECT_TRUE(w.txtCallsign->text().isEmpty());
}

TEST_F(SpotWindows, ClusterSpotChecksAndSending) {
  frmSpotCluster w(cajas, v);
  w.Mostrar("7038.0", "");
  EXPECT_EQ(w.txtComentario->maxLength(), 25);
  EXPECT_EQ(w.windowTitle(), "Cluster Spot");
  EXPECT_EQ(w.lblCall->text(), "Seen Call");
  servidor = true;  // the spot server does not carry DX spots
  w.cmdEnviar_Click();
  EXPECT_EQ(Cajas(), V{"Cluster Error: The DX cluster's address is not set: key \"Cluster\" of section [Direcciones] in "
                       "the settings file "});
  cluster = true;
  w.cmdEnviar_Click();
  EXPECT_EQ(Cajas(), V{"Cluster Warning: Write the Seen Callsign"});
  w.txtCallsign->setText("dl1xyz");
  QTest::keyClicks(w.txtComentario, std::string(40, 'c').c_str());
  enviado = false;
  w.cmdEnviar_Click();
  EXPECT_EQ(Cajas(), V{"Cluster Error: Spot could not be sent"});
  EXPECT_FALSE(w.isHidden());
  enviado = true;
  w.cmdEnviar_Click();
  EXPECT_TRUE(Cajas().empty());
  EXPECT_EQ(spots.back(), (Chat{"7038.0", std::string(25, 'c'), "DL1XYZ"}));
  EXPECT_TRUE(w.isHidden());
}

TEST(ClusterSpotWindow, SendsTheDXLineAndWithoutALinkConnectionError) {
  prueba::NodoGrabado nodo;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  SpotsDelPrograma::Fuentes f;
  f.datos = [] {
    DatosPropios d;
    d.indicativo = "EA1ABC";
    return d;
  };
  f.dial_hz = [] { return 7038000; };
  f.dial = [] { return std::string("7038.0"); };
  const std::string nodo_direccion = "127.0.0.1:" + std::to_string(nodo.Puerto());
  f.direccion = [&](const std::string& clave) { return clave == kClaveCluster ? nodo_direccion : std::string(); };
  SpotsDelPrograma spots(reloj, cajas, f);
  spots.ConectarCluster();
  ASSERT_TRUE(QTest::qWaitFor([&] { return spots.ClusterConectado() && nodo.ultimo; }, 5000));

  spots.MostrarFormularioSpot(true, "7038.0", 0, "DL1XYZ");
  frmSpotCluster& w = spots.spot_cluster();
  QTest::keyClicks(w.txtComentario, "tnx QSO");
  QTest::mouseClick(w.cmdEnviar, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return nodo.datos.ends_with("\r\n"); }, 5000));
  EXPECT_EQ(nodo.datos, "DX DL1XYZ 7038.0 Zirko tnx QSO\r\n");
  EXPECT_TRUE(w.isHidden());
  EXPECT_TRUE(cajas.cajas.empty());

  // The dial follows into the hidden window; with the link down nothing is
  // sent and the box tells why.
  spots.FrecuenciaVentanasSpot("14065.0");
  EXPECT_EQ(w.txtFrecuencia->text(), "14065.0");
  nodo.ultimo->disconnectFromHost();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !spots.ClusterConectado(); }, 5000));
  spots.MostrarFormularioSpot(true, "14065.0", 0, "DL1XYZ");
  QTest::mouseClick(w.cmdEnviar, Qt::LeftButton);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Connection error");
  EXPECT_EQ(cajas.cajas[0].titulo, "Cluster Error");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
}

}  // namespace
}  // namespace zirko
