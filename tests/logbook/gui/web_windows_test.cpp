// The account windows and the automatic-QSO list offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "logbook/qt/web_windows.h"

namespace zirko {
namespace {

class WebWindows : public ::testing::Test {};

TEST_F(WebWindows, AnAccountWindowSavesOnOKAndOpensItsPages) {
  int guardadas = 0, cargadas = 0;
  std::vector<bool> paginas;
  // The braces hold the callbacks in order: load, save, and the page opener, whose flag comes as
  // true from Label2 and false from the image.
  VentanaCuentaWeb eqsl(VentanaCuentaWeb::Tipo::EQSL, {[&] { ++cargadas; }, [&] { ++guardadas; },
                                                       [&](bool alta) { paginas.push_back(alta); }});
  eqsl.show();
  EXPECT_EQ(cargadas, 1) << "each opening reads the settings";
  eqsl.usuario->setText("G4ABC");
  eqsl.secreto->setText("pw");
  EXPECT_EQ(eqsl.secreto->echoMode(), QLineEdit::Password);
  // The box was filled above, so finding it empty proves that the click cleared it.
  QTest::mouseClick(eqsl.usuario, Qt::LeftButton);
  EXPECT_TRUE(eqsl.usuario->text().isEmpty()) << "a click into the user box empties it";
  QTest::mouseClick(eqsl.Label2, Qt::LeftButton);
  QTest::mouseClick(eqsl.imagen, Qt::LeftButton);
  EXPECT_EQ(paginas, (std::vector<bool>{true, false}));
  QTest::mouseClick(eqsl.cmdOK, Qt::LeftButton);
  EXPECT_EQ(guardadas, 1);
  EXPECT_FALSE(eqsl.isVisible());
  // OK only hid the window; showing the same object again runs the load callback a second time.
  eqsl.show();
  EXPECT_EQ(cargadas, 2);

  // Built with no callbacks and never shown: the clicks go straight to its widgets.
  VentanaCuentaWeb hamlog(VentanaCuentaWeb::Tipo::HAMLog, {});
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(hamlog.chkOpenQSO, nullptr);
  EXPECT_EQ(hamlog.chkOpenQSO->objectName(), "chkOpenQSO");
  hamlog.secreto->setText("pw");
  QTest::mouseClick(hamlog.secreto, Qt::LeftButton);
  EXPECT_EQ(hamlog.secreto->text(), "pw") << "only eQSL's boxes empty on a click";
}

TEST_F(WebWindows, TheListPutsTheNewestFirstAndClosingKeepsIt) {
  frmAutoQSO lista;
  lista.show();
  lista.AnadirLinea("05/03/2026 07:14 7038 G4ABC <--> EA4ZZ 1865 km -21 dB -15 dB \r\n");
  lista.AnadirLinea("05/03/2026 08:00 7038 DL1XYZ <--> EA4ZZ 900 km -18 dB -12 dB \r\n");
  // The later line comes first. Each "\r\n" has become a single "\n" between lines, the last line
  // has none, and the space before the line end is kept.
  EXPECT_EQ(lista.Texto(),
            "05/03/2026 08:00 7038 DL1XYZ <--> EA4ZZ 900 km -18 dB -12 dB \n"
            "05/03/2026 07:14 7038 G4ABC <--> EA4ZZ 1865 km -21 dB -15 dB ");
  lista.close();
  EXPECT_FALSE(lista.isVisible());
  EXPECT_FALSE(lista.Texto().empty());
  // Closing leaves the text in place; this button is what empties it.
  QTest::mouseClick(lista.Command1, Qt::LeftButton);
  EXPECT_TRUE(lista.Texto().empty());
}

}  // namespace
}  // namespace zirko
