// Every window of the program reached as a user reaches it: the whole program
// as main() builds it, each window opened from its menu item (the QSO window
// from the QSO button) with its controls in it, and the profile names window
// renaming a profile in the profile menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <fstream>
#include <iterator>

#include "tests/station/support/menu_windows.h"

namespace zirko {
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

}  // namespace
}  // namespace zirko
