// Every window of the program reached as a user reaches it: the whole program
// as main() builds it, each window opened from its menu item (the QSO window
// from the QSO button) with its controls in it, and the profile names window
// renaming a profile in the profile menu; the items that open a page whose
// address is a setting, enabled only while it is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QScreen>
#include <QToolTip>
#include <fstream>
#include <iterator>

#include "platform/qt/screen_fit.h"
#include "station/operating.h"
#include "tests/station/support/menu_windows.h"

namespace zirko::menu_windows_test {
namespace {

class EveryWindowInTheProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(pp.p.archivo_ini) << prueba::kAjustesVentanas;
    ASSERT_EQ(pp.Arrancar(), 0);
  }
  MainWindow& w() { return pp.programa->ventana(); }

  prueba::ProgramaCompleto pp{"zirko-ventanas-menus"};
};

TEST_F(EveryWindowInTheProgram, EachMenuItemOpensItsWindowWithItsControls) {
  EXPECT_TRUE(w().ventanas().Faltan().empty());
  for (const prueba::AperturaVentana& a : prueba::kAperturas) {
    const std::string nombre = NombreVentana(a.ventana);
    SCOPED_TRACE(nombre);
    QWidget* ventana = w().ventanas()[a.ventana];
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->objectName().toStdString(), nombre);
    EXPECT_FALSE(ventana->isVisible());  // loaded hidden
    ASSERT_TRUE(prueba::AbrirVentana(w(), a));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->isWindow());
    EXPECT_FALSE(ventana->windowTitle().isEmpty());
    // Its own controls, laid out in it: a box, a button or a list the user works.
    int controles = 0;
    for (QWidget* c : ventana->findChildren<QWidget*>())
      if (c->isVisibleTo(ventana) && c->width() > 0 && c->focusPolicy() != Qt::NoFocus) ++controles;
    EXPECT_GE(controles, 1);
    EXPECT_GE(ventana->findChildren<QWidget*>().size(), 3);
    ventana->close();
  }
  // The menu items that open no window of the program do not lead here.
  EXPECT_EQ(std::size(prueba::kAperturas), static_cast<size_t>(VentanaPrograma::frmPrincipal));
}

// The tool windows that are not dialogs open where the dialogs do: their
// frame on the main window's centre, kept inside the screen.
TEST_F(EveryWindowInTheProgram, ToolWindowsThatAreNotDialogsOpenOnTheMainWindowsCentre) {
  w().move(30, 20);
  for (const prueba::AperturaVentana& a : prueba::kAperturas) {
    if (a.ventana != VentanaPrograma::frmAlarma && a.ventana != VentanaPrograma::frmVoacap &&
        a.ventana != VentanaPrograma::frmRemoto)
      continue;
    SCOPED_TRACE(NombreVentana(a.ventana));
    QWidget* ventana = w().ventanas()[a.ventana];
    ASSERT_TRUE(prueba::AbrirVentana(w(), a));
    QRect centrado(QPoint(), ventana->frameGeometry().size());
    centrado.moveCenter(w().frameGeometry().center());
    EXPECT_EQ(ventana->frameGeometry().topLeft(), DentroDe(centrado, w().screen()->availableGeometry()).topLeft());
    ventana->close();
  }
}

// Escape closes each window as it closes a dialog, the tool windows that
// are not dialogs among them.
TEST_F(EveryWindowInTheProgram, EscapeClosesEachWindow) {
  for (const prueba::AperturaVentana& a : prueba::kAperturas) {
    SCOPED_TRACE(NombreVentana(a.ventana));
    QWidget* ventana = w().ventanas()[a.ventana];
    ASSERT_TRUE(prueba::AbrirVentana(w(), a));
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
    QWidget* foco = ventana->focusWidget() ? ventana->focusWidget() : ventana;
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
    ventana->close();
  }
}

TEST_F(EveryWindowInTheProgram, TheProfileNamesWindowRenamesTheActiveProfileInTheMenu) {
  QAction* item = w().Menu("mnuUserProfiles");
  ASSERT_NE(item, nullptr);
  item->trigger();
  frmPerfiles* perfiles = pp.programa->perfiles();
  ASSERT_NE(perfiles, nullptr);
  ASSERT_TRUE(perfiles->isVisible());
  EXPECT_EQ(perfiles->txtProfiles(1), "User1");
  QLineEdit* caja = perfiles->Caja(1);
  QTest::mouseClick(caja, Qt::LeftButton);  // empties it
  QTest::keyClicks(caja, "Portable");
  QTest::mouseClick(perfiles->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(perfiles->isVisible());
  EXPECT_EQ(w().Menu("mnuListaUsuarios(1)")->text(), "Portable");
  EXPECT_EQ(w().TituloUsuario(), "Portable");  // profile 1 is the active one

  // Another profile and back: the menu's title follows the stored names.
  w().Menu("mnuListaUsuarios(2)")->trigger();
  EXPECT_EQ(w().TituloUsuario(), "User2");
  w().Menu("mnuListaUsuarios(1)")->trigger();
  EXPECT_EQ(w().TituloUsuario(), "Portable");
  EXPECT_TRUE(pp.cajas.cajas.empty());
}

TEST(PagesOfTheMenus, AnItemWithoutItsAddressIsDisabledAndNamesTheSettingUntilItIsSet) {
  prueba::ProgramaPrueba pp("zirko-paginas");
  std::ofstream(pp.ArchivoAjustes()) << "[Direcciones]\r\nBlog=https://blog.example.org/\r\n";
  prueba::AbridorURLGrabado url;
  pp.p.url = &url;
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  auto qso = [&] {
    static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdADIF))->click();
    return pp.programa->logbook().Ventana()->Command1;
  };
  const struct {
    QObject* item;
    const char* clave;
  } kSinDireccion[] = {{w.Menu("mnuHelpA(2)"), "Grupo"},
                       {w.Menu("mnuHelpA(3)"), "RedSocial"},
                       {w.Menu("mnuDonate"), "Donacion"},
                       {w.Menu("mnuSkedsOpcion(1)"), "PSKReporter"},
                       {qso(), "Ayuda QSO"}};
  for (const auto& [item, clave] : kSinDireccion) {
    SCOPED_TRACE(clave);
    EXPECT_FALSE(item->property("enabled").toBool());
    const QString nota = item->property("toolTip").toString();
    EXPECT_TRUE(nota.contains(QStringLiteral("not configured"))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("\"%1\"").arg(clave))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("[Direcciones]"))) << nota.toStdString();
  }
  EXPECT_TRUE(w.Menu("mnuHelpA(4)")->isEnabled());
  EXPECT_TRUE(w.Menu("mnuHelpA(4)")->toolTip() == w.Menu("mnuHelpA(4)")->text());  // no note
  // The disabled item of the menu bar shows its note when hovered.
  QAction* donar = w.Menu("mnuDonate");
  const QPoint sobre = w.menuBar()->actionGeometry(donar).center();
  QHelpEvent flotar(QEvent::ToolTip, sobre, w.menuBar()->mapToGlobal(sobre));
  QApplication::sendEvent(w.menuBar(), &flotar);
  EXPECT_EQ(QToolTip::text(), donar->toolTip());
  QToolTip::hideText();

  // The operator sets the addresses while the program runs: opening the help
  // menu (or coming back to the window) enables the items.
  pp.programa->ajustes()->Config().Store().Escribir([](Lote& l) {
    l.Poner("Direcciones", "Grupo", "https://groups.example.org/zirko");
    l.Poner("Direcciones", "RedSocial", "https://social.example.org/zirko");
    l.Poner("Direcciones", "Donacion", "https://donate.example.org/zirko");
    l.Poner("Direcciones", "Ayuda QSO", "https://help.example.org/qso");
    l.Poner("Direcciones", "PSKReporter", "https://map.example.org/");
  });
  auto* ayuda = w.findChild<QMenu*>(QStringLiteral("mnuHelp"));
  ASSERT_NE(ayuda, nullptr);
  ayuda->popup(QPoint(0, 0));
  QCoreApplication::processEvents();
  ayuda->hide();
  for (const auto& [item, clave] : kSinDireccion) {
    if (item == kSinDireccion[4].item) continue;  // the QSO window's, at its next opening
    EXPECT_TRUE(item->property("enabled").toBool()) << clave;
  }
  w.Menu("mnuHelpA(2)")->trigger();
  w.Menu("mnuHelpA(3)")->trigger();
  w.Menu("mnuDonate")->trigger();
  w.Menu("mnuSkedsOpcion(1)")->trigger();
  pp.programa->idiomas().donar().Command1->click();
  pp.programa->idiomas().donar().close();
  QPushButton* ayuda_qso = qso();
  EXPECT_TRUE(ayuda_qso->isEnabled());
  EXPECT_TRUE(ayuda_qso->toolTip().isEmpty());
  ayuda_qso->click();
  pp.programa->logbook().Ventana()->close();
  EXPECT_EQ(url.abiertas,
            (std::vector<std::string>{"https://groups.example.org/zirko", "https://social.example.org/zirko",
                                      std::string("https://map.example.org/") + kPaginaPSKReporter,
                                      "https://donate.example.org/zirko", "https://help.example.org/qso"}));
}

}  // namespace
}  // namespace zirko::menu_windows_test
