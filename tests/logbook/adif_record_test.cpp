/*
 * Checks the text of exported ADIF contact records, and the rules for bands and file names,
 * against literal expected values. The record tests start from one sample contact and a
 * two-country table, change a few fields and compare the whole text or search it for single
 * fields. Golden strings pin field order, CRLF line ends and length prefixes, so a change of
 * format has to be made in them too. One test runs with a decimal-comma locale, which is set for
 * the whole process and restored when its guard object is destroyed.
 */
#include "logbook/adif_record.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "logbook/country_table.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

// EA3ABC matches only EA, while EA8XYZ matches both EA and EA8: the longer prefix has to win for
// the golden record to say Canary Islands.
TablaPaises TablaDePrueba() {
  TablaPaises t;
  t.CargarTexto(
      "Spain:                    14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n    AM,AN,AO,EA,EB,EC;\n"
      "Canary Islands:           33:  36:  AF:   28.32:    15.85:     0.0:  EA8:\n    AM8,AN8,AO8,EA8,EB8;\n");
  return t;
}

// A contact on 1838 kHz started at 23:58 UTC and exported at 00:03 UTC the
// next day, worked in miles mode.
DatosRegistroADIF Contacto1838() {
  DatosRegistroADIF d;
  d.txtCallsign = "EA3ABC";
  d.txtNombre = "Jos\xc3\xa9";  // José: 4 characters
  d.txtQTH = "Barcelona";
  d.txtFrecuencia = "1838.0";
  // Empty notes still give a field, <QSLMSG:0>, unlike an empty name or QTH, which is left out.
  d.txtNotas = "";
  d.txtRST2 = "579";
  d.txtRST = "55";
  d.txtPower = "50";
  d.txtLocator = "jn11ck";
  // Miles, because chkMillas is set: 62 x 1.609 = 99.8, written as 100 in the expected DISTANCE.
  d.txtDistancia = "62";
  d.chkEQSL = true;
  d.sIndicativoPropio = "EA8XYZ";
  d.sLocatorPropio = "il18rk";
  d.chkMillas = true;
  // The start supplies TIME_ON only; QSO_DATE comes from the end, hence 20240310 beside 235800.
  d.UTCInicioQSO = {2024, 3, 9, 23, 58};
  d.UTCActual = {2024, 3, 10, 0, 3};
  return d;
}

// The FREQ line is passed in because it alone differs between the two values of RegistroADIF's
// second argument: 1.838 for 0, 1838.000 for 1.
std::string Esperado(const char* freq) {
  return std::string("<CALL:6>EA3ABC\r\n<NAME:4>Jos\xc3\xa9\r\n<QTH:9>Barcelona\r\n") + freq +
         "<BAND:4>160M\r\n<QSO_DATE:8>20240310\r\n<TIME_ON:6>235800\r\n<TIME_OFF:6>000300\r\n"
         "<MODE:5>ZIRKO\r\n<OPERATOR:6>EA8XYZ\r\n<MY_GRIDSQUARE:6>IL18RK\r\n<QSLMSG:0>\r\n"
         "<COUNTRY:5>SPAIN\r\n<RST_SENT:3>579\r\n<RST_RCVD:2>55\r\n<TX_PWR:2>50\r\n<CONT:2>EU\r\n"
         "<MY_COUNTRY:14>CANARY ISLANDS\r\n<GRIDSQUARE:6>JN11CK\r\n<DISTANCE:3>100\r\n"
         "<EQSL_QSL_SENT:1>Y\r\n<EQSL_QSL_RCVD:1>N\r\n<EOR>\r\n";
}

// The short record takes no country table and puts BAND before FREQ, the reverse of the full one.
const char* const kCortoEsperado =
    "<CALL:6>EA3ABC\r\n<NAME:4>Jos\xc3\xa9\r\n<QTH:9>Barcelona\r\n<BAND:4>160M\r\n<FREQ:5>1.838\r\n"
    "<QSO_DATE:8>20240310\r\n<TIME_ON:6>235800\r\n<TIME_OFF:6>000300\r\n<MODE:5>ZIRKO\r\n"
    "<RST_SENT:3>579\r\n<RST_RCVD:2>55\r\n<EOR>\r\n";

const char* const kCabeceraEsperada =
    "ADIF log of Zirko v1.4.7\r\n\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:5>ZIRKO\r\n<EOH>\r\n\r\n\r\n";

// Puts a decimal-comma locale in force for the test's lifetime: de_DE.UTF-8
// when installed, else one compiled into a temporary folder.
class LocaleConComa {
 public:
  LocaleConComa() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return;
    dir_ = fs::temp_directory_path() / ("zirko-locale-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::string orden = "localedef -i de_DE -f UTF-8 " + (dir_ / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(orden.c_str()) == 0) {
      ::setenv("LOCPATH", dir_.c_str(), 1);
      // LOCPATH must be set before this call, since the C library looks there for the compiled
      // locale.
      std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
  }
  ~LocaleConComa() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    // dir_ stays empty when the installed locale was used, so there is nothing to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Asks the locale in force, so it also tells when both attempts failed.
  bool Activa() const { return std::localeconv()->decimal_point[0] == ','; }

 private:
  fs::path dir_;
};

// A number formatted by the locale would come out as 1,838 and break the match.
TEST(AdifRecord, GoldenRecordsUnderACommaLocale) {
  LocaleConComa coma;
  if (!coma.Activa()) std::cerr << "no decimal-comma locale could be set; checking in C\n";
  TablaPaises t = TablaDePrueba();
  DatosRegistroADIF d = Contacto1838();
  EXPECT_EQ(RegistroADIF(d, 0, t), Esperado("<FREQ:5>1.838\r\n"));
  EXPECT_EQ(RegistroADIF(d, 1, t), Esperado("<FREQ:8>1838.000\r\n"));
  EXPECT_EQ(RegistroADIFCorto(d), kCortoEsperado);
  EXPECT_EQ(CabeceraADIF(), kCabeceraEsperada);
}

TEST(AdifRecord, OptionalFields) {
  TablaPaises t = TablaDePrueba();
  DatosRegistroADIF d = Contacto1838();
  // txtDistancia still holds 62, yet DISTANCE must be absent while the locator is empty.
  d.txtNombre = d.txtQTH = d.txtLocator = "";
  d.txtCallsign = "G4ABC";  // no country in this table
  d.sIndicativoPropio = "K1ABC";
  // As a remote client the record takes MY_GRIDSQUARE from sLocatorRemoto, in upper case, instead
  // of sLocatorPropio.
  d.bRemotoCliente = true;
  d.sLocatorRemoto = "jn18eu";
  d.chkEQSL = false;
  std::string r = RegistroADIF(d, 0, t);
  for (const char* ausente : {"<NAME:", "<QTH:", "<COUNTRY:", "<CONT:", "<GRIDSQUARE:", "<DISTANCE:"})
    EXPECT_EQ(r.find(ausente), std::string::npos) << ausente;
  EXPECT_NE(r.find("<MY_COUNTRY:13>UNITED STATES\r\n"), std::string::npos);  // built-in record
  EXPECT_NE(r.find("<MY_GRIDSQUARE:6>JN18EU\r\n"), std::string::npos);
  EXPECT_NE(r.find("<EQSL_QSL_SENT:1>N\r\n"), std::string::npos);

  // Without miles mode the distance is written unchanged.
  d.chkMillas = false;
  d.txtLocator = "JN11CK";
  d.txtDistancia = "1051";
  EXPECT_NE(RegistroADIF(d, 0, t).find("<DISTANCE:4>1051\r\n"), std::string::npos);
}

// Both ends of a range belong to the band: 0.1357 and 0.1378 are 2190M, 0.1356 and 0.1379 give an
// empty name.
TEST(AdifRecord, BandsOfTheLowestRanges) {
  struct Caso {
    double mhz;
    const char* banda;
  } casos[] = {
      {0.1357, "2190M"}, {0.136, "2190M"}, {0.1378, "2190M"}, {0.1379, ""},  {0.1356, ""},
      {0.472, "630M"},   {0.475, "630M"},  {0.479, "630M"},   {0.480, ""},   {0.501, "560M"},
      {0.504, "560M"},   {0.505, ""},      {0.05, ""},        {0.2, ""},     {1.838, "160M"},
      {14.07, "20M"},    {27.5, "11M"},    {432.09, "70CM"},
  };
  for (const auto& c : casos) EXPECT_EQ(BandaADIF(c.mhz), c.banda) << c.mhz;

  TablaPaises t = TablaDePrueba();
  DatosRegistroADIF d = Contacto1838();
  d.txtFrecuencia = "136.0";
  EXPECT_NE(RegistroADIF(d, 0, t).find("<FREQ:5>0.136\r\n<BAND:5>2190M\r\n"), std::string::npos);
  // 200 kHz lies in no band, so both records drop the BAND field instead of writing it empty.
  d.txtFrecuencia = "200.0";
  EXPECT_EQ(RegistroADIF(d, 0, t).find("<BAND:"), std::string::npos);
  EXPECT_EQ(RegistroADIFCorto(d).find("<BAND:"), std::string::npos);
}

TEST(AdifRecord, FileNameRules) {
  // Case is ignored and no dot is required, so a bare "adi" passes.
  struct Caso {
    const char *ruta;
    uint8_t valida;
  } rutas[] = {{"/home/op/log.adi", 1}, {"/home/op/LOG.ADI", 1}, {"/home/op/log.adif", 0}, {"", 0}, {"adi", 1}};
  for (const auto& c : rutas) EXPECT_EQ(RutaADIValida(c.ruta), c.valida) << c.ruta;

  struct Nombre {
    // A std::string, because one case carries three trailing NULs (16 + 3 = 19 bytes) that a C
    // string would lose.
    std::string elegido, ruta;
  } nombres[] = {
      {"/home/op/log", "/home/op/log.adi"},
      {"  /home/op/log.ADI  ", "/home/op/log.ADI"},
      {std::string("/home/op/log.adi\0\0\0", 19), "/home/op/log.adi"},
      {"/home/op/log.adif", "/home/op/log.adif.adi"},
      {"", ""},
  };
  for (const auto& c : nombres) EXPECT_EQ(NombreArchivoADI(c.elegido), c.ruta) << c.elegido;
}

}  // namespace
}  // namespace zirko
