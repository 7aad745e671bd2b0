// The QSO window offscreen: a contact typed into it and exported, the
// clipboard text of the Tolvar logger, the targets this system cannot serve.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "logbook/adif_log.h"
#include "logbook/country_table.h"
#include "logbook/qt/qso_window.h"
#include "platform/message_box.h"
#include "tests/support/temp_folder.h"
#include "tests/settings/support/fakes.h"

namespace zirko {
namespace {

// The station around the window: a fixed power, and a flag that shows whether the window asked to
// end automatic logging.
class EstacionQSOFalsa : public NullEstacionQSO {
 public:
  void QuitarAutoQSO() override { auto_qso = false; }
  std::optional<std::string> CaptionPotencia() const override { return "25 W"; }
  int32_t ColorDial() const override { return 0x80FF80; }
  bool auto_qso = true;
};

class QsoWindow : public ::testing::Test {
 protected:
  // The log file gets its header before it is loaded, so each test starts from a valid log without
  // contacts.
  QsoWindow() {
    prueba::EscribirBytes(adi, CabeceraADIF() + "\r\n");
    log.CargarLogADIF(adi);
    LogicaQSO::Partes p;
    p.log = &log;
    p.paises = &paises;
    p.cajas = &cajas;
    p.estacion = &estacion;
    p.ajustes = &ajustes;
    p.utc = [] { return FechaHoraUTC{2026, 12, 17, 14, 35}; };
    // The callback uses w, which is still null while make_unique runs, so it must not be called
    // before the assignment is done.
    w = std::make_unique<frmQSO>(p, [this] {
      w->PonerRuta(RutaQSO::ADIF, adi);
      w->PonerCasilla(DestinoQSO::chkFile, true);
    });
    w->Form_Load();
    w->PonerTexto(CampoQSO::txtFrecuencia, "14074.0");
    w->show();
  }
  // Sends the text key by key, so whatever the window does on each change happens as it would for
  // a user.
  void Teclear(CampoQSO c, const char* texto) {
    w->Caja(c)->clear();
    QTest::keyClicks(w->Caja(c), QString::fromLatin1(texto));
  }

  prueba::CarpetaTemporal dir;
  std::string adi = dir / "log.adi";
  CajasMensajeGrabadas cajas;
  TablaPaises paises;
  LogADIF log{cajas, "zirko@example.org"};
  EstacionQSOFalsa estacion;
  AjustesFijosFalsos ajustes;
  // Declared last and so destroyed first, while the log, the countries and the other parts it was
  // given by pointer still exist.
  std::unique_ptr<frmQSO> w;
};

TEST_F(QsoWindow, ATypedContactIsExportedToTheFileAndTheClipboard) {
  EXPECT_EQ(w->Caja(CampoQSO::txtPower)->text(), "25");  // from the main window at load
  EXPECT_TRUE(w->lblDirectorioADIF->isVisible());
  EXPECT_FALSE(w->lblDirectorioMixW2->isVisible());
  Teclear(CampoQSO::txtCallsign, "g4abc");
  EXPECT_EQ(w->Caja(CampoQSO::txtCallsign)->text(), "G4ABC");
  // Turning the text into capitals must leave the cursor after the last letter, or the next key
  // would land in the wrong place.
  EXPECT_EQ(w->Caja(CampoQSO::txtCallsign)->cursorPosition(), 5);
  EXPECT_EQ(w->Caja(CampoQSO::txtTimeON)->text(), "14:35");
  Teclear(CampoQSO::txtNombre, "John");
  Teclear(CampoQSO::txtLocator, "io93fw");
  // Nobody typed this value: it follows from the locator and is written with three digits.
  EXPECT_EQ(w->Caja(CampoQSO::txtDireccion)->text(), "005");
  Teclear(CampoQSO::txtRST, "+5");
  // The click goes near the left edge because the default is the centre of the widget, which can
  // lie outside the part of a check box that reacts.
  QTest::mouseClick(w->Marca(DestinoQSO::chkTolvar), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(w->Marca(DestinoQSO::chkTolvar)->isChecked());

  QTest::mouseClick(w->cmdGenerarADIF, Qt::LeftButton);

  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_FALSE(w->isVisible());
  const std::string& r = w->logica().sRegistro();
  EXPECT_NE(r.find("<CALL:5>G4ABC\r\n<NAME:4>John\r\n"), std::string::npos);
  // The plus sign is dropped, so "+5" is written as one character and the length says 1.
  EXPECT_NE(r.find("<RST_RCVD:1>5\r\n"), std::string::npos);
  EXPECT_NE(r.find("<GRIDSQUARE:6>IO93FW\r\n"), std::string::npos);
  const std::string archivo = prueba::LeerBytes(adi);
  // The record has to be the very end of the file; the 2 stands for the line break added after it.
  EXPECT_EQ(archivo.substr(archivo.size() - r.size() - 2), r + "\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "ZIRKO: <SAVE:1>Y" + r);
  // The loaded log knows the contact without another load, with 14074.0 turned into the 20M band.
  EXPECT_EQ(log.UltimoQSO("G4ABC").Banda, "20M");
}

TEST_F(QsoWindow, OutsideLoggersOfWindowsAreShownDisabledWithTheReason) {
  for (DestinoQSO d : {DestinoQSO::chkDXKeeper, DestinoQSO::chkLogger32}) {
    EXPECT_FALSE(w->Marca(d)->isEnabled());
    EXPECT_TRUE(w->Marca(d)->toolTip().contains("not available on this system"));
  }
  EXPECT_TRUE(w->Marca(DestinoQSO::chkMIXW2)->isEnabled());
  // A check stops the export with its message.
  QTest::mouseClick(w->cmdGenerarADIF, Qt::LeftButton);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Callsign wrong");
  // Automatic logging is turned off by the button even though the export was stopped. The window
  // stays open so that the callsign can be entered.
  EXPECT_FALSE(estacion.auto_qso);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(QsoWindow, AStoredPositionOffTheScreenStillShowsTheWindow) {
  const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
  // Both coordinates lie far beyond the lower right corner. Only the window's top left corner has
  // to come back into the usable area, whereas the negative position below must end exactly at
  // that area's corner.
  w->Colocar(zona.right() + 5000, zona.bottom() + 5000);
  EXPECT_TRUE(zona.contains(w->frameGeometry().topLeft()));
  w->Colocar(-3000, -3000);
  EXPECT_EQ(w->pos(), zona.topLeft());
  // A place where the whole window fits is kept.
  ASSERT_LE(30 + w->frameGeometry().width(), zona.width());
  w->Colocar(zona.left() + 30, zona.top() + 73);
  EXPECT_EQ(w->pos(), zona.topLeft() + QPoint(30, 73));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace zirko
