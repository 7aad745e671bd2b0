/*
 * Drives the profile names window with simulated clicks and keys, and compares what its boxes, the
 * menu and the settings file hold afterwards. Names reach the file when OK is pressed, but also at
 * once when a typed character is refused. Loading the window or closing it without OK must leave
 * the file as it was.
 */
#include "settings/qt/profiles_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "station_fixture.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;
using prueba::Estacion;

class ProfilesWindow : public ::testing::Test {
 protected:
  // The order matters: the file must be there before IniciarConfiguracion takes the active profile
  // from it, and the window must exist before its names can be copied to the menu.
  void Preparar(const std::string& archivo) {
    std::filesystem::create_directories(dir / "Zirko");
    prueba::EscribirBytes(ini, archivo);
    e.config.IniciarConfiguracion(e.menu);
    ventana = std::make_unique<frmPerfiles>(e.config, e.menu, avisos);
    CopiarNombresAlMenu(*ventana, e.menu);
  }
  std::string Guardado(int n) {
    return e.store.Abrir().Leer("User Profiles", std::to_string(n), 40).value_or("(nada)");
  }
  CarpetaTemporal dir;
  std::string ini = dir / "Zirko/Zirko.ini";
  Estacion e{ini, dir / "key"};
  CajasMensajeGrabadas avisos;
  std::unique_ptr<frmPerfiles> ventana;
};

TEST_F(ProfilesWindow, RefusesKolnWithItsMessageAndAcceptsContest2) {
  Preparar("[User Profiles]\nNumeroUsuario=3\n3=Casa\n");
  EXPECT_EQ(e.menu.usuario, "Casa");
  ventana->show();
  QLineEdit* caja = ventana->Caja(2);
  QTest::mouseClick(caja, Qt::LeftButton);  // clicking into a box empties it
  EXPECT_EQ(caja->text(), "");
  // Typed as a user would; QTest has no key for characters beyond ASCII.
  for (QChar c : QString::fromUtf8("Köln")) {
    QKeyEvent pulsar(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(caja, &pulsar);
  }
  ASSERT_EQ(avisos.cajas.size(), 1u);
  EXPECT_EQ(avisos.cajas[0].texto, "Character not valid");
  EXPECT_EQ(avisos.cajas[0].titulo, "Profiles Error");
  EXPECT_EQ(avisos.cajas[0].icono, Icono::Exclamacion);
  // The ö is refused and the text replaced, but l and n are still sent afterwards, so only the
  // first six characters are compared. The file holds plain Rename because it was saved at the
  // refusal.
  EXPECT_EQ(caja->text().toStdString().substr(0, 6), "Rename");
  // All eight names went to the file at once.
  EXPECT_EQ(Guardado(2), "Rename");
  EXPECT_EQ(Guardado(3), "Casa");
  EXPECT_EQ(Guardado(8), "User8");

  QLineEdit* tres = ventana->Caja(3);
  QTest::mouseClick(tres, Qt::LeftButton);
  QTest::keyClicks(tres, "Contest_2");
  QTest::mouseClick(ventana->Caja(4), Qt::LeftButton);  // left empty: gets its default on OK
  EXPECT_EQ(avisos.cajas.size(), 1u);
  QTest::mouseClick(ventana->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(Guardado(3), "Contest_2");
  EXPECT_EQ(Guardado(4), "User4");
  EXPECT_EQ(e.menu.TituloItem(3), "Contest_2");
  EXPECT_EQ(e.menu.usuario, "Contest_2");  // profile 3 is the active one
  EXPECT_EQ(e.menu.TituloItem(4), "User4");
}

// The exclamation mark is outside the allowed characters, so box 2 shows User2. No message appears
// and the file keeps Field!, since loading must not write defaults over saved names.
TEST_F(ProfilesWindow, ARefusedSavedNameDoesNotOverwriteTheOthers) {
  Preparar("[User Profiles]\n1=Casa\n2=Field!\n3=Contest_2\n8=Ultimo\n");
  EXPECT_TRUE(avisos.cajas.empty());
  EXPECT_EQ(ventana->txtProfiles(1), "Casa");
  EXPECT_EQ(ventana->txtProfiles(2), "User2");
  EXPECT_EQ(ventana->txtProfiles(3), "Contest_2");
  EXPECT_EQ(ventana->txtProfiles(8), "Ultimo");
  EXPECT_EQ(Guardado(2), "Field!");
  EXPECT_EQ(Guardado(3), "Contest_2");
  EXPECT_EQ(e.menu.TituloItem(8), "Ultimo");
}

TEST_F(ProfilesWindow, ClosingWithoutOKChangesNothingAndTheWindowComesBackWithTheSavedNames) {
  Preparar("[User Profiles]\n1=Casa\n");
  const std::string antes = prueba::LeerBytes(ini);
  ventana->show();
  QTest::mouseClick(ventana->Caja(1), Qt::LeftButton);
  QTest::keyClicks(ventana->Caja(1), "Otro");
  ventana->close();
  EXPECT_EQ(prueba::LeerBytes(ini), antes);
  EXPECT_EQ(e.menu.TituloItem(1), "Casa");
  // Showing the window again must reload the saved names, or the abandoned Otro would still be in
  // the box and the next OK would save it.
  ventana->show();
  EXPECT_EQ(ventana->txtProfiles(1), "Casa");
}

}  // namespace
}  // namespace zirko
