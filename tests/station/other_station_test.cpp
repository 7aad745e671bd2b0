// The other station's callsign box: upper case, country, flag, colours,
// underline, the start time and the outside-logger wait.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "logbook/adif_log.h"
#include "logbook/country_table.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "spots/spots.h"
#include "station/other_station.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

// Drives the logic behind the other station's callsign box with recording fakes in place of the
// window, the QSO form and the spot form. A test puts text in the fake view, whose change callback
// calls the station's change handler, and the handler's results land back in the fakes' fields,
// where the test reads them. The country table, the log and the look-up timer are real objects
// filled with small fixed data. Time comes from a fake clock and a settable UTC value, so no
// result depends on the day or speed of the run.
class VistaGrabada : public VistaOtraEstacion {
 public:
  std::function<void()> al_cambiar;
  std::string Texto() const override { return texto; }
  void PonerTexto(const std::string& t) override {
    // The handler writes the upper-case text back through this method, which calls the handler
    // again. Equal text must return here or the two would call each other without end: "dl1abc"
    // leads to "DL1ABC", and a further write of "DL1ABC" stops.
    if (t == texto) return;
    texto = t;
    ++cambios;
    if (al_cambiar) al_cambiar();
  }
  void CursorAlFinal() override { cursor = static_cast<int>(texto.size()); }
  void Subrayado(bool on) override { subrayado = on; }
  void Pais(const std::string& t, int32_t c) override {
    pais = t;
    color = c;
  }
  void Direccion(const std::string& t) override { direccion = t; }
  void MostrarQRZ(bool v) override { qrz = v; }
  bool Bandera(const std::string& ruta) override {
    bandera = ruta;
    // The path is recorded even when the result is false, so a test can check which file was asked
    // for.
    return !ruta.empty() && std::filesystem::exists(ruta);
  }
  void OcultarVoacap() override { voacap = false; }
  int32_t DialHz() const override { return static_cast<int32_t>(LeerDial(dial).hz); }
  std::string TextoDial() const override { return dial; }

  // The starting values differ from what a cleared box shows, so an empty or false result proves
  // that the code under test wrote it.
  std::string texto, pais, direccion = "123 deg", bandera = "x", dial = "7038.0";
  int32_t color = -1;
  int cursor = -1, cambios = 0;
  bool subrayado = true, qrz = true, voacap = true;
};

class QSOGrabado : public NullLogbook {
 public:
  void BorrarDestino() override { ++borrados; }
  void ActualizarCamposADIFDestino(const std::string& c, const std::string& h) override { campos.push_back(c + " " + h); }
  bool LocatorVacio() const override { return true; }
  void PonerNombre(const std::string&) override {}
  int borrados = 0;
  std::vector<std::string> campos;
};

class SpotGrabado : public NullSpots {
 public:
  void CallsignSpotInterno(const std::string& c) override { callsign = c; }
  std::string callsign;
};

class OtraEstacionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Flags");
    std::ofstream(dir / "Flags" / "Fed Rep of Germany.ico") << "x";
    paises.CargarTexto(
        "Fed. Rep. of Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n"
        "Spain: 14: 37: EU: 40.32: 3.43: -1.0: EA:\n    EA;\n");
    const std::string adi = (dir / "log.adi").string();
    // Each ADIF length must match its text, as in 20 for "Fed. Rep. of Germany".
    std::ofstream(adi) << "<EOH>\n<CALL:6>DL1ABC <BAND:3>40M <QSO_DATE:8>20261201 <COUNTRY:20>Fed. Rep. of Germany <EOR>\n";
    // Today is pinned to 16 December 2026, 15 days after the logged contact.
    log.PonerHoy([] { return std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{16}}; });
    log.CargarLogADIF(adi);
    // The callback reads otra when it runs, so no text may be put in the view before otra is
    // created below.
    vista.al_cambiar = [this] { otra->txtDestination_Change(); };
    OtraEstacion::Vecinos v;
    v.vista = &vista;
    v.qso = &qso;
    v.spot = &spot;
    v.paises = &paises;
    v.log = &log;
    v.tmrBuscarQSOenLogExterno = &tmr;
    // Read at each call, so a test can change the time after construction.
    v.utc = [this] { return ahora; };
    v.carpeta_flags = (dir / "Flags").string();
    otra = std::make_unique<OtraEstacion>(v);
    ahora.wHour = 9;
    ahora.wMinute = 5;
  }

  prueba::CarpetaTemporal dir{"zirko-other"};
  RelojFalso reloj;
  Timer tmr{reloj, "tmrBuscarQSOenLogExterno"};
  VistaGrabada vista;
  QSOGrabado qso;
  SpotGrabado spot;
  TablaPaises paises;
  CajasMensajeGrabadas cajas;
  LogADIF log{cajas, "x"};
  TiempoSistema ahora;
  // Declared last and so destroyed first, before the members it was given pointers to.
  std::unique_ptr<OtraEstacion> otra;
};

TEST_F(OtraEstacionTest, LowerCaseBecomesUpperWithCountryFlagAndUnderline) {
  vista.PonerTexto("dl1abc");
  EXPECT_EQ(vista.texto, "DL1ABC");
  EXPECT_EQ(vista.cursor, 6);
  EXPECT_EQ(vista.pais, "Fed. Rep. of Germany (EU)");
  EXPECT_EQ(vista.color, 0);  // in the log
  EXPECT_EQ(vista.bandera, (dir / "Flags" / "Fed Rep of Germany.ico").string());
  EXPECT_TRUE(vista.qrz);
  EXPECT_TRUE(vista.subrayado);  // worked on 40 m 15 days ago
  EXPECT_EQ(vista.direccion, "");
  EXPECT_FALSE(vista.voacap);
  // One entry, although the handler ran for the typed text and again for its upper-case form.
  EXPECT_EQ(qso.campos, std::vector<std::string>{"DL1ABC 09:05"});
  EXPECT_EQ(spot.callsign, "DL1ABC");
  EXPECT_TRUE(tmr.Enabled());
  EXPECT_EQ(tmr.Interval(), 2000);
  // Another band: no underline.
  vista.dial = "14065.0";
  // Changing the dial field raises no event, so the refresh is called by hand. The log holds this
  // callsign on 40 m only.
  otra->RefrescarSubrayado();
  EXPECT_FALSE(vista.subrayado);
}

TEST_F(OtraEstacionTest, UnloggedCountryIsRedAndAMissingFlagKeepsTheName) {
  vista.PonerTexto("EA4ABC");
  EXPECT_EQ(vista.pais, "Spain (EU)");
  // The only logged contact is with Germany, so Spain gets 255 instead of 0.
  EXPECT_EQ(vista.color, 255);
  EXPECT_EQ(vista.bandera, (dir / "Flags" / "Spain.ico").string());  // no such file
  EXPECT_TRUE(vista.qrz);
  EXPECT_FALSE(vista.subrayado);
}

TEST_F(OtraEstacionTest, ShortOrUnknownCallsigns) {
  // Three characters are too few even though DL is a known prefix.
  vista.PonerTexto("DL1");
  EXPECT_EQ(vista.pais, "");
  EXPECT_FALSE(vista.qrz);
  EXPECT_EQ(vista.bandera, "");
  EXPECT_FALSE(vista.subrayado);
  EXPECT_TRUE(qso.campos.empty());
  EXPECT_EQ(spot.callsign, "");
  EXPECT_FALSE(tmr.Enabled());
  // Unknown prefix: the forms and the time are updated, nothing shown, the
  // timer left as it was.
  vista.subrayado = true;
  ahora.wMinute = 6;
  vista.PonerTexto("QQ1ABC");
  EXPECT_EQ(qso.campos, std::vector<std::string>{"QQ1ABC 09:06"});
  EXPECT_EQ(spot.callsign, "QQ1ABC");
  EXPECT_EQ(vista.pais, "");
  EXPECT_FALSE(vista.qrz);
  // The test set this to true itself, and the log has no such callsign, so true means the
  // underline was left alone.
  EXPECT_TRUE(vista.subrayado);
  EXPECT_FALSE(tmr.Enabled());
}

TEST_F(OtraEstacionTest, KeystrokesRestartTheLookUpAndAClickCancelsIt) {
  vista.PonerTexto("DL1AB");
  reloj.Avanzar(1500);
  vista.PonerTexto("DL1ABC");
  // Now 3000 ms after the first text but 1500 ms after the second: a 2000 ms wait not restarted
  // would have run out already.
  reloj.Avanzar(1500);
  EXPECT_TRUE(tmr.Enabled());
  // The click empties the box, which runs the change handler with empty text.
  otra->txtDestination_Click();
  EXPECT_FALSE(tmr.Enabled());
  EXPECT_EQ(vista.texto, "");
  EXPECT_EQ(vista.pais, "");
  EXPECT_FALSE(vista.qrz);
  EXPECT_FALSE(vista.subrayado);
  EXPECT_EQ(vista.bandera, "");
}

TEST(FlagName, OnlyLettersDigitsBlanksAndHyphens) {
  EXPECT_EQ(NombreArchivoBandera("Fed. Rep. of Germany"), "Fed Rep of Germany");
  // The ampersand goes but the blanks on both sides stay, hence two in a row.
  EXPECT_EQ(NombreArchivoBandera("Agalega & St. Brandon"), "Agalega  St Brandon");
  EXPECT_EQ(NombreArchivoBandera("Guinea-Bissau"), "Guinea-Bissau");
  EXPECT_EQ(NombreArchivoBandera("../../etc/passwd"), "etcpasswd");
  // Nothing is left of this name, so the path is empty rather than "/f/.ico".
  EXPECT_EQ(RutaBandera("/f", "../.."), "");
  EXPECT_EQ(RutaBandera("/f", "Spain"), "/f/Spain.ico");
  EXPECT_EQ(RutaBandera("", "Spain"), "");
}

}  // namespace
}  // namespace zirko
