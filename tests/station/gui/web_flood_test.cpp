// The web logbooks in the whole program against a server that floods: a
// contact exported to eQSL, HRDLog and HAMLog from the QSO window gets, for
// each upload, a reply of 100 MB written as fast as the socket takes it. The
// program reads each reply up to its cap and drops the transfer, so no
// server gets further than what the kernel's buffers hold, and each box
// shows the service's answer.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>
#include <fstream>

#include "logbook/adif_record.h"
#include "logbook/qt/qso_window.h"
#include "logbook/qt/web_windows.h"
#include "station/qt/program.h"
#include "tests/logbook/net/flood_server.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko::web_flood_test {
namespace {

TEST(WebFlood, EveryUploadStopsReadingAFloodingServerAtTheCap) {
  constexpr uint64_t k100MB = 100ull * 1024 * 1024;
  prueba::ServidorInundador servidor(prueba::ComienzoLogbooks, k100MB);
  prueba::ProgramaPrueba prog("zirko-web-flood");
  const std::string adi = (prog.dir / "log.adi").string();
  std::ofstream(adi, std::ios::binary) << CabeceraADIF() << "\r\n";
  std::ofstream(prog.ArchivoAjustes()) << "[Operador]\r\nCallsign=EA4ZZ\r\nLocator=IN80dk\r\n[Log]\r\nDirectorio ADIF="
                                       << adi << "\r\n[Frecuencia]\r\nUltima Frecuencia=14074.0\r\n[Direcciones]\r\neQSL="
                                       << servidor.Base() << "\r\nHRDLog=" << servidor.Base()
                                       << "\r\nHAMLog=" << servidor.Base() << "\r\n";
  prueba::AbridorURLGrabado url;
  prog.p.url = &url;
  const auto cierre = qScopeGuard([&] { prog.Cerrar(); });
  ASSERT_EQ(prog.Arrancar(), 0);
  Programa& programa = *prog.programa;
  MainWindow& ventana = programa.ventana();
  auto* qso = ventana.findChild<frmQSO*>("frmQSO");
  auto* hrdlog = qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtHRDLog));
  auto* hamlog = qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtHAMLog));
  auto* eqsl = qobject_cast<QTextBrowser*>(ventana.Control(ControlPrincipal::WebBrowserEQSL));
  ASSERT_TRUE(qso && hrdlog && hamlog && eqsl);

  // The accounts, typed into their windows as the menu opens them.
  const std::pair<ControlPrincipal, Web> cuentas[] = {
      {ControlPrincipal::mnuEQSL, Web::EQSL}, {ControlPrincipal::mnuHRDLog, Web::HRDLog}, {ControlPrincipal::mnuHAMLog, Web::HAMLog}};
  for (const auto& [menu, w] : cuentas) {
    ventana.Menu(menu)->trigger();
    VentanaCuentaWeb* cuenta = programa.logbook().VentanaCuenta(w);
    ASSERT_TRUE(cuenta && cuenta->isVisible());
    QTest::keyClicks(cuenta->secreto, "s3cret");
    QTest::mouseClick(cuenta->cmdOK, Qt::LeftButton);
  }
  qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtDestination))->setText("G4ABC");
  QTest::mouseClick(qobject_cast<QPushButton*>(ventana.Control(ControlPrincipal::cmdADIF)), Qt::LeftButton);
  for (DestinoQSO d : {DestinoQSO::chkEQSL, DestinoQSO::chkHRDLog, DestinoQSO::chkHamLog})
    if (!qso->Casilla(d)) qso->Marca(d)->click();
  QTest::keyClicks(qso->Caja(CampoQSO::txtLocator), "io93fw");
  QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);
  EXPECT_TRUE(prog.cajas.cajas.empty()) << prog.cajas.cajas.front().titulo << ": " << prog.cajas.cajas.front().texto;

  // About a second of work on an idle computer, many times that for a
  // sanitized build beside other tests: the ceilings only bound a hang.
  constexpr int kTecho = 120000;
  ASSERT_TRUE(QTest::qWaitFor([&] { return hrdlog->text().contains("sent") && hamlog->text().contains("sent") &&
                                           eqsl->toPlainText().contains("Result"); },
                              kTecho))
      << hrdlog->text().toStdString() << " | " << hamlog->text().toStdString() << " | "
      << eqsl->toPlainText().left(80).toStdString();
  EXPECT_EQ(hrdlog->text().toStdString(), "QSO sent to HRDLog");
  EXPECT_EQ(hamlog->text().toStdString(), "QSO sent to HAMLog");
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto c = servidor.Conexiones();
    return c.size() == 3 && c[0].terminada && c[1].terminada && c[2].terminada;
  }, kTecho));
  for (const auto& c : servidor.Conexiones()) {
    SCOPED_TRACE(c.destino.substr(0, 24));
    EXPECT_TRUE(c.dejada) << "the program read the whole flood";
    EXPECT_LT(c.escritos, k100MB / 4) << "the program read on past the cap";
  }
}

}  // namespace
}  // namespace zirko::web_flood_test
