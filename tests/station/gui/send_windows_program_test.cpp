// The send-spot windows and the message boxes as a user meets them in the
// whole program: the Cluster Spot and Zirko Chat windows opened from the
// Skeds menu keep clear of the main window's menu bar and say their buttons
// and failures in plain English (a link that is not up, where an address is
// set); the program's message boxes and windows are as wide as their titles,
// which the window manager would cut. The other station's callsign typed on
// the main window stands in an open Zirko Chat window's Callsign box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "logbook/qt/qso_window.h"
#include "platform/qt/message_boxes.h"
#include "spots/qt/spot_forms.h"
#include "tests/station/support/menu_windows.h"

namespace zirko::send_windows_program_test {
namespace {

QRect BarraMenus(MainWindow& w) {
  const QWidget* barra = w.menuWidget();
  return QRect(barra->mapToGlobal(QPoint(0, 0)), barra->size());
}

// What a title bar needs: the title in bold, and the icon and three buttons
// beside it (about 90 pixels under openbox).
int AnchoTitulo(const QString& titulo) {
  QFont letra = QApplication::font();
  letra.setBold(true);
  return QFontMetrics(letra).horizontalAdvance(titulo) + 90;
}

TEST(SendWindowsInTheProgram, OpenClearOfTheMenuBarAndSayTheirFailuresInEnglish) {
  prueba::ProgramaCompleto pp("zirko-ventanas-envio");
  // Both addresses set, neither reached (nothing listens on the discard
  // port of this computer).
  std::ofstream(pp.p.archivo_ini)
      << "[Operador]\r\nCallsign=ea4abc\r\n[Direcciones]\r\nCluster=127.0.0.1:9\r\nServidorSpots=127.0.0.1:9\r\n";
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  // The window manager put the main window where the windows' stored
  // position (298, 51 on a fresh install) falls on its menu bar.
  w.move(200, 40);
  // The platform moves the window on its own schedule: a loaded machine
  // takes more than one turn of the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return BarraMenus(w).contains(QPoint(300, 55)); }, 5000));

  auto* cluster = dynamic_cast<frmSpotCluster*>(w.ventanas()[VentanaPrograma::frmSpotCluster]);
  auto* chat = dynamic_cast<frmSpotInterno*>(w.ventanas()[VentanaPrograma::frmSpotInterno]);
  ASSERT_TRUE(cluster && chat);
  for (auto [ventana, menu] : {std::pair<QWidget*, const char*>{cluster, "mnuSkedsOpcion(2)"}, {chat, "mnuSkedsOpcion(3)"}}) {
    SCOPED_TRACE(menu);
    w.Menu(menu)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->frameGeometry().intersects(BarraMenus(w)))
        << ventana->frameGeometry().y() << " over the menu bar " << BarraMenus(w).y();
  }

  EXPECT_EQ(chat->cmdEnviarATodos->text(), "SEND TO ALL");
  QTest::mouseClick(chat->cmdEnviarATodos, Qt::LeftButton);
  QTest::keyClicks(cluster->txtCallsign, "g4abc");
  QTest::mouseClick(cluster->cmdEnviar, Qt::LeftButton);
  ASSERT_EQ(pp.cajas.cajas.size(), 2u);
  EXPECT_EQ(pp.cajas.cajas[0].titulo + ": " + pp.cajas.cajas[0].texto, "Spot Error: Connection error");
  EXPECT_EQ(pp.cajas.cajas[1].titulo + ": " + pp.cajas.cajas[1].texto, "Cluster Error: Connection error");
}

TEST(SendWindowsInTheProgram, TheOtherStationsCallsignTypedReachesTheOpenChatWindow) {
  prueba::ProgramaCompleto pp("zirko-chat-indicativo");
  std::ofstream(pp.p.archivo_ini) << prueba::kAjustesVentanas;
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  auto* chat = dynamic_cast<frmSpotInterno*>(w.ventanas()[VentanaPrograma::frmSpotInterno]);
  ASSERT_TRUE(chat);
  w.Menu("mnuSkedsOpcion(3)")->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(chat->isVisible());
  auto* destino = qobject_cast<QLineEdit*>(w.Control(ControlPrincipal::txtDestination));
  QTest::keyClicks(destino, "g4a");
  EXPECT_EQ(chat->txtCallsign->text(), "") << "three characters are not a callsign yet";
  QTest::keyClicks(destino, "bc");
  EXPECT_EQ(chat->txtCallsign->text(), "G4ABC");
  EXPECT_TRUE(chat->isVisible());
}

// A fresh install with the program's own message boxes: each box a user
// meets, and a window with a long title, show their titles whole.
TEST(SendWindowsInTheProgram, BoxesAndWindowsAreAsWideAsTheirTitles) {
  prueba::ProgramaCompleto pp("zirko-cajas-titulo");
  QtMessageBoxes cajas_reales(false);
  pp.p.cajas = &cajas_reales;
  const auto cierre = qScopeGuard([&] { pp.Cerrar([&] { pp.rig.Desconectar(); }); });
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();

  // A box runs its own loop: it is measured and closed from a timer.
  std::vector<std::pair<QString, int>> vistas;
  QTimer mirar;
  mirar.setInterval(10);
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    for (QWidget* v : QApplication::topLevelWidgets())
      if (auto* caja = qobject_cast<QMessageBox*>(v); caja && caja->isVisible()) {
        vistas.emplace_back(caja->windowTitle(), caja->width());
        caja->accept();
      }
  });
  mirar.start();

  // TX without a callsign; SEND in the Cluster Spot window without a
  // cluster; EXPORT QSO in the QSO window without a callsign.
  QTest::mouseClick(static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdTX_RX)), Qt::LeftButton);
  w.Menu("mnuSkedsOpcion(2)")->trigger();
  auto* cluster = dynamic_cast<frmSpotCluster*>(w.ventanas()[VentanaPrograma::frmSpotCluster]);
  ASSERT_NE(cluster, nullptr);
  QTest::keyClicks(cluster->txtCallsign, "G4ABC");
  QTest::mouseClick(cluster->cmdEnviar, Qt::LeftButton);
  static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdADIF))->click();
  auto* qso = dynamic_cast<frmQSO*>(w.ventanas()[VentanaPrograma::frmQSO]);
  ASSERT_NE(qso, nullptr);
  QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);
  mirar.stop();

  ASSERT_EQ(vistas.size(), 3u);
  EXPECT_EQ(vistas[0].first, "Callsign Error");
  EXPECT_EQ(vistas[1].first, "Cluster Error");
  EXPECT_EQ(vistas[2].first, "ADIF Notification");
  for (const auto& [titulo, ancho] : vistas) EXPECT_GE(ancho, AnchoTitulo(titulo)) << titulo.toStdString();

  w.Menu("mnuTarjetaSonido")->trigger();
  QWidget* tarjeta = w.ventanas()[VentanaPrograma::frmTarjetaSonido];
  QCoreApplication::processEvents();
  ASSERT_TRUE(tarjeta && tarjeta->isVisible());
  EXPECT_EQ(tarjeta->windowTitle(), "SoundCard Configuration");
  EXPECT_GE(tarjeta->width(), AnchoTitulo(tarjeta->windowTitle()));
}

}  // namespace
}  // namespace zirko::send_windows_program_test
