// What a newcomer meets on a fresh install, in English and in German: the
// boxes and notes of Cluster Spot, Zirko Chat, the remote setup and the
// alarm window say what is missing and where it is set, in the language chosen (each the
// language table's text of that language); Portable Station with no base
// address dials nothing and says what to type; the dial box takes only a
// frequency.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <fstream>

#include "remote/qt/remote_window.h"
#include "spots/qt/spot_forms.h"
#include "tests/station/support/menu_windows.h"
#include "ui/language.h"
#include "ui/qt/alarm_window.h"

namespace zirko::newcomer_boxes_test {
namespace {

class Newcomer : public ::testing::TestWithParam<int> {};

TEST_P(Newcomer, BoxesSayWhatIsMissingAndWhereInTheLanguageChosen) {
  const int idioma = GetParam();
  prueba::ProgramaCompleto pp("zirko-novato");
  std::ofstream(pp.p.archivo_ini) << "[Idioma]\r\nIdioma=" << idioma << "\r\n[Operador]\r\nCallsign=ea4abc\r\n";
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  const std::string& ini = pp.p.archivo_ini;
  // The table's text in this language, with its name or path put in.
  auto tabla = [&](TextoIdioma t, const std::string& a = {}) {
    std::string s = kTablaMensajes[static_cast<size_t>(t)].textos[static_cast<size_t>(idioma - 1)];
    if (const size_t en = s.find("%1"); en != std::string::npos) s.replace(en, 2, a);
    return s;
  };
  auto ultima = [&] { return pp.cajas.cajas.empty() ? std::string("no box") : pp.cajas.cajas.back().texto; };
  auto caption = [&](ControlPrincipal c) { return std::string(TextoDeIdioma(c, idioma)); };

  // Cluster Spot > SEND with no cluster address: where to set it.
  w.Menu("mnuSkedsOpcion(2)")->trigger();
  auto* cluster = dynamic_cast<frmSpotCluster*>(w.ventanas()[VentanaPrograma::frmSpotCluster]);
  ASSERT_TRUE(cluster && cluster->isVisible());
  QTest::keyClicks(cluster->txtCallsign, "g4abc");
  QTest::mouseClick(cluster->cmdEnviar, Qt::LeftButton);
  EXPECT_EQ(ultima(), tabla(TextoIdioma::SinDireccionCluster, ini));
  EXPECT_NE(ultima().find("\"Cluster\""), std::string::npos);
  EXPECT_NE(ultima().find(ini), std::string::npos);
  cluster->close();

  // Zirko Chat: both sends with neither address; QSY with an empty box
  // names the box by its label.
  w.Menu("mnuSkedsOpcion(3)")->trigger();
  auto* chat = dynamic_cast<frmSpotInterno*>(w.ventanas()[VentanaPrograma::frmSpotInterno]);
  ASSERT_TRUE(chat && chat->isVisible());
  for (QPushButton* b : {chat->cmdEnviarATodos, chat->cmdEnviar}) {
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(ultima(), tabla(TextoIdioma::SinDireccionChat, ini)) << b->objectName().toStdString();
  }
  chat->txtCallsign->clear();
  QTest::mouseClick(chat->cmdQSY, Qt::LeftButton);
  EXPECT_EQ(ultima(), tabla(TextoIdioma::EscribaIndicativoChat));
  EXPECT_NE(QString::fromStdString(ultima()).indexOf(chat->lblCall->text(), 0, Qt::CaseInsensitive), -1)
      << "the box names " << chat->lblCall->text().toStdString();
  chat->close();

  // Remote Operation: Base Station without a locator says where it is set.
  w.Menu("mnuRemote")->trigger();
  auto* remoto = static_cast<frmRemoto*>(w.ventanas()[VentanaPrograma::frmRemoto]);
  ASSERT_TRUE(remoto && remoto->isVisible());
  remoto->findChild<QAbstractButton*>("optRemote")->click();
  EXPECT_EQ(ultima(), tabla(TextoIdioma::LocatorNoValido));
  EXPECT_NE(ultima().find(caption(ControlPrincipal::mnuConfigure) + " > " + caption(ControlPrincipal::mnuOperator)),
            std::string::npos);
  // No lookup host is set: the public address is unknown, in words.
  pp.Avanzar(1500);
  EXPECT_EQ(remoto->Campo(ControlRemoto::txtIPPublica)->text().toStdString(), tabla(TextoIdioma::IPDesconocida));
  EXPECT_EQ(remoto->Campo(ControlRemoto::txtPasswordServidor1)->toolTip().toStdString(),
            tabla(TextoIdioma::AvisoPasswordSinCifrar));
  // Portable Station with no base address: nothing dialled, the window says
  // what to type, on Connect too.
  remoto->findChild<QAbstractButton*>("optLocal")->click();
  EXPECT_TRUE(remoto->Campo(ControlRemoto::txtIPCliente)->text().isEmpty());
  for (int vez = 0; vez < 2; ++vez) {
    pp.Avanzar(2000);
    EXPECT_EQ(remoto->LamparaEncendida(), 255) << "not dialling";
    EXPECT_FALSE(remoto->lblNota->isHidden());
    EXPECT_EQ(remoto->lblNota->text().toStdString(), tabla(TextoIdioma::NotaSinBase));
    qobject_cast<QAbstractButton*>(remoto->Control(ControlRemoto::cmdConectar))->click();
  }
  // A base that does not answer: red, and the window says where it called.
  QTcpServer cerrado;
  ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
  const std::string puerto = std::to_string(cerrado.serverPort());
  cerrado.close();
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtIPCliente), "127.0.0.1");
  remoto->Campo(ControlRemoto::txtPuertoCliente)->selectAll();
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPuertoCliente), QString::fromStdString(puerto));
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPasswordCliente), "secret");
  EXPECT_TRUE(remoto->lblNota->isHidden());
  qobject_cast<QAbstractButton*>(remoto->Control(ControlRemoto::cmdConectar))->click();
  pp.Avanzar(3500);
  EXPECT_EQ(remoto->LamparaEncendida(), 255);
  EXPECT_FALSE(remoto->lblNota->isHidden());
  EXPECT_EQ(remoto->lblNota->text().toStdString(), tabla(TextoIdioma::BaseNoContesta, "127.0.0.1:" + puerto));
  remoto->findChild<QAbstractButton*>("optOFF")->click();
  remoto->close();

  // The alarm window with "Sound File" chosen and no file says how to
  // choose one, until one is chosen.
  w.Menu("mnuAlarma")->trigger();
  frmAlarma& alarma = pp.programa->alarmas().ventana();
  ASSERT_TRUE(alarma.isVisible());
  EXPECT_FALSE(alarma.lblSinArchivo->isVisible());
  alarma.optArchivoSonido->click();
  EXPECT_TRUE(alarma.lblSinArchivo->isVisible());
  EXPECT_EQ(alarma.lblSinArchivo->text().toStdString(), tabla(TextoIdioma::SinArchivoAlarma));
  const std::string wav = (pp.dir / "alarm.wav").string();
  std::ofstream(wav) << "RIFF";
  alarma.dialogo = [&](const std::string&) { return std::optional<std::string>(wav); };
  alarma.cmdPathAlarma->click();
  EXPECT_EQ(alarma.txtArchivoSonido->text().toStdString(), wav);
  EXPECT_FALSE(alarma.lblSinArchivo->isVisible());
  alarma.close();

  // The dial box takes a frequency, never letters.
  auto* dial = static_cast<QLineEdit*>(w.Control(ControlPrincipal::txtFrecuencia));
  const QString antes = dial->text();
  dial->setFocus();
  dial->end(false);
  QTest::keyClicks(dial, "abc");
  EXPECT_EQ(dial->text(), antes);
  QTest::keyClicks(dial, "5");
  EXPECT_EQ(dial->text(), antes + "5");
}

INSTANTIATE_TEST_SUITE_P(Languages, Newcomer, ::testing::Values(1, 7),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "English" : "Deutsch"; });

}  // namespace
}  // namespace zirko::newcomer_boxes_test
