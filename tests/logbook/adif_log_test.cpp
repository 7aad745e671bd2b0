#include "logbook/adif_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "logbook/adif_record.h"
#include "logbook/country_table.h"
#include "platform/cp1252.h"
#include "platform/program_log.h"
#include "ui/language.h"
#include "tests/logbook/support/adif_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;
using std::chrono::year_month_day;
using namespace std::chrono_literals;

std::string LeerTodo(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Escribir(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Runs f as the unprivileged user "nobody" when the test runs as root (root
// may write a read-only file) and hands back what it returns.
std::string SinPrivilegios(const std::function<std::string()>& f) {
  if (::geteuid() != 0) return f();
  return prueba::EnProcesoHijo([&] {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    return f();
  });
}

class LogAdif : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    log.PonerHoy([] { return year_month_day{std::chrono::year{2024}, std::chrono::June, 30d}; });
  }

  prueba::CarpetaTemporal dir{"zirko-log"};
  CajasMensajeGrabadas cajas;
  LogADIF log{cajas, "bugs@zirko.example"};
};

fs::path Fixture(const char* nombre) { return fs::path(ZIRKO_LOGBOOK_DATOS) / nombre; }

// A log written by another program: lower-case tags, type indicators, a
// space before each tag, LF line ends.
TEST_F(LogAdif, ReadsALogOfAnotherProgram) {
  log.PonerIndicativoPropio([] { return std::string("EA8XX/P"); });
  log.CargarLogADIF(Fixture("other_program.adi").string());
  ASSERT_EQ(log.Contactos(), 8u);

  struct Ultimo {
    const char *pedido, *indicativo, *banda, *fecha;
  } ultimos[] = {
      {"G4ABC", "G4ABC", "40M", "31/01/2024"},
      {"EA8/G4ABC", "G4ABC", "40M", "31/01/2024"},
      {"ea8/g4abc", "G4ABC", "40M", "31/01/2024"},
      {"Ea8/G4abc", "", "", "//"},
      {"EA3ABC", "EA3ABC", "160M", "01/01/2024"},  // not EA3AB, logged later
      {"EA3AB", "EA3AB", "2190M", "10/06/2024"},
      {"EA3", "", "", "//"},
      {"EA8XX", "", "", "//"},  // the own callsign
  };
  for (const auto& u : ultimos) {
    TipoUltimoQSO r = log.UltimoQSO(u.pedido);
    EXPECT_EQ(r.Indicativo, u.indicativo) << u.pedido;
    EXPECT_EQ(r.Banda, u.banda) << u.pedido;
    EXPECT_EQ(r.Fecha, u.fecha) << u.pedido;
  }

  struct Trabajado {
    const char* base;
    double mhz;
    uint8_t r;
  } trabajados[] = {
      {"G4ABC", 14.074, 1},   // 150 days ago
      {"G4ABC", 7.040, 0},    // 151 days ago
      {"G4ABC", 3.573, 0},    // never on 80 m
      {"EA3AB", 0.1365, 1},   // logged as 2190M, found on its band
      {"EA3AB", 0.475, 0},
      {"YO3ABCD", 14.07, 1},
      {"K1XYZ", 14.07, 0},    // an enumeration type indicator spoils the band
      {"EA8XX", 14.07, 0},    // the own callsign
      {"g4abc", 14.074, 0},   // bases are compared exactly
  };
  for (const auto& t : trabajados) EXPECT_EQ(log.TrabajadoEnBanda(t.base, t.mhz), t.r) << t.base << " " << t.mhz;

  struct Pais {
    const char* nombre;
    uint8_t r;
  } paises[] = {
      {"Romania", 1}, {"Oman", 0},  {"Nigeria", 1}, {"Niger", 0}, {"England", 1},
      {"Spain", 1},   {"Canary Islands", 0}, {"United States of America", 1},
      {"United States", 0}, {"", 1},
  };
  for (const auto& p : paises) EXPECT_EQ(log.EstaEnLogADIF(p.nombre), p.r) << p.nombre;
  EXPECT_TRUE(cajas.cajas.empty());
}

// WSJT-X writes QSO_DATE before BAND, fldigi before CALL: each record's
// fields belong to that record, whatever their order, and the file's last
// contact counts like the others.
TEST_F(LogAdif, FieldsBelongToTheirRecordInAnyOrder) {
  log.CargarLogADIF(Fixture("wsjtx_fldigi.adi").string());
  ASSERT_EQ(log.Contactos(), 5u);
  struct Trabajado {
    const char* base;
    double mhz;
    uint8_t r;
  } trabajados[] = {
      {"K1ABC", 14.074, 1},   // 15 days ago
      {"K1ABC", 7.074, 0},    // 2023
      {"DL1XYZ", 21.074, 1},
      {"G4XYZ", 28.074, 0},   // 181 days ago, date before the call
      {"VK2AB", 14.070, 1},   // the last contact of the file
      {"VK2AB", 28.074, 0},
  };
  for (const auto& t : trabajados) EXPECT_EQ(log.TrabajadoEnBanda(t.base, t.mhz), t.r) << t.base << " " << t.mhz;
  struct Ultimo {
    const char *pedido, *banda, *fecha;
  } ultimos[] = {
      {"K1ABC", "40M", "01/01/2023"},
      {"G4XYZ", "10M", "01/01/2024"},
      {"VK2AB", "20M", "25/06/2024"},
  };
  for (const auto& u : ultimos) {
    TipoUltimoQSO r = log.UltimoQSO(u.pedido);
    EXPECT_EQ(r.Banda, u.banda) << u.pedido;
    EXPECT_EQ(r.Fecha, u.fecha) << u.pedido;
  }
  EXPECT_TRUE(cajas.cajas.empty());
}

// Hostile lengths: a COUNTRY that claims more characters than its record
// holds, or than any country name has, is no value at all, and costs no copy
// of the rest of the file.
TEST_F(LogAdif, LengthsNeverReachPastTheirRecord) {
  std::string texto = "<CALL:5>EA1AB<COUNTRY:50>SPAIN<BAND:3>20M<QSO_DATE:8>20240620<EOR>\r\n";
  texto += "<CALL:5>G4ABC<COUNTRY:7>ENGLAND<EOR>\r\n";
  texto += "<CALL:5>F5ABC<COUNTRY:18446744073709551617>FRANCE<EOR>\r\n";  // 2^64 + 1
  for (int k = 0; k < 100000; ++k) texto += "<COUNTRY:999999>";  // 1.6 MB, no record end
  const fs::path ruta = dir / "hostil.adi";
  Escribir(ruta, texto);
  log.CargarLogADIF(ruta.string());
  EXPECT_EQ(log.Contactos(), 3u);
  EXPECT_EQ(log.EstaEnLogADIF("England"), 1);
  EXPECT_EQ(log.EstaEnLogADIF("Spain"), 0);
  EXPECT_EQ(log.EstaEnLogADIF("France"), 0);
  EXPECT_EQ(log.TrabajadoEnBanda("EA1AB", 14.07), 1) << "the record's other fields are read";
}

TEST_F(LogAdif, FechaRecienteBoundaries) {
  struct Caso {
    const char* fecha;
    uint8_t r;
  } casos[] = {{"20240201", 1}, {"20240131", 0}, {"20240630", 1}, {"20251231", 1},
               {"20240230", 0}, {"2024020", 0},  {"2024o201", 0}, {"", 0}};
  for (const auto& c : casos) EXPECT_EQ(log.FechaReciente(c.fecha), c.r) << c.fecha;
}

// The log file of this station: created with its header, appended to, and
// answered from without reloading.
TEST_F(LogAdif, CreatesAppendsAndFindsWithoutReloading) {
  TablaPaises paises;
  paises.CargarTexto("Spain:  14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n    EA,EB;\n");
  DatosRegistroADIF d;
  d.txtCallsign = "EA3ABC";
  d.txtNombre = "Jos\xc3\xa9";
  d.txtFrecuencia = "1838.0";
  d.sIndicativoPropio = "EA8XYZ";
  d.UTCInicioQSO = {2024, 6, 29, 23, 58};
  d.UTCActual = {2024, 6, 30, 0, 3};
  std::string registro = RegistroADIF(d, 0, paises);
  d.txtCallsign = "G4ABC";
  d.txtFrecuencia = "136.0";
  std::string registro2 = RegistroADIF(d, 0, paises);

  std::string ruta = (dir / "station.adi").string();
  ASSERT_EQ(log.AbrirArchivoADIF(ruta), 1);
  EXPECT_EQ(LeerTodo(ruta), CabeceraADIF() + "\r\n");
  EXPECT_EQ(log.TrabajadoEnBanda("EA3ABC", 1.838), 0);

  ASSERT_EQ(log.ModificarArchivoADIF(ruta, registro), 1);
  ASSERT_EQ(log.ModificarArchivoADIF(ruta, registro2), 1);
  std::string bytes = LeerTodo(ruta);
  EXPECT_EQ(bytes, Utf8ACp1252(CabeceraADIF() + "\r\n" + registro + "\r\n" + registro2 + "\r\n"));
  EXPECT_NE(bytes.find("<NAME:4>Jos\xe9\r\n"), std::string::npos);  // Windows-1252 on disk
  EXPECT_EQ(log.sLogADIF().size() >= registro.size() + registro2.size(), true);

  auto comprobar = [&](LogADIF& l) {
    EXPECT_EQ(l.TrabajadoEnBanda("EA3ABC", 1.838), 1);
    EXPECT_EQ(l.TrabajadoEnBanda("EA3ABC", 3.5), 0);
    EXPECT_EQ(l.TrabajadoEnBanda("G4ABC", 0.136), 1);
    TipoUltimoQSO u = l.UltimoQSO("EA3ABC/P");
    EXPECT_EQ(u.Indicativo, "EA3ABC");
    EXPECT_EQ(u.Banda, "160M");
    EXPECT_EQ(u.Fecha, "30/06/2024");
    EXPECT_EQ(l.EstaEnLogADIF("Spain"), 1);
  };
  comprobar(log);
  LogADIF otro(cajas, "bugs@zirko.example");
  otro.PonerHoy([] { return year_month_day{std::chrono::year{2024}, std::chrono::July, 1d}; });
  otro.CargarLogADIF(ruta);
  comprobar(otro);

  // Choosing an existing file keeps its content.
  ASSERT_EQ(log.AbrirArchivoADIF(ruta), 1);
  EXPECT_EQ(LeerTodo(ruta), bytes);
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST_F(LogAdif, AppendFailures) {
  Escribir(dir / "log.adif", "");
  for (std::string ruta : {(dir / "log.adif").string(), (dir / "missing.adi").string()}) {
    cajas.cajas.clear();
    EXPECT_EQ(log.ModificarArchivoADIF(ruta, "<CALL:5>G4ABC\r\n<EOR>\r\n"), 0) << ruta;
    ASSERT_EQ(cajas.cajas.size(), 1u);
    EXPECT_EQ(cajas.cajas[0].texto, "ADI file not found");
    EXPECT_EQ(cajas.cajas[0].titulo, "ADIF File Error");
    EXPECT_EQ(cajas.cajas[0].icono, Icono::Critico);
  }
  EXPECT_FALSE(fs::exists(dir / "missing.adi"));

  // A read-only log: loading leaves its mode alone, appending is refused
  // with a message and the file stays as it was.
  fs::path ro = dir / "readonly.ADI";
  Escribir(ro, "<CALL:5>G4ABC <BAND:3>20M <QSO_DATE:8>20240601 <EOR>\r\n");
  ::chmod(ro.c_str(), 0444);
  log.CargarLogADIF(ro.string());
  struct stat st {};
  ASSERT_EQ(::stat(ro.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(log.TrabajadoEnBanda("G4ABC", 14.07), 1);
  std::string r = SinPrivilegios([&] {
    CajasMensajeGrabadas c;
    LogADIF l(c, "bugs@zirko.example");
    uint8_t hecho = l.ModificarArchivoADIF(ro.string(), "<CALL:5>K1ABC\r\n<EOR>\r\n");
    return std::to_string(hecho) + "|" + (c.cajas.empty() ? "" : c.cajas[0].titulo + "|" + c.cajas[0].texto);
  });
  EXPECT_EQ(r, "0|ADIF File Error|The ADI file is read-only, the contact was not logged: " + ro.string());
  EXPECT_EQ(LeerTodo(ro), "<CALL:5>G4ABC <BAND:3>20M <QSO_DATE:8>20240601 <EOR>\r\n");

  // An unwritable folder: the file cannot be created.
  fs::path cerrado = dir / "closed";
  fs::create_directories(cerrado);
  ::chmod(cerrado.c_str(), 0555);
  r = SinPrivilegios([&] {
    CajasMensajeGrabadas c;
    LogADIF l(c, "bugs@zirko.example");
    uint8_t hecho = l.AbrirArchivoADIF((cerrado / "new.adi").string());
    return std::to_string(hecho) + "|" + (c.cajas.empty() ? "" : c.cajas[0].texto);
  });
  EXPECT_EQ(r, "0|The ADI file cannot be created: " + (cerrado / "new.adi").string());
}

TEST_F(LogAdif, EmptyUnreadableAndDamagedLogs) {
  EXPECT_EQ(log.UltimoQSO("G4ABC").Indicativo, "");
  EXPECT_EQ(log.UltimoQSO("G4ABC").Fecha, "");
  EXPECT_EQ(log.TrabajadoEnBanda("G4ABC", 14.07), 0);
  EXPECT_EQ(log.EstaEnLogADIF(""), 0);

  fs::create_directories(dir / "folder.adi");
  log.CargarLogADIF((dir / "folder.adi").string());
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Error in ADIF file");
  EXPECT_EQ(cajas.cajas[0].titulo, "ADIF Error");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
  EXPECT_EQ(log.sLogADIF(), "");

  // A damaged file is not a fault of the program: records whose callsign
  // cannot be read are skipped, told once to the program's log and once to
  // the operator, and the tests answer from the others without a box.
  cajas.cajas.clear();
  const fs::path registro = dir / "zirko.log";
  PonerArchivoRegistro(registro.string());
  std::string danado = "<CALL:5>G4ABC<BAND:3>20M<QSO_DATE:8>20240601<EOR>\r\n<CALL:            5>K1ABC<EOR>\r\n";
  static constexpr char kBasura[] = "<CALL:99999999999>\0\0\0\x93\xff<EOR><EOR>\0<CALL:";
  danado += std::string(kBasura, sizeof kBasura - 1) + std::string(45, '\0');
  danado += "<EOR>\r\n<CALL:5>G4ABC<BAND:3>40M<QSO_DATE:8>20240602<EOR>\r\n";
  Escribir(dir / "damaged.adi", danado);
  log.CargarLogADIF((dir / "damaged.adi").string());
  PonerArchivoRegistro("");
  EXPECT_EQ(log.Ilegibles(), 3u);
  EXPECT_EQ(log.Contactos(), 2u);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, "ADIF Error");
  EXPECT_EQ(cajas.cajas[0].texto, TextoPrograma(TextoIdioma::ADIFDanado, "3") + "\n" + (dir / "damaged.adi").string());
  EXPECT_NE(cajas.cajas[0].texto.find("could not be read (the file is damaged): 3."), std::string::npos);
  const std::string lineas = LeerTodo(registro);
  EXPECT_NE(lineas.find("damaged.adi: 3 records whose callsign cannot be read skipped"), std::string::npos) << lineas;
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), '\n'), 1);
  EXPECT_EQ(log.TrabajadoEnBanda("G4ABC", 14.07), 1);
  EXPECT_EQ(log.TrabajadoEnBanda("G4ABC", 7.07), 1);
  EXPECT_EQ(log.TrabajadoEnBanda("K1ABC", 14.07), 0);
  TipoUltimoQSO u = log.UltimoQSO("G4ABC");
  EXPECT_EQ(u.Banda, "40M");
  EXPECT_EQ(u.Fecha, "02/06/2024");
  EXPECT_EQ(log.UltimoQSO("K1ABC").Fecha, "//");
  EXPECT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(LeerTodo(dir / "damaged.adi"), danado) << "the file is never touched by a load";
}

// A last record cut short (a crash, a full disk, another program) is closed
// before the new contact, so that a reader of length-prefixed fields reads
// the new one whole; the file keeps every byte it had, and the log in memory
// gives the new contact its own band. A file that ends clean gets only the
// record.
TEST_F(LogAdif, ACutLastRecordIsClosedBeforeTheNewContact) {
  const std::string cabecera = CabeceraADIF() + "\r\n";
  const std::string bueno = "<CALL:5>G4ABC <BAND:3>20M <QSO_DATE:8>20240601 <EOR>\r\n";
  // The closing reads back in blocks of 64 KB: here the last block begins
  // inside the last "<EOR>".
  const std::string cortado = "<CALL:5>F5ABC<NAME:4>Jo";
  const std::string largo = cabecera + bueno + bueno + std::string(65533 - 2 - cortado.size(), ' ') + cortado;
  struct Caso {
    const char* nombre;
    std::string archivo;
    std::string cierre;  // what the file must get before the record
  } casos[] = {
      {"a value cut short", cabecera + bueno + "<CALL:5>F5ABC<QSO_DATE:8>20240601<TIME_ON:4>12", "  <EOR>\r\n"},
      {"a record without its EOR", cabecera + bueno + "<CALL:5>F5ABC<BAND:3>20M\r\n", "<EOR>\r\n"},
      {"a tag cut after its length", cabecera + bueno + "<CALL:5>F5ABC<TIME_ON:4", ">    <EOR>\r\n"},
      {"a tag cut in its name", cabecera + bueno + "<CALL:5>F5ABC<TIME_O", "><EOR>\r\n"},
      {"a file without header", "<call:5>F5ABC<band:3>20", " <EOR>\r\n"},
      {"a header cut short", "ADIF log\r\n<ADIF_VER:5>3.1", "  <EOH>\r\n"},
      {"a lower-case end", cabecera + "<call:5>F5ABC<eor>\n", ""},
      {"a clean file", cabecera + bueno, ""},
      {"an empty file", "", ""},
      {"an end across two blocks", largo, "  <EOR>\r\n"},
  };
  DatosRegistroADIF d;
  d.txtCallsign = "EA4XYZ";
  d.txtFrecuencia = "7074.0";
  d.sIndicativoPropio = "EA8XX";
  d.UTCInicioQSO = {2024, 6, 29, 12, 30};
  d.UTCActual = {2024, 6, 29, 12, 34};
  const std::string registro = RegistroADIF(d, 0, TablaPaises());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = (dir / "cut.adi").string();
    Escribir(ruta, c.archivo);
    EXPECT_EQ(CierreArchivoADIF(ruta), c.cierre);
    log.CargarLogADIF(ruta);
    ASSERT_EQ(log.ModificarArchivoADIF(ruta, registro), 1);
    const std::string bytes = LeerTodo(ruta);
    EXPECT_EQ(bytes, c.archivo + c.cierre + registro + "\r\n");
    const auto leidos = prueba::LeerADIFIndependiente(bytes);
    ASSERT_FALSE(leidos.empty());
    const prueba::RegistroLeido& nuevo = leidos.back();
    EXPECT_FALSE(nuevo.cortado);
    EXPECT_EQ(nuevo.campos.count("CALL") ? nuevo.campos.at("CALL") : "", "EA4XYZ");
    EXPECT_EQ(nuevo.campos.count("TIME_ON") ? nuevo.campos.at("TIME_ON") : "", "123000");
    EXPECT_EQ(nuevo.campos.count("BAND") ? nuevo.campos.at("BAND") : "", "40M");
    EXPECT_EQ(log.UltimoQSO("EA4XYZ").Banda, "40M");
    EXPECT_EQ(log.TrabajadoEnBanda("EA4XYZ", 7.074), 1);
    // Every record the file had before reads as it did.
    const auto antes = prueba::LeerADIFIndependiente(c.archivo);
    for (size_t k = 0; k + 1 < antes.size(); ++k) EXPECT_EQ(leidos[k].campos, antes[k].campos);
  }
  EXPECT_TRUE(cajas.cajas.empty());
}

// The closing reads a file's tail as any reader would; lengths no blanks
// can make up (damage) close the record without them.
TEST(LogClosing, WhatATailNeeds) {
  struct Caso {
    const char* cola;
    bool principio;
    const char* cierre;
  } casos[] = {
      {"", false, ""},
      {"\r\n\r\n", false, ""},
      {"<CALL:6>EA4XYZ", false, "<EOR>\r\n"},
      {"<CALL:6>EA4", false, "   <EOR>\r\n"},
      {"<CALL:6:S>EA4", false, "   <EOR>\r\n"},
      {"<NOTES:99999999>abc", false, "<EOR>\r\n"},
      {"<NOTES:99999999999999999999999999>abc", false, "<EOR>\r\n"},
      {"<NOTES:4096>", false, nullptr},
      {"junk < more <CALL:6>EA4XYZ", false, "<EOR>\r\n"},
      {"<CALL:x>EA4XYZ", false, ""},
      {"<APP_X>", false, ""},
      {"<CALL:6>EA<XYZ", false, "<EOR>\r\n"},
      {"<CALL:2>EA<NOTES:3>a>", false, " <EOR>\r\n"},
      {"header <ADIF_VER:5>3.1.4", true, "<EOH>\r\n"},
      {"<CALL:6>EA4XYZ", true, "<EOR>\r\n"},
  };
  for (const Caso& c : casos) {
    const std::string esperado = c.cierre ? c.cierre : std::string(4096, ' ') + "<EOR>\r\n";
    EXPECT_EQ(CierreADIF(c.cola, c.principio), esperado) << c.cola;
  }
}

// A log loaded in pieces is the log of one load, whatever the piece size:
// the same text, the same contacts, the same answers, for logs of other
// programs (lower case, type indicators, spaces before tags, fields in any
// order), a Windows-1252 log and a damaged one.
TEST_F(LogAdif, ALoadInStepsIsTheLogOfOneLoad) {
  Escribir(dir / "cp1252.adi", "<call:5>EA3AB<name:4>Jos\xe9 <country:5>Spain <band:3>20m<qso_date:8>20240620<eor>\n"
                               "<call:5>G4ABC <band:3>40m<QSO_DATE:8:d>20240602<Eor>\n<CALL:            5>K1ABC<EOR>\n"
                               "<call:5>F5ABC<band:3>80M<qso_date:8>20240601<eor>");
  // A damaged record whose callsign field reads on past its own "<EOR>".
  Escribir(dir / "damaged.adi", "<call:<EOR>\r\n<call:5>G4ABC <band:3>40m<qso_date:8>20240602<eor>\n");
  const std::string archivos[] = {Fixture("other_program.adi").string(), Fixture("wsjtx_fldigi.adi").string(),
                                  (dir / "cp1252.adi").string(), (dir / "damaged.adi").string()};
  auto Respuestas = [](const LogADIF& l) {
    std::string r;
    for (const char* c : {"G4ABC", "EA3AB", "EA3ABC", "K1ABC", "DL1XYZ", "VK2AB", "F5ABC", "YO3ABCD"}) {
      const TipoUltimoQSO u = l.UltimoQSO(c);
      r += u.Indicativo + "|" + u.Banda + "|" + u.Fecha + "|";
      for (double mhz : {0.1365, 3.573, 7.04, 14.074, 21.074}) r += std::to_string(l.TrabajadoEnBanda(c, mhz));
    }
    for (const char* p : {"Spain", "Romania", "England", "Nigeria"}) r += std::to_string(l.EstaEnLogADIF(p));
    return r + "|" + std::to_string(l.Contactos());
  };
  for (const std::string& archivo : archivos) {
    CajasMensajeGrabadas cajas_una;
    LogADIF una(cajas_una, "bugs@zirko.example");
    una.PonerHoy([] { return year_month_day{std::chrono::year{2024}, std::chrono::June, 30d}; });
    una.CargarLogADIF(archivo);
    const std::string esperado = Respuestas(una);
    for (size_t paso : {size_t{1}, size_t{7}, size_t{64}, size_t{1} << 20}) {
      CajasMensajeGrabadas cajas_pasos;
      LogADIF pasos(cajas_pasos, "bugs@zirko.example");
      pasos.PonerHoy([] { return year_month_day{std::chrono::year{2024}, std::chrono::June, 30d}; });
      pasos.EmpezarCarga(archivo);
      int vueltas = 0;
      while (!pasos.PasoCarga(paso)) ASSERT_LT(++vueltas, 100000) << archivo;
      EXPECT_FALSE(pasos.Cargando());
      EXPECT_EQ(pasos.sLogADIF(), una.sLogADIF()) << archivo << " in pieces of " << paso;
      EXPECT_EQ(Respuestas(pasos), esperado) << archivo << " in pieces of " << paso;
      EXPECT_EQ(cajas_pasos.cajas.size(), cajas_una.cajas.size()) << archivo;
    }
  }
}

// Whatever comes while a log loads waits for the rest of it: a test answers
// from the whole log, and a contact logged meanwhile is written to the file
// and indexed once.
TEST_F(LogAdif, ATestOrAnAppendDuringTheLoadFinishesItFirst) {
  std::string texto = CabeceraADIF() + "\r\n";
  for (int k = 0; k < 2000; ++k) texto += "<CALL:6>G4A" + std::to_string(100 + k % 900) + "<BAND:3>20M<QSO_DATE:8>20240620<EOR>\r\n";
  texto += "<CALL:5>EA3AB<BAND:3>40M<QSO_DATE:8>20240620<EOR>\r\n";
  const std::string ruta = (dir / "long.adi").string();
  Escribir(ruta, texto);

  log.EmpezarCarga(ruta);
  ASSERT_FALSE(log.PasoCarga(1000));
  EXPECT_EQ(log.TrabajadoEnBanda("EA3AB", 7.04), 1) << "the last record, not yet loaded by the steps";
  EXPECT_FALSE(log.Cargando());

  log.EmpezarCarga(ruta);
  ASSERT_FALSE(log.PasoCarga(1000));
  const std::string registro = "<CALL:5>K1ABC<BAND:3>30M<QSO_DATE:8>20240629<EOR>";
  ASSERT_EQ(log.ModificarArchivoADIF(ruta, registro), 1);
  EXPECT_FALSE(log.Cargando());
  EXPECT_EQ(LeerTodo(ruta), texto + registro + "\r\n");
  EXPECT_EQ(log.Contactos(), 2002u);
  EXPECT_EQ(log.TrabajadoEnBanda("K1ABC", 10.136), 1);
  LogADIF otra(cajas, "bugs@zirko.example");
  otra.CargarLogADIF(ruta);
  EXPECT_EQ(otra.Contactos(), log.Contactos());
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST(LogNormalisation, SpacesCaseAndTypeIndicators) {
  EXPECT_EQ(NormalizarLogADIF("<call:5>g4abc <qso_date:8:d>20240101  <freq:5:n>7.074 <eor>"),
            "<CALL:5>G4ABC<QSO_DATE:8>20240101 <FREQ:5>7.074<EOR>");
  EXPECT_EQ(NormalizarLogADIF("::C :M:N"), ": ");
}

}  // namespace
}  // namespace zirko
