// The QSO window in the whole program: the log button opens it on the other
// station's callsign, a contact typed into it lands in the ADIF file, and the
// other station's box then shows the callsign as worked before; the first
// contact of a fresh install asks for the file over the QSO window and lands
// in it. The web logbooks upload to a server on loopback without holding the
// window, and their secrets stay out of the program's log and settings. The
// spot server's state shows on its lamps, its answer fills the form, and its
// newer-version notice offers the download page. A contact logged while
// operating a base station carries the base's locator as the own one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <ctime>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "logbook/adif_log.h"
#include "logbook/adif_record.h"
#include "logbook/qt/qso_window.h"
#include "logbook/qt/web_windows.h"
#include "platform/program_log.h"
#include "platform/qt/message_boxes.h"
#include "remote/qt/server_socket.h"
#include "remote/server.h"
#include "ui/qt/message_box_button.h"
#include "station/qt/program.h"
#include "tests/logbook/net/http_server.h"
#include "tools/zirko-modem/synth.h"
#include "tests/remote/support/fakes.h"
#include "tests/station/gui/remote_support.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko::qso_program_test {
namespace {

class QsoInTheProgram : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  QsoInTheProgram() : ProgramaPrueba("zirko-qso") {}
  void SetUp() override {
    p.entrada = &sintetica;
    ini = ArchivoAjustes();
    hora.t = RelojDelSistema().AhoraUTC();  // the worked-before test counts back from today
    std::ofstream(dir / "cty.dat")
        << "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n"
           "    AM,AN,AO,EA,EB,EC,ED,EE,EF,EG,EH;\n"
           "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
           "    2E,G,M;\n";
    adi = (dir / "log.adi").string();
    std::ofstream(adi, std::ios::binary) << CabeceraADIF() << "\r\n";
    std::ofstream(ini) << "[Operador]\r\nCallsign=EA4ZZ\r\nLocator=IN80dk\r\n[Log]\r\nDirectorio ADIF=" << adi
                       << "\r\n[Frecuencia]\r\nUltima Frecuencia=14074.0\r\n";
  }
  void TearDown() override { Cerrar(); }
  static std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  std::string adi, ini;
  prueba::EntradaSintetica sintetica{[](BloqueEstereo&) { return false; }};
};

TEST_F(QsoInTheProgram, ATypedContactIsLoggedAndThenShownAsWorkedBefore) {
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  ASSERT_TRUE(cajas.cajas.empty());
  auto* destino = qobject_cast<QLineEdit*>(programa.ventana().Control(ControlPrincipal::txtDestination));
  auto* qso = programa.ventana().findChild<frmQSO*>("frmQSO");
  ASSERT_TRUE(destino && qso);

  destino->setText("G4ABC");
  EXPECT_FALSE(destino->font().underline());
  QTest::mouseClick(qobject_cast<QPushButton*>(programa.ventana().Control(ControlPrincipal::cmdADIF)), Qt::LeftButton);
  ASSERT_TRUE(qso->isVisible());
  EXPECT_EQ(qso->Texto(CampoQSO::txtCallsign), "G4ABC");
  EXPECT_EQ(qso->Texto(CampoQSO::txtFrecuencia), "14074.0");
  EXPECT_TRUE(qso->Casilla(DestinoQSO::chkFile));
  EXPECT_EQ(qso->Ruta(RutaQSO::ADIF), adi);
  QTest::keyClicks(qso->Caja(CampoQSO::txtNombre), "John");
  QTest::keyClicks(qso->Caja(CampoQSO::txtLocator), "io93fw");
  EXPECT_EQ(qso->Texto(CampoQSO::txtDireccion), "005");

  QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);

  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_FALSE(qso->isVisible());
  const std::string archivo = Leer(adi);
  EXPECT_NE(archivo.find("<CALL:5>G4ABC\r\n<NAME:4>John\r\n"), std::string::npos) << archivo;
  EXPECT_NE(archivo.find("<BAND:3>20M\r\n"), std::string::npos);
  EXPECT_NE(archivo.find("<OPERATOR:5>EA4ZZ\r\n"), std::string::npos);
  EXPECT_NE(archivo.find("<GRIDSQUARE:6>IO93FW\r\n"), std::string::npos);

  // The other station's box marks it worked before at once, and so it is
  // when called again.
  EXPECT_TRUE(destino->font().underline());
  destino->setText("");
  destino->setText("G4ABC");
  EXPECT_TRUE(destino->font().underline());
  // The form's choices are stored: the export wrote them.
  EXPECT_NE(Leer(ini).find("File=1"), std::string::npos);

  Cerrar();
  EXPECT_EQ(fin, 0);
}

// The program's real message boxes, answered as they open: each one's text
// and the window it opened over.
class CajasRespondidas : public QObject {
 public:
  CajasRespondidas() {
    reloj_.setInterval(10);
    QObject::connect(&reloj_, &QTimer::timeout, this, [this] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      QWidget* duenno = caja->parentWidget() ? caja->parentWidget()->window() : nullptr;
      vistas.push_back(caja->text().toStdString() + " over " +
                       (duenno ? duenno->objectName().toStdString() : std::string("nothing")));
      caja->accept();
    });
    reloj_.start();
  }
  QtMessageBoxes cajas;
  std::vector<std::string> vistas;

 private:
  QTimer reloj_;
};

class DialogosQSOFalsos : public DialogosQSO {
 public:
  std::string GuardarADI() override {
    ++abiertos;
    return elegido;
  }
  std::string AbrirMixW2() override { return {}; }
  std::string elegido;
  int abiertos = 0;
};

TEST_F(QsoInTheProgram, TheFirstContactOfAFreshInstallAsksForTheFileAndLandsInIt) {
  // A fresh install: the station's data and nothing else; the file target
  // is ticked by default with no file set.
  std::ofstream(ini, std::ios::trunc) << "[Operador]\r\nCallsign=EA4ZZ\r\nLocator=IN80dk\r\n"
                                      << "[Frecuencia]\r\nUltima Frecuencia=14074.0\r\n";
  CajasRespondidas respondidas;
  p.cajas = &respondidas.cajas;
  DialogosQSOFalsos dialogo;
  dialogo.elegido = (dir / "mi log").string();
  p.dialogos_qso = &dialogo;
  // The program closes before what this test gave it goes.
  const auto cierre = qScopeGuard([this] { Cerrar(); });
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  auto* destino = qobject_cast<QLineEdit*>(programa.ventana().Control(ControlPrincipal::txtDestination));
  auto* qso = programa.ventana().findChild<frmQSO*>("frmQSO");
  ASSERT_TRUE(destino && qso);

  destino->setText("G4ABC");
  QTest::mouseClick(qobject_cast<QPushButton*>(programa.ventana().Control(ControlPrincipal::cmdADIF)), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(qso));
  EXPECT_TRUE(qso->Casilla(DestinoQSO::chkFile));
  EXPECT_EQ(qso->Ruta(RutaQSO::ADIF), "");
  QTest::keyClicks(qso->Caja(CampoQSO::txtLocator), "io93fw");
  QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);

  // The box opened over the QSO window, the operator chose a file, and the
  // contact went into it at once.
  EXPECT_EQ(respondidas.vistas, std::vector<std::string>{"ADI file not found over frmQSO"});
  EXPECT_EQ(dialogo.abiertos, 1);
  const std::string ruta = dialogo.elegido + ".adi";
  EXPECT_EQ(qso->Ruta(RutaQSO::ADIF), ruta);
  EXPECT_FALSE(qso->isVisible());
  const std::string archivo = Leer(ruta);
  EXPECT_EQ(archivo.rfind(CabeceraADIF(), 0), 0u) << archivo;
  EXPECT_NE(archivo.find("<CALL:5>G4ABC\r\n"), std::string::npos) << archivo;
  EXPECT_NE(Leer(ini).find("Directorio ADIF=" + ruta), std::string::npos);

  // Read back: from the file by itself, and by the program, which now shows
  // the station as worked before.
  CajasMensajeGrabadas otras;
  LogADIF leido(otras, "");
  leido.PonerIndicativoPropio([] { return std::string("EA4ZZ"); });
  leido.CargarLogADIF(ruta);
  EXPECT_EQ(leido.UltimoQSO("G4ABC").Banda, "20M");
  EXPECT_TRUE(otras.cajas.empty());
  EXPECT_TRUE(destino->font().underline());

  Cerrar();
  EXPECT_EQ(fin, 0);
  EXPECT_EQ(respondidas.vistas.size(), 1u);
}

TEST_F(QsoInTheProgram, AContactLoggedWhileOperatingABaseStationCarriesTheBasesLocator) {
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  prueba::BaseEnBucle en_bucle(reloj);  // the base's locator: IL18qi
  en_bucle.base.indicativo = "EA4XYZ";  // same call area: the own callsign keeps no prefix
  ServidorRemoto& servidor = en_bucle.servidor;
  const uint16_t puerto = en_bucle.puerto;
  ASSERT_TRUE(en_bucle.Escuchar());
  RemotoDelPrograma& remoto = programa.remoto();
  remoto.IniciarCliente("127.0.0.1", std::to_string(puerto), "pw");
  prueba::AvanzarHasta(reloj, [&] { return remoto.LocatorRemoto() == "IL18qi"; });
  ASSERT_EQ(remoto.LocatorRemoto(), "IL18qi");

  auto* qso = programa.ventana().findChild<frmQSO*>("frmQSO");
  ASSERT_TRUE(qso);
  qobject_cast<QLineEdit*>(programa.ventana().Control(ControlPrincipal::txtDestination))->setText("G4ABC");
  QTest::mouseClick(qobject_cast<QPushButton*>(programa.ventana().Control(ControlPrincipal::cmdADIF)), Qt::LeftButton);
  QTest::keyClicks(qso->Caja(CampoQSO::txtLocator), "io93fw");
  QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);

  EXPECT_TRUE(cajas.cajas.empty()) << cajas.cajas.front().titulo << ": " << cajas.cajas.front().texto;
  const std::string archivo = Leer(adi);
  EXPECT_NE(archivo.find("<CALL:5>G4ABC\r\n"), std::string::npos) << archivo;
  EXPECT_NE(archivo.find("<MY_GRIDSQUARE:6>IL18QI\r\n"), std::string::npos) << archivo;

  servidor.Cerrar();
  remoto.DetenerCliente();
  Cerrar();
  EXPECT_EQ(fin, 0);
}

TEST_F(QsoInTheProgram, TheWebLogbooksUploadWhileTheWindowWorksOnAndKeepTheirSecrets) {
  prueba::ServidorHTTPFalso servidor;
  prueba::ServidorHTTPFalso otro("127.0.0.2");
  std::ofstream(ini, std::ios::app) << "[Direcciones]\r\neQSL=" << servidor.Base() << "\r\nHRDLog=" << servidor.Base()
                                    << "\r\nHAMLog=" << servidor.Base() << "\r\n";
  const std::string registro = (dir / "zirko.log").string();
  PonerArchivoRegistro(registro);
  prueba::AbridorURLGrabado url;
  p.url = &url;
  // The program closes before what this test gave it goes.
  const auto cierre = qScopeGuard([this] { Cerrar(); });
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  MainWindow& ventana = programa.ventana();
  auto* qso = ventana.findChild<frmQSO*>("frmQSO");
  auto* destino = qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtDestination));
  auto* hrdlog = qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtHRDLog));
  auto* hamlog = qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtHAMLog));
  auto* eqsl = qobject_cast<QTextBrowser*>(ventana.Control(ControlPrincipal::WebBrowserEQSL));
  ASSERT_TRUE(qso && destino && hrdlog && hamlog && eqsl);

  // The accounts, typed into their windows as the menu opens them.
  const struct {
    ControlPrincipal menu;
    Web w;
    std::string secreto;
  } cuentas[] = {{ControlPrincipal::mnuEQSL, Web::EQSL, "Eq-s3cret"},
                 {ControlPrincipal::mnuHRDLog, Web::HRDLog, "Hrd-c0de"},
                 {ControlPrincipal::mnuHAMLog, Web::HAMLog, "Ham-pa55"}};
  for (const auto& c : cuentas) {
    ventana.Menu(c.menu)->trigger();
    VentanaCuentaWeb* cuenta = programa.logbook().VentanaCuenta(c.w);
    ASSERT_TRUE(cuenta && cuenta->isVisible());
    QTest::keyClicks(cuenta->secreto, QString::fromStdString(c.secreto));
    QTest::mouseClick(cuenta->cmdOK, Qt::LeftButton);
  }
  // A contact with G4ABC, sent to the file and the three services.
  destino->setText("G4ABC");
  auto exportar = [&] {
    QTest::mouseClick(qobject_cast<QPushButton*>(ventana.Control(ControlPrincipal::cmdADIF)), Qt::LeftButton);
    for (DestinoQSO d : {DestinoQSO::chkEQSL, DestinoQSO::chkHRDLog, DestinoQSO::chkHamLog})
      if (!qso->Casilla(d)) qso->Marca(d)->click();
    QTest::keyClicks(qso->Caja(CampoQSO::txtLocator), "io93fw");
    QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);
    EXPECT_TRUE(cajas.cajas.empty()) << cajas.cajas.front().titulo << ": " << cajas.cajas.front().texto;
    EXPECT_FALSE(qso->isVisible());
  };

  // A silent server: the export returns at once and the window goes on
  // taking input while the requests wait; each runs into its time-out.
  servidor.modo = prueba::ServidorHTTPFalso::Modo::Callar;
  exportar();
  EXPECT_FALSE(hrdlog->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.peticiones.size() == 3; }, 5000));
  QTest::keyClicks(destino, "/P");
  EXPECT_EQ(destino->text().toStdString(), "G4ABC/P");
  destino->setText("G4ABC");
  reloj.Avanzar(kTimeOutSubidaMs);
  EXPECT_EQ(hrdlog->text().toStdString(), "Impossible to connect with HRDLog");
  EXPECT_EQ(hamlog->text().toStdString(), "Impossible to connect with HAMLog");
  EXPECT_TRUE(hrdlog->isVisible() && hamlog->isVisible());
  reloj.Avanzar(kCajaEQSLMs - kTimeOutSubidaMs);
  EXPECT_EQ(eqsl->toPlainText().toStdString(), "Impossible to connect with eQSL");

  // A redirect to another host that would take the whole request along.
  servidor.peticiones.clear();
  servidor.modo = prueba::ServidorHTTPFalso::Modo::Redirigir;
  servidor.estado = 302;
  servidor.destino = otro.Base() + "/take?pwd=Eq-s3cret&code=Hrd-c0de&p=Ham-pa55";
  exportar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hamlog->text().contains("redirected"); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return hrdlog->text().contains("redirected"); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return eqsl->toPlainText().contains("redirected"); }, 5000));
  EXPECT_EQ(hrdlog->text().toStdString(), "HRDLog Error: redirected to " + otro.Base());
  EXPECT_EQ(eqsl->toPlainText().toStdString(), "eQSL Error: redirected to " + otro.Base());
  EXPECT_TRUE(otro.peticiones.empty());

  // The services accept: eQSL's answer is drawn as its page, in the window.
  servidor.peticiones.clear();
  servidor.modo = prueba::ServidorHTTPFalso::Modo::Responder;
  servidor.estado = 200;
  servidor.respuesta = "<h1>Result: 1 out of 1 records added</h1><insert>1<a href=\"/qsl\">QSL</a>";
  exportar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.peticiones.size() == 3 && hamlog->text().contains("sent") &&
                                           hrdlog->text().contains("sent") && eqsl->toPlainText().contains("Result"); },
                              5000));
  EXPECT_EQ(hrdlog->text().toStdString(), "QSO sent to HRDLog");
  EXPECT_EQ(hamlog->text().toStdString(), "QSO sent to HAMLog");
  EXPECT_TRUE(eqsl->isVisible());
  EXPECT_EQ(eqsl->document()->firstBlock().text().toStdString(), "Result: 1 out of 1 records added");
  EXPECT_EQ(eqsl->document()->firstBlock().blockFormat().headingLevel(), 1);
  EXPECT_TRUE(url.abiertas.empty()) << "nothing goes to an outside browser";
  reloj.Avanzar(kCajaEQSLMs);
  EXPECT_FALSE(eqsl->isVisible());

  // The secrets went to the services, and only there.
  std::string enviado;
  for (const auto& pet : servidor.peticiones) enviado += pet.destino + pet.cuerpo;
  for (const auto& c : cuentas) {
    EXPECT_NE(enviado.find(c.secreto), std::string::npos) << c.secreto;
    EXPECT_EQ(Leer(ini).find(c.secreto), std::string::npos) << c.secreto;
    EXPECT_EQ(Leer(registro).find(c.secreto), std::string::npos) << c.secreto;
  }
  EXPECT_NE(Leer(registro).find("HAMLog answered with a redirect to " + otro.Base()), std::string::npos)
      << Leer(registro);

  Cerrar();
  PonerArchivoRegistro("");
  EXPECT_EQ(fin, 0);
}

TEST_F(QsoInTheProgram, ADecodeAndAReportOfThisStationAreLoggedByThemselves) {
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  programa.ventana().PonerAutoQSO(true);
  LogDelPrograma& log = programa.logbook();
  const int64_t ahora = std::time(nullptr);

  Decode d;
  d.callsign = "G4ABC";
  d.snr_db = -21;
  d.dial_hz = 14074000;
  d.utc = ahora;
  d.locator = "IO93fw";
  log.AnotarDecodificado(d, "2001 km");
  log.AnotarReporte("G4ABC", "14074", ahora + 120, "-15 dB");
  reloj.Avanzar(1299);
  EXPECT_EQ(Leer(adi).find("G4ABC"), std::string::npos) << "the export waits 1.3 s";
  reloj.Avanzar(1);

  EXPECT_TRUE(cajas.cajas.empty()) << (cajas.cajas.empty() ? "" : cajas.cajas[0].texto);
  const std::string archivo = Leer(adi);
  EXPECT_NE(archivo.find("<CALL:5>G4ABC\r\n"), std::string::npos) << archivo;
  EXPECT_NE(archivo.find("<RST_SENT:6>-21 dB\r\n<RST_RCVD:6>-15 dB\r\n"), std::string::npos) << archivo;
  EXPECT_NE(archivo.find("<GRIDSQUARE:6>IO93FW\r\n"), std::string::npos) << archivo;
  EXPECT_TRUE(programa.ventana().chkAutoQSO());

  // The QSO menu shows the list with the contact.
  programa.ventana().Menu(ControlPrincipal::mnuQSO)->trigger();
  frmAutoQSO* lista = log.ListaAutoQSO();
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_NE(lista->Texto().find(" 14074 G4ABC <--> EA4ZZ 2001 km -21 dB -15 dB"), std::string::npos)
      << lista->Texto();

  // A second report within the day logs nothing more.
  log.AnotarReporte("G4ABC", "14074", ahora + 300, "-12 dB");
  reloj.Avanzar(2000);
  EXPECT_EQ(Leer(adi).find("<CALL:5>G4ABC"), Leer(adi).rfind("<CALL:5>G4ABC"));

  Cerrar();
  EXPECT_EQ(fin, 0);
}

// The lamps beside "Server:" show which one the last refresh chose.
std::string Lampara(const frmQSO& qso) {
  std::string s;
  for (const QLabel* l : {qso.imgLedRojo, qso.imgLedAmarillo, qso.imgLedVerde})
    if (!l->isHidden()) s += l->objectName().toStdString();
  return s;
}

TEST_F(QsoInTheProgram, TheSpotServersStateShowsOnTheFormsLampsAndItsAnswerFillsTheForm) {
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  auto* qso = programa.ventana().findChild<frmQSO*>("frmQSO");
  auto* log = qobject_cast<QPushButton*>(programa.ventana().Control(ControlPrincipal::cmdADIF));
  ASSERT_TRUE(qso && log);

  QTest::mouseClick(log, Qt::LeftButton);  // opening the form refreshes the lamps
  EXPECT_EQ(Lampara(*qso), "imgLedRojo");
  programa.spots().redes().servidor().ProcesarMensajeServidor("2##John##London##IO91wm");
  EXPECT_EQ(qso->Texto(CampoQSO::txtNombre), "John");
  EXPECT_EQ(qso->Texto(CampoQSO::txtQTH), "London");
  EXPECT_EQ(qso->Texto(CampoQSO::txtLocator), "IO91wm");
  EXPECT_EQ(qso->Texto(CampoQSO::txtDireccion), "011") << "the locator's change handler ran";
  QTest::mouseClick(log, Qt::LeftButton);
  EXPECT_EQ(Lampara(*qso), "imgLedVerde");
  programa.spots().redes().servidor().ProcesarMensajeServidor("6");
  QTest::mouseClick(log, Qt::LeftButton);
  EXPECT_EQ(Lampara(*qso), "imgLedAmarillo");
  // A request with no server to send to turns the lamp red 650 ms later.
  programa.spots().AnnounceTransmitting();
  reloj.Avanzar(600);
  EXPECT_EQ(Lampara(*qso), "imgLedAmarillo");
  reloj.Avanzar(100);
  EXPECT_EQ(Lampara(*qso), "imgLedRojo");

  Cerrar();
  EXPECT_EQ(fin, 0);
}

TEST_F(QsoInTheProgram, ANewerVersionIsOfferedWithADownloadButtonThatOpensThePage) {
  std::ofstream(ini, std::ios::app) << "[Direcciones]\r\nDescarga=https://downloads.example/zirko\r\n";
  std::vector<std::string> preguntas;
  std::deque<int32_t> respuestas{kIdOK, kIdCancel};
  p.caja_boton = [&](const std::string& prompt, int32_t estilo, const std::string& titulo, int32_t id,
                     const std::string& texto) {
    preguntas.push_back(prompt + "|" + std::to_string(estilo) + "|" + titulo + "|" + std::to_string(id) + "|" +
                        texto);
    const int32_t r = respuestas.front();
    respuestas.pop_front();
    return r;
  };
  prueba::AbridorURLGrabado url;
  p.url = &url;
  // The program closes before what this test gave it goes.
  const auto cierre = qScopeGuard([this] { Cerrar(); });
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  programa.spots().AnnounceTransmitting();  // the addresses are read at the first request

  programa.spots().redes().servidor().ProcesarMensajeServidor("1##1.4.8");
  programa.spots().redes().servidor().ProcesarMensajeServidor("1##1.4.9");
  EXPECT_EQ(preguntas, (std::vector<std::string>{"New Zirko version: v1.4.8|65|New version|1|Download",
                                                 "New Zirko version: v1.4.9|65|New version|1|Download"}));
  EXPECT_EQ(url.abiertas, std::vector<std::string>{"https://downloads.example/zirko"}) << "Cancel opens nothing";
  EXPECT_TRUE(cajas.cajas.empty());

  Cerrar();
  EXPECT_EQ(fin, 0);
}

}  // namespace
}  // namespace zirko::qso_program_test
