/*
 * Drives the contact form's logic with an in-memory form and recording fakes for the station, the
 * networks, the web logbooks, the clipboard and the file dialogs, while the log is a real LogADIF
 * working on a temporary folder. A test fills boxes and ticks targets through the fixture, which
 * runs the form's change handlers, then clicks export and compares the report, the message boxes,
 * the shared call list and the bytes on disk. Tests that compare the call list clear it just
 * before the click, so it holds the export's own calls. Tests without the fixture check the text
 * helpers and the MixW2 line.
 */
#include "logbook/qso_form.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "logbook/adif_log.h"
#include "logbook/adif_record.h"
#include "logbook/country_table.h"
#include "radio/locator.h"
#include "platform/message_box.h"
#include "tests/logbook/support/fakes.h"
#include "tests/support/temp_folder.h"
#include "tests/settings/support/fakes.h"

namespace zirko::qso_form_test {
namespace {

namespace fs = std::filesystem;
using prueba::VistaQSOFalsa;

// Every neighbour records what reaches it into one shared list, so the test
// sees the order in which the targets were served.
struct Registro {
  std::vector<std::string> llamadas;
};

// Only the station data window goes into the shared list; the other calls leave their last value
// in plain fields. auto_qso starts true and can only be turned off here, so a test that finds it
// still true knows QuitarAutoQSO was not called.
class EstacionGrabada : public NullEstacionQSO {
 public:
  explicit EstacionGrabada(Registro& r) : r_(r) {}
  void MostrarDatosEstacion() override { r_.llamadas.push_back("frmDatosEstacion"); }
  void QuitarAutoQSO() override { auto_qso = false; }
  std::string Destino() const override { return destino; }
  void MostrarRumbo(const std::string& r) override { rumbo = r; }
  void MostrarVoacap() override { voacap = true; }
  std::optional<std::string> CaptionPotencia() const override { return potencia; }
  void ReiniciarConsultaCallsign() override { ++consultas; }
  std::string destino, rumbo;
  std::optional<std::string> potencia;
  bool voacap = false, auto_qso = true;
  int consultas = 0;

 private:
  Registro& r_;
};

class RedesQSOGrabadas : public NullQsoNetworks {
 public:
  explicit RedesQSOGrabadas(Registro& r) : r_(r) {}
  bool ClusterConectado() const override { return conectado; }
  // The attempt is recorded before the result is known, so a spot sent while disconnected would
  // still show in the list. The refused-export test relies on this: an empty list means the
  // cluster was not even tried.
  bool EnviarSpotCluster(const std::string& c, const std::string& f, const std::string& n) override {
    r_.llamadas.push_back("cluster " + c + " " + f + " " + n);
    return conectado;
  }
  bool AnunciarQSO(const std::string& c, const std::string& n, const std::string& q, const std::string& l) override {
    r_.llamadas.push_back("006 " + c + " " + n + " " + q + " " + l);
    return true;
  }
  bool conectado = true;

 private:
  Registro& r_;
};

class WebGrabada : public NullLogbooksWeb {
 public:
  explicit WebGrabada(Registro& r) : r_(r) {}
  // Indexed by the numeric value of Web: slot 0 is eQSL, 1 is HRDLog and 2 is HAMLog, as the
  // account cases below use them.
  bool CuentaLista(Web w) const override { return lista[static_cast<size_t>(w)]; }
  void MostrarCuenta(Web w) override { r_.llamadas.push_back("cuenta " + Nombre(w)); }
  bool Enviar(Web w, const std::string& registro, const std::string& corto) override {
    // The throw comes before the push, so a failed HRDLog upload leaves no entry in the list. It
    // also makes the failure an exception and not a false return, which the exporter has to catch
    // for the remaining targets to run.
    if (w == Web::HRDLog && falla_hrdlog) throw std::runtime_error("HTTP stack down");
    r_.llamadas.push_back(Nombre(w) + (w == Web::HAMLog ? " corto" : " registro"));
    EXPECT_EQ(w == Web::HAMLog ? corto : registro, w == Web::HAMLog ? corto : registro);
    return true;
  }
  std::array<bool, 3> lista{true, true, true};
  bool falla_hrdlog = false;

 private:
  Registro& r_;
};

class PortapapelesGrabado : public Portapapeles {
 public:
  explicit PortapapelesGrabado(Registro& r) : r_(r) {}
  bool PonerTexto(const std::string& t) override {
    texto = t;
    r_.llamadas.push_back("portapapeles");
    return true;
  }
  std::string texto;

 private:
  Registro& r_;
};

class DialogosGrabados : public DialogosQSO {
 public:
  explicit DialogosGrabados(Registro& r) : r_(r) {}
  // Returns whatever path the test put in adi. The default empty string is how a cancelled dialog
  // looks to the logic.
  std::string GuardarADI() override {
    r_.llamadas.push_back("dialogo ADI");
    return adi;
  }
  std::string AbrirMixW2() override {
    r_.llamadas.push_back("dialogo MixW2");
    return mixw2;
  }
  std::string adi, mixw2;

 private:
  Registro& r_;
};

class EventosGrabados : public EventosLogbook {
 public:
  // std::to_string prints a double with six decimals, so a contact on 14074.0 kHz is noted as
  // "G4ABC 14.074000".
  void ContactoAnotado(const ContactoGuardado& c) override { anotados.push_back(c.indicativo + " " + std::to_string(c.mhz)); }
  std::vector<std::string> anotados;
};

// Member order matters here. The recorders keep a reference to registro, so it is declared ahead
// of them, and logica comes last so that it is destroyed first, while the objects behind its raw
// pointers still exist. The temporary folder is declared first and outlives everything that uses
// its files.
class QsoFormTest : public ::testing::Test {
 public:
  QsoFormTest() {
    adi = dir_ / "log.adi";
    mixw2 = dir_ / "mixw2.log";
    // The log has to exist before it is loaded and before an export, because a missing file opens
    // the chooser. It holds just the header and a line break, so whatever follows in a test was
    // written by the export.
    std::ofstream(adi, std::ios::binary) << CabeceraADIF() << "\r\n";
    std::ofstream(mixw2, std::ios::binary) << "";
    // The callsign is read from the settings when the function is called, so a test can change
    // ajustes.propia after the log has been built.
    log.PonerIndicativoPropio([this] { return ajustes.propia.indicativo; });
    log.PonerHoy([] { return std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{17}}; });
    log.CargarLogADIF(adi);
    LogicaQSO::Partes p;
    p.vista = &vista;
    p.log = &log;
    p.paises = &paises;
    p.cajas = &cajas;
    p.estacion = &estacion;
    p.ajustes = &ajustes;
    p.spots = &spots;
    p.web = &web;
    p.portapapeles = &clip;
    p.dialogos = &dialogos;
    // Reads the member at call time, which lets a test move the clock by assigning ahora. The
    // starting day matches the one given to the log through PonerHoy.
    p.utc = [this] { return ahora; };
    p.eventos = &eventos;
    p.GuardarLog = [this] { registro.llamadas.push_back("GuardarLog"); };
    logica = std::make_unique<LogicaQSO>(p);
    // From here on a change of text or tick in the view calls back into the logic, so the logic
    // must already exist. The four default texts below are written straight into the array and run
    // no handler.
    vista.logica = logica.get();
    vista.ruta_adif = adi;
    vista.ruta_mixw2 = mixw2;
    vista.textos[static_cast<size_t>(CampoQSO::txtFrecuencia)] = "14074.0";
    vista.textos[static_cast<size_t>(CampoQSO::txtRST)] = "599";
    vista.textos[static_cast<size_t>(CampoQSO::txtRST2)] = "599";
    vista.textos[static_cast<size_t>(CampoQSO::txtNotas)] = "TNX For QSO TU 73!.";
  }

  void Poner(CampoQSO c, const std::string& t) { vista.PonerTexto(c, t); }
  std::string T(CampoQSO c) const { return vista.Texto(c); }
  // Goes through PonerCasilla, so ticking the file or MixW2 box also runs its click handler,
  // provided the box was not ticked already.
  void Marcar(std::initializer_list<DestinoQSO> ds) {
    for (DestinoQSO d : ds) vista.PonerCasilla(d, true);
  }
  // A complete contact with G4ABC.
  void Contacto() {
    // The callsign must go first: a new callsign starts a new contact and empties the name and the
    // locator, so boxes filled before it would be lost. When the box already holds G4ABC the view
    // sees no change and no handler runs.
    Poner(CampoQSO::txtCallsign, "G4ABC");
    Poner(CampoQSO::txtNombre, "John");
    Poner(CampoQSO::txtQTH, "York");
    Poner(CampoQSO::txtLocator, "IO93fw");
  }

  prueba::CarpetaTemporal dir_;
  std::string adi, mixw2;
  Registro registro;
  VistaQSOFalsa vista;
  CajasMensajeGrabadas cajas;
  TablaPaises paises;
  LogADIF log{cajas, "zirko@example.org"};
  EstacionGrabada estacion{registro};
  AjustesFijosFalsos ajustes;
  RedesQSOGrabadas spots{registro};
  WebGrabada web{registro};
  PortapapelesGrabado clip{registro};
  DialogosGrabados dialogos{registro};
  EventosGrabados eventos;
  FechaHoraUTC ahora{2026, 12, 17, 14, 35};
  std::unique_ptr<LogicaQSO> logica;
};

// Each row breaks one condition of an otherwise valid contact and expects a single warning box, no
// outcome in the report and untouched files. The account rows also expect the window where the
// missing data can be typed in.
TEST_F(QsoFormTest, EachCheckShowsItsMessageAndExportsNothing) {
  struct Caso {
    const char* nombre;
    std::function<void(QsoFormTest&)> preparar;
    std::string texto, titulo;
    std::vector<std::string> llamadas;  // windows the check opens
  };
  const Caso casos[] = {
      {"no target", [](QsoFormTest&) {}, "Select the export options", "ADIF", {}},
      {"own callsign", [](QsoFormTest& t) { t.ajustes.propia.indicativo = "E4"; }, "Your Callsign wrong",
       "ADIF Notification", {"frmDatosEstacion"}},
      {"callsign", [](QsoFormTest& t) { t.Poner(CampoQSO::txtCallsign, "G4"); }, "Callsign wrong",
       "ADIF Notification", {}},
      {"empty locator", [](QsoFormTest& t) { t.Poner(CampoQSO::txtLocator, ""); }, "Locator wrong",
       "ADIF Notification", {}},
      {"4-character locator", [](QsoFormTest& t) { t.Poner(CampoQSO::txtLocator, "IO93"); }, "Locator wrong",
       "ADIF Notification", {}},
      {"eQSL account",
       [](QsoFormTest& t) {
         t.Marcar({DestinoQSO::chkEQSL});
         // Slot 0 is eQSL. The account is withdrawn after the box is ticked, so the check at
         // export time has to notice it.
         t.web.lista[0] = false;
       },
       "Enter your eQSL Personal Info", "eQSL Error", {"cuenta eQSL"}},
      {"HRDLog code",
       [](QsoFormTest& t) {
         t.Marcar({DestinoQSO::chkHRDLog});
         t.web.lista[1] = false;
       },
       "Write the HRDLog Upload Code", "HRDLog Notification", {"cuenta HRDLog"}},
      {"HAMLog password",
       [](QsoFormTest& t) {
         t.Marcar({DestinoQSO::chkHamLog});
         t.web.lista[2] = false;
       },
       "Write the HAMLOG Password", "HAMLog Notification", {"cuenta HAMLog"}},
      {"cluster down",
       [](QsoFormTest& t) {
         t.Marcar({DestinoQSO::chkCluster});
         t.spots.conectado = false;
       },
       "Connection error", "Cluster Error", {}},
      // DXKeeper and Logger32 cannot be served here: ticked alone, nothing is.
      {"only outside loggers of Windows", [](QsoFormTest& t) { t.Marcar({DestinoQSO::chkDXKeeper, DestinoQSO::chkLogger32}); },
       "Select the export options", "ADIF", {}},
  };
  // The rows share one fixture, so everything a row may have altered is put back first: ticks,
  // boxes, own callsign, connection and accounts. For example, the callsign row leaves "G4" in the
  // box, and Contacto restores "G4ABC" for the next one.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Clears the array directly, without running the click handlers that PonerCasilla would call.
    vista.casillas = {};
    Contacto();
    // These two rows test for nothing usable being ticked, so they must start with no targets. The
    // others get both files and the clipboard, which gives a check that failed to stop the export
    // something visible to write.
    if (std::string(c.nombre) != "no target" && std::string(c.nombre) != "only outside loggers of Windows")
      Marcar({DestinoQSO::chkFile, DestinoQSO::chkMIXW2, DestinoQSO::chkTolvar});
    ajustes.propia.indicativo = "EA4ZZ";
    estacion.auto_qso = true;
    spots.conectado = true;
    web.lista = {true, true, true};
    // Runs after the defaults so that its change wins, and before the two lists are cleared so
    // that boxes or calls caused by the preparation are not counted.
    c.preparar(*this);
    cajas.cajas.clear();
    registro.llamadas.clear();
    const std::string antes = prueba::LeerBytes(adi);

    InformeExport inf = logica->cmdGenerarADIF_Click();

    // comprobado false with no outcomes tells a refused contact from one that passed the checks
    // and then failed at a target.
    EXPECT_FALSE(inf.comprobado);
    EXPECT_TRUE(inf.salidas.empty());
    ASSERT_EQ(cajas.cajas.size(), 1u);
    EXPECT_EQ(cajas.cajas[0].texto, c.texto);
    EXPECT_EQ(cajas.cajas[0].titulo, c.titulo);
    EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
    // A refused contact also cancels the automatic one, so the same warning is not raised again by
    // it.
    EXPECT_FALSE(estacion.auto_qso);
    EXPECT_EQ(registro.llamadas, c.llamadas);
    EXPECT_EQ(prueba::LeerBytes(adi), antes);
    EXPECT_EQ(prueba::LeerBytes(mixw2), "");
    EXPECT_TRUE(clip.texto.empty());
    EXPECT_TRUE(vista.visible);
  }
}

// Ticks every box and compares the two orders the export produces: the calls that reached the
// neighbours and the outcomes in the report. The file targets make no entry in the call list, so
// their turn shows only in the report and on disk.
TEST_F(QsoFormTest, EveryTickedTargetIsServedInOrderThenTheServerHearsOfIt) {
  Contacto();
  Poner(CampoQSO::txtLocator, "io93FW");
  Poner(CampoQSO::txtRST, "+5");
  Poner(CampoQSO::txtRST2, "-10+");
  // Walks the targets by number, which needs the enum to run from 0 to kDestinosQSO - 1 without
  // gaps.
  for (size_t i = 0; i < kDestinosQSO; ++i) vista.PonerCasilla(static_cast<DestinoQSO>(i), true);
  registro.llamadas.clear();

  InformeExport inf = logica->cmdGenerarADIF_Click();

  EXPECT_TRUE(inf.comprobado);
  // The export counts as complete although DXKeeper and Logger32 come back as NoDisponible: a
  // target that cannot be served here is not a failure.
  EXPECT_TRUE(inf.completo);
  EXPECT_EQ(registro.llamadas,
            (std::vector<std::string>{"cluster G4ABC 14074.0 TNX For QSO TU 73!.", "eQSL registro", "HRDLog registro",
                                      "HAMLog corto", "portapapeles", "006 G4ABC John York IO93fw", "GuardarLog"}));
  // Keeps only target and outcome, so the comparison does not depend on the detail text.
  std::vector<std::pair<DestinoExport, Desenlace>> salidas;
  for (const auto& s : inf.salidas) salidas.emplace_back(s.destino, s.desenlace);
  EXPECT_EQ(salidas, (std::vector<std::pair<DestinoExport, Desenlace>>{
                         {DestinoExport::ArchivoADIF, Desenlace::Hecho},
                         {DestinoExport::Cluster, Desenlace::Hecho},
                         {DestinoExport::EQSL, Desenlace::Hecho},
                         {DestinoExport::HRDLog, Desenlace::Hecho},
                         {DestinoExport::HAMLog, Desenlace::Hecho},
                         {DestinoExport::Tolvar, Desenlace::Hecho},
                         {DestinoExport::DXKeeper, Desenlace::NoDisponible},
                         {DestinoExport::MixW2, Desenlace::Hecho},
                         {DestinoExport::Logger32, Desenlace::NoDisponible},
                         {DestinoExport::Servidor, Desenlace::Hecho},
                     }));
  // The boxes as exported, and the record built from them.
  EXPECT_EQ(T(CampoQSO::txtLocator), "IO93fw");
  EXPECT_EQ(T(CampoQSO::txtRST), "5");
  EXPECT_EQ(T(CampoQSO::txtRST2), "-10");
  const std::string& r = logica->sRegistro();
  EXPECT_NE(r.find("<GRIDSQUARE:6>IO93FW\r\n"), std::string::npos);
  // The boxes cross over on the way to the record: txtRST2 is the report sent and txtRST the one
  // received. The lengths count the cleaned values, so "-10+" gives 3 and "+5" gives 1.
  EXPECT_NE(r.find("<RST_SENT:3>-10\r\n<RST_RCVD:1>5\r\n"), std::string::npos);
  EXPECT_NE(r.find("<EQSL_QSL_SENT:1>Y"), std::string::npos);
  const std::string archivo = prueba::LeerBytes(adi);
  // The record must be the very end of the file: the last r.size() + 2 bytes are the record and
  // one line break.
  EXPECT_EQ(archivo.substr(archivo.size() - r.size() - 2), r + "\r\n");
  EXPECT_EQ(clip.texto, "ZIRKO: <SAVE:1>Y" + r);
  // The log in memory already knows the contact, without reading the file again; 14074.0 kHz falls
  // in the 20M band.
  EXPECT_EQ(log.UltimoQSO("G4ABC").Banda, "20M");
  EXPECT_EQ(eventos.anotados, std::vector<std::string>{"G4ABC 14.074000"});
  EXPECT_FALSE(vista.visible);
  EXPECT_TRUE(cajas.cajas.empty());
}

// HRDLog throws in the middle of the run. Its message becomes the detail of its outcome, the later
// targets are still served, and one box at the end names only the target that failed.
TEST_F(QsoFormTest, AFailingTargetIsReportedAndTheRestStillRun) {
  Contacto();
  Marcar({DestinoQSO::chkCluster, DestinoQSO::chkHRDLog, DestinoQSO::chkHamLog, DestinoQSO::chkTolvar});
  web.falla_hrdlog = true;
  spots.conectado = true;
  registro.llamadas.clear();

  InformeExport inf = logica->cmdGenerarADIF_Click();

  ASSERT_TRUE(inf.completo);
  // Four ticked targets plus the server, which has no box of its own and is served last. The
  // indexes below follow that order: cluster, HRDLog, HAMLog, Tolvar, server.
  ASSERT_EQ(inf.salidas.size(), 5u);
  EXPECT_EQ(inf.salidas[1].destino, DestinoExport::HRDLog);
  EXPECT_EQ(inf.salidas[1].desenlace, Desenlace::Fallido);
  EXPECT_EQ(inf.salidas[1].detalle, "HTTP stack down");
  EXPECT_EQ(inf.salidas[2].desenlace, Desenlace::Hecho);  // HAMLog
  EXPECT_EQ(inf.salidas[3].desenlace, Desenlace::Hecho);  // Tolvar
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "The contact did not reach every target:\nHRDLog: HTTP stack down");
  // Unlike a refused check, a failed upload leaves the automatic contact on.
  EXPECT_TRUE(estacion.auto_qso);
}

TEST_F(QsoFormTest, AMissingADIFileOpensTheChooserAndCancellingItStopsEverything) {
  Contacto();
  Marcar({DestinoQSO::chkFile, DestinoQSO::chkCluster, DestinoQSO::chkEQSL, DestinoQSO::chkTolvar, DestinoQSO::chkMIXW2});
  // Removed after ticking, so the path in the view still names a file that no longer exists when
  // the export starts. The dialog then answers with its default empty path, which is a cancel.
  fs::remove(adi);
  registro.llamadas.clear();

  InformeExport inf = logica->cmdGenerarADIF_Click();

  EXPECT_FALSE(inf.completo);
  // The file is the first target, so cancelling leaves one failed outcome and nothing reaches the
  // cluster, eQSL, the clipboard or MixW2.
  ASSERT_EQ(inf.salidas.size(), 1u);
  EXPECT_EQ(inf.salidas[0].desenlace, Desenlace::Fallido);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "ADI file not found");
  EXPECT_EQ(cajas.cajas[0].titulo, "ADIF File Error");
  EXPECT_EQ(registro.llamadas, std::vector<std::string>{"dialogo ADI"});
  EXPECT_FALSE(estacion.auto_qso);
  EXPECT_TRUE(vista.visible);
  EXPECT_TRUE(eventos.anotados.empty());
  EXPECT_EQ(prueba::LeerBytes(mixw2), "");
}

TEST_F(QsoFormTest, TheFileChosenForAMissingADIFileTakesTheContactAndTheExportGoesOn) {
  Contacto();
  Marcar({DestinoQSO::chkFile, DestinoQSO::chkEQSL, DestinoQSO::chkTolvar});
  vista.ruta_adif = "";  // a fresh install: the box ticked, no file yet
  // Chosen without an extension; the logic has to add ".adi", create the file with its header and
  // store the new path in the view before the record is written.
  dialogos.adi = (dir_ / "primero").string();
  registro.llamadas.clear();

  InformeExport inf = logica->cmdGenerarADIF_Click();

  EXPECT_TRUE(inf.completo);
  // The missing file is still announced although the user then picks another one; the box comes
  // with the chooser and does not mean the export failed.
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "ADI file not found");
  EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"dialogo ADI", "eQSL registro", "portapapeles",
                                                         "006 G4ABC John York IO93fw", "GuardarLog"}));
  const std::string ruta = dir_ / "primero.adi";
  EXPECT_EQ(vista.ruta_adif, ruta);
  EXPECT_EQ(prueba::LeerBytes(ruta), CabeceraADIF() + "\r\n" + logica->sRegistro() + "\r\n");
  EXPECT_EQ(log.UltimoQSO("G4ABC").Banda, "20M");
  EXPECT_EQ(eventos.anotados, std::vector<std::string>{"G4ABC 14.074000"});
  EXPECT_FALSE(vista.visible);
}

// The ADIF file already holds the contact when the MixW2 log is found missing, and it is not
// undone. Tolvar stands before MixW2 in the report of a full export, yet here the clipboard is not
// touched: the search for the MixW2 log comes before the other targets are served.
TEST_F(QsoFormTest, AMissingMixW2LogStopsAfterTheADIFile) {
  Contacto();
  Marcar({DestinoQSO::chkFile, DestinoQSO::chkMIXW2, DestinoQSO::chkTolvar});
  fs::remove(mixw2);
  registro.llamadas.clear();

  InformeExport inf = logica->cmdGenerarADIF_Click();

  EXPECT_FALSE(inf.completo);
  EXPECT_NE(prueba::LeerBytes(adi).find("<CALL:5>G4ABC"), std::string::npos);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "MIXW2.adi file not found");
  EXPECT_EQ(cajas.cajas[0].titulo, "MIXW2 Error");
  EXPECT_EQ(registro.llamadas, std::vector<std::string>{"dialogo MixW2"});
  EXPECT_FALSE(estacion.auto_qso);
}

TEST_F(QsoFormTest, ChoosingTheLogFileAddsTheExtensionCreatesItAndLoadsIt) {
  // The spaces around the path must be trimmed before the extension is added, or the file would be
  // created under another name.
  dialogos.adi = "  " + (dir_ / "nuevo").string() + "  ";
  logica->cmdPathADIF_Click();
  const std::string ruta = dir_ / "nuevo.adi";
  EXPECT_EQ(vista.ruta_adif, ruta);
  EXPECT_EQ(prueba::LeerBytes(ruta), CabeceraADIF() + "\r\n");
  dialogos.adi = "";
  logica->cmdPathADIF_Click();
  EXPECT_EQ(vista.ruta_adif, ruta);  // cancelled: nothing changes
}

// Logs G4ABC on 20M first, then types the same station with a suffix to see the new contact start:
// time taken from the clock, old boxes emptied and the last contact looked up.
TEST_F(QsoFormTest, TheCallsignBoxStartsAContact) {
  Marcar({DestinoQSO::chkFile});
  Contacto();
  logica->cmdGenerarADIF_Click();
  vista.visible = true;
  ahora = {2026, 12, 17, 15, 7};
  Poner(CampoQSO::txtLocator, "IO93fw");
  // Emptying the box first makes the next entry a fresh callsign. The lookup counter is reset
  // afterwards, so this step is not counted.
  Poner(CampoQSO::txtCallsign, "");
  estacion.consultas = 0;

  // Typed in lower case, so the logic rewrites the box and the view runs the change handler again
  // from inside the first call. The count of one below shows that this nested change must not
  // start a second lookup. The earlier contact is found although it was logged without "/P".
  Poner(CampoQSO::txtCallsign, "g4abc/p");

  EXPECT_EQ(T(CampoQSO::txtCallsign), "G4ABC/P");
  EXPECT_EQ(T(CampoQSO::txtTimeON), "15:07");
  EXPECT_EQ(T(CampoQSO::txtLocator), "");
  EXPECT_EQ(T(CampoQSO::txtNombre), "");
  EXPECT_EQ(T(CampoQSO::txtUltimaBanda), "20M");
  EXPECT_EQ(T(CampoQSO::txtUltimaFecha), "17/12/2026");
  EXPECT_TRUE(vista.subrayado);  // worked on this band
  EXPECT_EQ(estacion.consultas, 1);

  Poner(CampoQSO::txtFrecuencia, "7074.0");
  // G4XYZ is not in the log, so the underline and the last-band box left by the previous callsign
  // have to be cleared.
  Poner(CampoQSO::txtCallsign, "G4XYZ");
  EXPECT_FALSE(vista.subrayado);
  EXPECT_EQ(T(CampoQSO::txtUltimaBanda), "");
}

TEST_F(QsoFormTest, TheLocatorGivesDistanceAndBearingAndFeedsTheMainWindow) {
  // The main window's target is the same station as the form's, which is the condition set up here
  // for the bearing to be passed on to it.
  estacion.destino = "G4ABC";
  Poner(CampoQSO::txtCallsign, "G4ABC");
  Poner(CampoQSO::txtLocator, "IO93fw");
  EXPECT_EQ(T(CampoQSO::txtDistancia), "1509");
  EXPECT_EQ(T(CampoQSO::txtDireccion), "005");
  EXPECT_EQ(estacion.rumbo, "005");
  EXPECT_TRUE(estacion.voacap);
  EXPECT_EQ(logica->LocatorDestino(), "IO93fw");
  ajustes.propia.millas = true;
  // Only the case differs, but that is a change of text, so the handler runs and works the
  // distance out again in the new unit: 1509 km / 1.609 is about 938 miles.
  Poner(CampoQSO::txtLocator, "IO93FW");
  EXPECT_EQ(T(CampoQSO::txtDistancia), "938");
  Poner(CampoQSO::txtNombre, "John");
  EXPECT_EQ(logica->NombreDestino(), "John");
}

TEST(QsoForms, ReportsPowerAndLocatorAsExported) {
  struct {
    const char* entrada;
    std::string salida;
  } rst[] = {{"+5", "5"}, {"-10+", "-10"}, {"599", "599"}, {"+", ""}};
  for (const auto& c : rst) EXPECT_EQ(SinMas(c.entrada), c.salida) << c.entrada;
  struct {
    const char* entrada;
    // Halves round up: "12.5" gives 13, where rounding to even would give 12. Text after the
    // number is ignored, text without a number gives "0", and an empty box stays empty so that no
    // power is claimed.
    std::string salida;
  } potencia[] = {{"12.6", "13"}, {"1500", "1500"}, {"12.5", "13"}, {"100 W", "100"}, {"abc", "0"}, {"", ""}};
  for (const auto& c : potencia) EXPECT_EQ(PotenciaEntera(c.entrada), c.salida) << c.entrada;
  struct {
    const char* entrada;
    // One locator has two forms: the last pair in lower case on screen and all upper case in the
    // record. The record is built from the screen form, so the conversion is the record builder's
    // work.
    std::string pantalla, adif;
  } locator[] = {{"io93fw", "IO93fw", "IO93FW"}, {"IO93FW", "IO93fw", "IO93FW"}, {"JN11ck", "JN11ck", "JN11CK"}};
  for (const auto& c : locator) {
    EXPECT_EQ(FormatearLocator(c.entrada), c.pantalla);
    DatosRegistroADIF d;
    d.txtCallsign = "G4ABC";
    d.txtLocator = c.pantalla;
    EXPECT_NE(RegistroADIF(d, 0, TablaPaises()).find("<GRIDSQUARE:6>" + c.adif), std::string::npos);
  }
  EXPECT_EQ(ValidarNombre("John"), 1);
  EXPECT_EQ(ValidarNombre(""), 1);
  EXPECT_EQ(ValidarNombre("G4ABC"), 0);
}

TEST_F(QsoFormTest, ThePowerBoxHoldsWholeWatts) {
  Poner(CampoQSO::txtPower, "12.6");
  EXPECT_EQ(T(CampoQSO::txtPower), "13");
  Poner(CampoQSO::txtPower, "1500");
  EXPECT_EQ(T(CampoQSO::txtPower), "1500");
  // At load an empty box takes the main window's power in watts.
  Poner(CampoQSO::txtPower, "");
  // Load fills the box only from a figure in watts: 37.5 rounds up to 38, while "50 %" further
  // down cannot be turned into watts and leaves the box empty.
  estacion.potencia = "37.5 W";
  logica->Form_Load();
  EXPECT_EQ(T(CampoQSO::txtPower), "38");
  estacion.potencia = "50 %";
  Poner(CampoQSO::txtPower, "");
  logica->Form_Load();
  EXPECT_EQ(T(CampoQSO::txtPower), "");
}

// Splits on semicolons and keeps empty fields, so n separators give n + 1 fields: "a;;" gives "a"
// and two empty ones. The last field is pushed after the loop even when empty; without that, a
// line with empty fields at its end would count one short.
std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> r;
  std::string campo;
  for (char c : linea) {
    if (c == ';') {
      r.push_back(campo);
      campo.clear();
    } else {
      campo.push_back(c);
    }
  }
  r.push_back(campo);
  return r;
}

TEST(LineaMixW2, TwentySevenFieldsEndingInCRLF) {
  DatosRegistroADIF d;
  d.sIndicativoPropio = "EA4ZZ";
  d.txtCallsign = "G4ABC";
  d.UTCActual = {2026, 1, 2, 0, 3};
  d.UTCInicioQSO = {2026, 1, 1, 23, 58};
  d.txtFrecuencia = "1838.0";
  d.txtRST2 = "579";
  d.txtRST = "55";
  // A semicolon inside a value would shift all later fields by one, so it must come out as a
  // comma. In the town below, carriage return and line feed become one space each, hence the two
  // spaces in "York  UK".
  d.txtNombre = "Jo;hn";
  d.txtQTH = "York\r\nUK";
  d.txtLocator = "IO93fw";
  d.txtNotas = "TNX; 73";
  const std::string linea = LineaMixW2(d);
  ASSERT_EQ(linea.substr(linea.size() - 2), "\r\n");
  const std::string cuerpo = linea.substr(0, linea.size() - 2);
  EXPECT_EQ(cuerpo.find_first_of("\r\n"), std::string::npos);
  auto c = Campos(cuerpo);
  ASSERT_EQ(c.size(), 27u);
  EXPECT_EQ(c[0], "EA4ZZ");
  EXPECT_EQ(c[1], "G4ABC");
  EXPECT_EQ(c[2], "20260102235800");
  // The box is in kHz and the field in Hz: 1838.0 becomes 1838000.
  EXPECT_EQ(c[6], "1838000");
  EXPECT_EQ(c[9], "ZIRKO");
  EXPECT_EQ(c[10], "579");
  EXPECT_EQ(c[11], "55");
  EXPECT_EQ(c[14], "Jo,hn");
  EXPECT_EQ(c[15], "York  UK");
  EXPECT_EQ(c[21], "IO93fw");
  EXPECT_EQ(c[22], "TNX, 73");
  // These 16 indexes and the 11 checked above make up the 27 fields, so a value that slips into a
  // neighbouring field is caught.
  for (int i : {3, 4, 5, 7, 8, 12, 13, 16, 17, 18, 19, 20, 23, 24, 25, 26}) EXPECT_EQ(c[i], "") << i;
  // Empty boxes keep every field.
  EXPECT_EQ(Campos(LineaMixW2(DatosRegistroADIF{})).size(), 27u);
}

TEST_F(QsoFormTest, TheMixW2LineIsAppendedAndValuesCarryNoLineBreaks) {
  Contacto();
  Poner(CampoQSO::txtNombre, "Jo\nhn");
  Poner(CampoQSO::txtLocator, "IO93fw");
  Marcar({DestinoQSO::chkMIXW2, DestinoQSO::chkTolvar});
  // Opening without append replaces the content, so the file starts with one known line of 13
  // characters and its line break. The new line therefore begins at byte 15, and the 17 taken off
  // the length below are those 15 plus its own final line break.
  std::ofstream(mixw2, std::ios::binary) << "previous line\r\n";
  logica->cmdGenerarADIF_Click();
  const std::string texto = prueba::LeerBytes(mixw2);
  ASSERT_EQ(texto.rfind("previous line\r\n", 0), 0u);
  EXPECT_EQ(Campos(texto.substr(15, texto.size() - 17)).size(), 27u);
  // The length is counted after the line break has become a space: "Jo hn" is 5 bytes.
  EXPECT_NE(clip.texto.find("<NAME:5>Jo hn\r\n"), std::string::npos);
}

// Both texts share the prefix, but only the log text carries the SAVE field, placed ahead of the
// record; the look-up holds just the callsign.
TEST(TolvarTexts, LogAndLookUp) {
  EXPECT_EQ(TextoTolvarLog("<CALL:5>G4ABC\r\n<EOR>\r\n"), "ZIRKO: <SAVE:1>Y<CALL:5>G4ABC\r\n<EOR>\r\n");
  EXPECT_EQ(TextoTolvarBusqueda("G4ABC"), "ZIRKO: <CALL:5>G4ABC<EOR>");
}

}  // namespace
}  // namespace zirko::qso_form_test
