// The VOACAP window offscreen (its boxes, labels and settings section) and
// the two queries from the spot networks' façade, the browser call recorded
// through the page opener and the power warning through the message boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/message_box.h"
#include "settings/settings_store.h"
#include "spots/qt/program_spots.h"
#include "spots/qt/voacap_window.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

class VoacapWindow : public ::testing::Test {
 protected:
  std::string Archivo() {
    std::stringstream s;
    s << std::ifstream(ini).rdbuf();
    return s.str();
  }
  prueba::CarpetaTemporal dir{"voacap-window"};
  // Built from dir, so dir has to stay declared first.
  std::string ini = (dir / "Zirko.ini").string();
};

TEST_F(VoacapWindow, LoadsTheSectionWorksOutEveryRowAndStoresItOnClose) {
  std::ofstream(ini) << "[VOACAP]\r\nPower=100\r\nSWR5=1\r\nAntenna Gain5=0\r\n";
  SettingsStore store(ini, (dir / "clave").string());
  frmVoacap w(nullptr, &store);
  // Showing the window loads the section and works out the rows. Row 5 has 100 W, gain 0 and SWR 1
  // on the initial 20 m and 1 m of feeder: 21 x 0.02666 = 0.56 dB, which leaves 88 W.
  w.show();
  EXPECT_EQ(w.txtPower->text(), "100");
  EXPECT_EQ(w.txtSWR[2]->text(), "1.5");  // no key: the initial text
  EXPECT_EQ(w.lblCoaxLoss[4]->text(), "0.6");
  EXPECT_EQ(w.lblEIRP[4]->text(), "88");
  EXPECT_EQ(w.txtBanda[8]->text(), "10m");
  EXPECT_EQ(w.txtBanda[4]->palette().color(QPalette::Base), QColor(255, 204, 0));

  // Whole numbers only in the power and length boxes; every row again.
  w.txtLongitud1->clear();
  QTest::keyClicks(w.txtLongitud1, "12.5");
  EXPECT_EQ(w.txtLongitud1->text(), "125");
  // The feeder is now 126 m long and loses about 3.36 dB, which leaves some 46 W of the 100.
  const QString antes = w.lblEIRP[4]->text();
  EXPECT_NE(antes, "88");
  // A decimal comma becomes a point; an SWR below 1 leaves that row alone.
  w.txtSWR[4]->clear();
  // The box is empty and then holds 0 on the way to 0.9; had either been worked out to another
  // figure, that figure would still stand in the label.
  QTest::keyClicks(w.txtSWR[4], "0,9");
  EXPECT_EQ(w.txtSWR[4]->text(), "0.9");
  EXPECT_EQ(w.lblEIRP[4]->text(), antes);

  QTest::mouseClick(w.findChild<QWidget*>("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  const std::string texto = Archivo();
  // What is stored is the text in the box, so an SWR too low to calculate with is saved as well.
  for (const char* clave : {"Longitud1=125", "SWR5=0.9", "Antenna Gain1=-6", "Power=100"})
    EXPECT_NE(texto.find(clave), std::string::npos) << clave << "\n" << texto;
}

TEST_F(VoacapWindow, QueriesOpenTheirAddressInTheBrowserOrWarn) {
  CajasMensajeGrabadas cajas;
  RelojFalso reloj;
  std::vector<std::string> abiertas;
  SpotsDelPrograma::Fuentes f;
  f.datos = [] {
    DatosPropios d;
    d.indicativo = "EA4ABC";
    d.locator = "IN80dk";
    return d;
  };
  // Year, month and hour, which become year=2026, month=3 and time=7 in the addresses.
  f.utc = [] { return std::array<int, 3>{2026, 3, 7}; };
  f.destino = [] { return std::string("DL1XYZ"); };
  f.locator_qso = [] { return std::string("JN58td"); };
  f.abrir_pagina = [&](const std::string& u) { abiertas.push_back(u); };
  f.direccion = [](const std::string& clave) {
    return clave == kClaveVoacap ? std::string("https://voacap.example/hf/") : std::string();
  };
  SpotsDelPrograma spots(reloj, cajas, std::move(f));
  // With no settings store, loading leaves the initial texts. The window is not shown: the queries
  // use its boxes and labels all the same.
  frmVoacap& w = spots.CrearVentanaVoacap(nullptr, nullptr);
  w.Cargar();
  w.txtPower->setText("100");
  w.txtSWR[8]->setText("1");
  w.txtAntennaGain[8]->setText("0");

  spots.VoacapPuntoAPunto("Long");
  // Rows are counted from 1 here, so 9 is the row with index 8 in the window.
  spots.VoacapArea("Short", 9);
  ASSERT_EQ(abiertas.size(), 2u);
  EXPECT_EQ(abiertas[0],
            "https://voacap.example/hf/voacap.php?year=2026&month=3&txname=EA4ABC&txlat=40.4375&txlon=-3.7083"
            "&txantenna=isotrope.ant&txpower=0.100&txmode=22&rxname=DL1XYZ&rxlat=48.1458&rxlon=11.6250"
            "&rxantenna=isotrope.ant&path=Long");
  // Row 9: 21 m x 0.04 dB/m = 0.84 dB, 82 W.
  EXPECT_EQ(w.lblEIRP[8]->text(), "82");
  EXPECT_EQ(abiertas[1],
            "https://voacap.example/hf/voaarea.php?time=7&band=28.295&year=2026&month=3&txname=EA4ABC"
            "&txlat=40.4375&txlon=-3.7083&txantenna=isotrope.ant&txpower=0.082&txmode=17"
            "&rxantenna=isotrope.ant&path=Short");
  EXPECT_TRUE(cajas.cajas.empty());

  // Without a power both queries stop at the warning: the address count stays at 2 and each call
  // adds one box.
  w.txtPower->clear();
  spots.VoacapPuntoAPunto("Short");
  spots.VoacapArea("Long", 1);
  EXPECT_EQ(abiertas.size(), 2u);
  ASSERT_EQ(cajas.cajas.size(), 2u);
  EXPECT_EQ(cajas.cajas[0].titulo, "VOACAP Error");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
}

TEST_F(VoacapWindow, TheProgramsUnloadStoresALoadedWindow) {
  CajasMensajeGrabadas cajas;
  RelojFalso reloj;
  SettingsStore store(ini, (dir / "clave").string());
  // No source functions are given, which is enough because this test makes no query.
  SpotsDelPrograma spots(reloj, cajas, {});
  frmVoacap& w = spots.CrearVentanaVoacap(nullptr, &store);
  spots.CerrarSockets();  // never loaded: nothing written
  EXPECT_FALSE(std::filesystem::exists(ini));
  // Loading is what makes the window worth storing; it is never shown here.
  w.Cargar();
  w.txtPower->setText("400");
  spots.CerrarSockets();
  EXPECT_NE(Archivo().find("Power=400"), std::string::npos);
}

}  // namespace
}  // namespace zirko
