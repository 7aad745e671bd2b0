// The report of a decoded station: texts, colours, the answer wait as a
// continuation, and the queue of stations decoded in one step.
#include <gtest/gtest.h>

#include <memory>

#include "logbook/adif_log.h"
#include "logbook/country_table.h"
#include "modem/modem.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "rig/rig.h"
#include "tests/settings/support/fakes.h"
#include "spots/spots.h"
#include "station/decode_report.h"
#include "station/station_dial.h"

namespace zirko {
namespace {

// The bars are twice the whole decibels above the limit: -21 is 5 above -26 and gives 10 bars. The
// two roundings differ at a half: -24.5 is 1.5 above, which goes to the even 2 and gives 4 bars,
// while the text rounds away from zero to -25.
TEST(BarraSNR, BarsAboveTheLimitAndTheSNRText) {
  struct Caso {
    float limite, snr;
    const char* barra;
  } const casos[] = {
      {-26, -21, "||||||||||_-21dB"},
      {-26, -26, "_-26dB"},
      {-26, -30, "_-30dB"},     // below the limit: no bars
      {-26, -25.5f, "_-26dB"},  // half a dB: no bar (halves to even), the text rounds away
      {-26, -24.5f, "||||_-25dB"},
  };
  for (const auto& c : casos) EXPECT_EQ(BarraSNR(c.limite, c.snr), c.barra) << c.snr;
}

TEST(ReportTexts, SNRTimeDialAndHertz) {
  EXPECT_EQ(TextoSNR(0.4f), "+0 dB");
  EXPECT_EQ(TextoSNR(-3.2f), "-3 dB");
  EXPECT_EQ(TextoSNR(3.0f), "+3 dB");
  EXPECT_EQ(TextoSNR(-21.0f), "-21 dB");
  TiempoSistema t;
  t.wHour = 5;
  t.wMinute = 7;
  // The trailing space belongs to the text, because the report line is made by joining the parts:
  // this one, then the padded dial, then the call.
  EXPECT_EQ(TextoHoraInforme(t), "05:07 ");
  // Whole kHz, padded only below five digits: three digits get three spaces in front and four
  // digits get two.
  EXPECT_EQ(TextoDialInforme(136000), "   136");
  EXPECT_EQ(TextoDialInforme(7038000), "  7038");
  EXPECT_EQ(TextoDialInforme(14065000), "14065");
}

// Keeps each call as one string with its values joined by |, so a single comparison checks the
// values and their order.
class ServidorGrabado : public NullSpots {
 public:
  void AskAboutDecoded(const std::string& indicativo) override { consultas.push_back("4:" + indicativo); }
  void ConectarCluster() override {}
  void EnviarReporteAutomatico(const TipoModo& m, const Decode& d, const std::string& km) override {
    automaticos.push_back(m.sNombreCorto + "|" + d.callsign + "|" + km + "|" + TextoSNR(d.snr_db) + "|" + d.power +
                          "|" + d.antenna);
  }
  void ReportarPSKReporter(const Decode& d, const std::string& propio, const std::string& lp, const std::string& ant,
                           const std::string& v) override {
    // The cast cuts the SNR towards zero, so tests that compare this last field do best with whole
    // decibels.
    psk.push_back(propio + "|" + d.callsign + "|" + lp + "|" + d.locator + "|" + std::to_string(d.dial_hz) + "|" +
                  ant + "|" + v + "|" + std::to_string(static_cast<int>(d.snr_db)));
  }
  std::vector<std::string> consultas, automaticos, psk;
};

class VentanaGrabada : public VentanaInforme {
 public:
  void InsertarLinea(int panel, const std::string& texto, int32_t color) override {
    lineas.push_back({panel, texto, color});
  }
  bool AlarmaON() const override { return alarma; }
  struct Linea {
    int panel;
    std::string texto;
    int32_t color;
  };
  std::vector<Linea> lineas;
  bool alarma = false;
  // Not part of the interface: the fixture's dial_hz reads this text, so 7038.0 becomes 7038000 Hz
  // in the reports.
  std::string dial = "7038.0";
};

// The two flags stand for the alarm check boxes, and sonadas keeps the order in which the alarms
// sound. The general alarm has its switch elsewhere, in VentanaGrabada.
class AlarmasGrabadas : public NullUi {
 public:
  bool chkCallsign() const override { return callsign; }
  bool chkDXCC() const override { return dxcc; }
  void AlarmaCallsign() override { sonadas.push_back("callsign"); }
  void AlarmaDXCC() override { sonadas.push_back("dxcc"); }
  void ActivarAlarma() override { sonadas.push_back("general"); }
  bool callsign = false, dxcc = false;
  std::vector<std::string> sonadas;
};

class AutoQSOGrabado : public NullLogbook {
 public:
  void AnotarDecodificado(const Decode& d, const std::string& dist) override {
    entradas.push_back(d.callsign + "|" + WholeKhz(d.dial_hz) + "|" + std::to_string(d.utc) + "|" +
                       TextoSNR(d.snr_db) + "|" + d.locator + "|" + dist);
  }
  std::vector<std::string> entradas;
};

class RigEnlaceFalso : public NullRig {
 public:
  bool EnlaceActivo() const override { return activo; }
  bool SDRSeleccionado() const override { return sdr; }
  CapacidadesRig Capacidades() const override {
    CapacidadesRig c;
    c.sdr_de_transmision = sdr_tx;
    return c;
  }
  bool activo = false, sdr = false, sdr_tx = false;
};

// Builds a report object whose neighbours are all fakes or local objects. A test hands in a
// station, may give an answer, and moves reloj by 650 ms to end the wait; the results are then in
// the recorders.
class Informe : public ::testing::Test {
 protected:
  void SetUp() override {
    modem.ConfigurarModo(7039500);
    datos.PonerTexto(CampoEstacion::txtCallsign, "EA1AAA");
    datos.PonerTexto(CampoEstacion::txtLocator, "IN80dk");
    datos.PonerTexto(CampoEstacion::txtQTH, "Madrid");
    // Country file format, where longitude counts positive to the west: Spain has 3.43 and Germany
    // -10.00.
    paises.CargarTexto(
        "Spain: 14: 37: EU: 40.32: 3.43: -1.0: EA:\n    EA;\n"
        "Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n");
    tmr.SetOnTick([this] {
      // The timer must stop before FinEspera runs, since FinEspera can start the wait of the next
      // queued station on this same timer. Stopping it afterwards would leave that station waiting
      // for ever.
      tmr.SetEnabled(false);
      informe->FinEspera();
    });
    InformeEstacion::Vecinos v;
    v.modem = &modem;
    v.ventana = &ventana;
    v.servidor = &servidor;
    v.alarmas = &alarmas;
    v.autoqso = &autoqso;
    v.datos = &datos;
    v.paises = &paises;
    v.log = &log;
    v.rig = &rig;
    v.cajas = &cajas;
    v.tmrProcesarFinal = &tmr;
    // Two separate time sources: this one gives the 21:04 of the report lines, while hora gives
    // the seconds that go into the auto QSO entry.
    v.utc = [] {
      TiempoSistema t;
      t.wHour = 21;
      t.wMinute = 4;
      return t;
    };
    v.hora = [] { return int64_t{1797458640}; };
    // Read again at each call, from the window's text. The reports therefore show 7038 and not the
    // 7039500 given to the modem above.
    v.dial_hz = [this] { return static_cast<int32_t>(LeerDial(ventana.dial).hz); };
    informe = std::make_unique<InformeEstacion>(v);
    // Counts finished queues, not stations: with two stations waiting it rises once, after the
    // second.
    informe->AlTerminar = [this] { ++terminados; };
  }

  // Only the call and the SNR are filled in; the bin is passed to InformarDecodificacion as its
  // own argument.
  Decodificacion Deco(const std::string& c, float snr) {
    Decodificacion d;
    d.sIndicativo = c;
    d.sngSNR = snr;
    return d;
  }
  // A copy of the modem's current mode with a fixed short name, so the modem itself keeps its own
  // limit.
  TipoModo Modo(float umbral = -26) {
    TipoModo m = modem.ModoActual;
    m.sNombreCorto = "Zk2";
    m.sngUmbralSNR = umbral;
    return m;
  }

  RelojFalso reloj;
  Timer tmr{reloj, "tmrProcesarFinal"};
  Modem modem;
  VentanaGrabada ventana;
  ServidorGrabado servidor;
  AlarmasGrabadas alarmas;
  AutoQSOGrabado autoqso;
  VentanaDatosEstacionFalsa datos;
  TablaPaises paises;
  CajasMensajeGrabadas cajas;
  LogADIF log{cajas, "x"};
  RigEnlaceFalso rig;
  // Holds plain pointers to the members above, so it is declared after them and destroyed before
  // them.
  std::unique_ptr<InformeEstacion> informe;
  int terminados = 0;
};

TEST_F(Informe, WaitsForTheAnswerThenWritesBothPanesInOrder) {
  informe->InformarDecodificacion(20, Modo(), Deco("DL1ABC", -21.0f));
  EXPECT_EQ(servidor.consultas, std::vector<std::string>{"4:DL1ABC"});
  EXPECT_TRUE(informe->InformePendiente());
  // The wait is 650 ms: nothing is written at 649, and the next millisecond writes everything,
  // even though the answer came earlier.
  reloj.Avanzar(649);
  EXPECT_TRUE(ventana.lineas.empty());
  // The answer arrives during the wait.
  informe->AnswerAboutDecoded({"JO62qm", "5", "dipole"});
  reloj.Avanzar(1);
  EXPECT_FALSE(informe->InformePendiente());
  EXPECT_EQ(terminados, 1);
  ASSERT_EQ(ventana.lineas.size(), 2u);
  EXPECT_EQ(ventana.lineas[0].panel, 0);
  EXPECT_EQ(ventana.lineas[0].texto, "21:04   7038 DL1ABC Zk2 -21 dB\r\n");
  EXPECT_EQ(ventana.lineas[0].color, 255);  // 5 dB above the limit: red
  EXPECT_EQ(ventana.lineas[1].panel, 1);
  // Red is the low byte, as 255 above shows, so 0xFF0000 is blue.
  EXPECT_EQ(ventana.lineas[1].color, 0xFF0000);
  EXPECT_EQ(ventana.lineas[1].texto,
            "21:04   7038 DL1ABC de EA1AAA Zk2 1865 km -21 dB in Madrid with 5w + dipole\r\n");
  ASSERT_EQ(autoqso.entradas.size(), 1u);
  EXPECT_EQ(autoqso.entradas[0], "DL1ABC|7038|1797458640|-21 dB|JO62qm|1865 km");
  EXPECT_EQ(servidor.automaticos, std::vector<std::string>{"Zk2|DL1ABC|1865 km|-21 dB|5|dipole"});
  // The own locator goes out in capitals and the answered one as it came. The mode field joins the
  // short name and the SNR bar, with the minus written as a tilde; its ten bars are the 5 dB above
  // the limit and not separators of the record.
  EXPECT_EQ(servidor.psk, std::vector<std::string>{"EA1AAA|DL1ABC|IN80DK|JO62qm|7038000|Zk2_||||||||||_~21dB|v1.4.7|-21"});
}

TEST_F(Informe, ColourThresholdIsStrictlyMoreThanSixDecibels) {
  struct Caso {
    float snr;
    // Against a limit of -26, -20 is exactly 6 dB above and still red, while -19.9 is 6.1 above
    // and gets colour 0. A station below the limit is red too.
    int32_t color;
  } const casos[] = {{-20.0f, 255}, {-19.9f, 0}, {-30.0f, 255}};
  for (const auto& c : casos) {
    ventana.lineas.clear();
    informe->InformarDecodificacion(20, Modo(-26), Deco("DL1ABC", c.snr));
    reloj.Avanzar(650);
    ASSERT_EQ(ventana.lineas.size(), 2u);
    EXPECT_EQ(ventana.lineas[0].color, c.color) << c.snr;
  }
}

TEST_F(Informe, NoAnswerGivesTheShortLineNoAutoQSOAndAA) {
  informe->InformarDecodificacion(20, Modo(), Deco("DL1ABC", 0.4f));
  reloj.Avanzar(650);
  ASSERT_EQ(ventana.lineas.size(), 2u);
  EXPECT_EQ(ventana.lineas[0].texto, "21:04   7038 DL1ABC Zk2 +0 dB\r\n");
  // The two spaces before the SNR surround the empty distance: without an answer there is no
  // locator to measure to.
  EXPECT_EQ(ventana.lineas[1].texto, "21:04   7038 DL1ABC de EA1AAA Zk2  +0 dB in Madrid\r\n");
  EXPECT_TRUE(autoqso.entradas.empty());
  ASSERT_EQ(servidor.psk.size(), 1u);
  // The report still goes out without an answer, with the station's locator left empty.
  EXPECT_NE(servidor.psk[0].find("|IN80DK||7038000|"), std::string::npos) << servidor.psk[0];
  EXPECT_EQ(servidor.automaticos, std::vector<std::string>{"Zk2|DL1ABC||+0 dB||"});
}

TEST_F(Informe, AnswerVariantsMilesAndTheCut) {
  struct Caso {
    RespuestaDecodificado r;
    std::string qth;
    bool millas;
    std::string internet;
  } const casos[] = {
      // an antenna without power: the short line
      {{"JO62qm", "", "dipole"}, "Madrid", false, "21:04   7038 DL1ABC de EA1AAA Zk2 1865 km -3 dB in Madrid"},
      // an invalid answered locator: no distance
      {{"JO62", "5", "yagi"}, "Madrid", false, "21:04   7038 DL1ABC de EA1AAA Zk2  -3 dB in Madrid with 5w + yagi"},
      {{"JO62qm", "", ""}, "Madrid", true, "21:04   7038 DL1ABC de EA1AAA Zk2 1159 mi -3 dB in Madrid"},
      // longer than 83 characters: cut before CR LF
      {{"JO62qm", "100", "a very long antenna description that goes on"}, "Madrid", false,
       std::string("21:04   7038 DL1ABC de EA1AAA Zk2 1865 km -3 dB in Madrid with 100w + a very long a")},
  };
  for (const auto& c : casos) {
    ventana.lineas.clear();
    datos.PonerTexto(CampoEstacion::txtQTH, c.qth);
    // Switches the same distance to miles: 1865 km is 1159 mi.
    datos.PonerCasilla(CasillaEstacion::chkMillas, c.millas);
    informe->InformarDecodificacion(20, Modo(), Deco("DL1ABC", -3.2f));
    informe->AnswerAboutDecoded(c.r);
    reloj.Avanzar(650);
    ASSERT_EQ(ventana.lineas.size(), 2u);
    EXPECT_EQ(ventana.lineas[1].texto, c.internet + "\r\n");
    // 83 characters of text plus CR LF make 85; the cut never takes the line end away.
    EXPECT_LE(ventana.lineas[1].texto.size(), 85u);
    if (c.internet.size() >= 83) {
      EXPECT_EQ(ventana.lineas[1].texto.size(), 85u);
    }
  }
}

// An answer carries no call, so it can only belong to the station now waiting. That is why one
// query is out at a time and the next is sent when the wait before it has ended.
TEST_F(Informe, StationsOfOneStepQueueAndNeverShareAnAnswer) {
  informe->InformarDecodificacion(20, Modo(), Deco("DL1ABC", -21.0f));
  informe->InformarDecodificacion(40, Modo(), Deco("G4XYZ", -22.0f));
  // Only the first query is out; the second waits for its turn.
  EXPECT_EQ(servidor.consultas, std::vector<std::string>{"4:DL1ABC"});
  informe->AnswerAboutDecoded({"JO62qm", "5", "dipole"});
  reloj.Avanzar(650);
  EXPECT_EQ(servidor.consultas, (std::vector<std::string>{"4:DL1ABC", "4:G4XYZ"}));
  EXPECT_TRUE(informe->InformePendiente());
  // The first station is done, but the end is not signalled while another one is waiting.
  EXPECT_EQ(terminados, 0);
  // The first station's answer must not reach the second one (no answer for it).
  reloj.Avanzar(650);
  EXPECT_FALSE(informe->InformePendiente());
  EXPECT_EQ(terminados, 1);
  ASSERT_EQ(ventana.lineas.size(), 4u);
  EXPECT_EQ(ventana.lineas[3].texto, "21:04   7038 G4XYZ de EA1AAA Zk2  -22 dB in Madrid\r\n");
  ASSERT_EQ(servidor.psk.size(), 2u);
  EXPECT_NE(servidor.psk[1].find("|IN80DK||"), std::string::npos);
}

// An answer that comes when no wait is running must not be kept, or the next station would get a
// distance and an antenna that are not its own.
TEST_F(Informe, LateAnswerOfThePreviousStationIsDropped) {
  informe->InformarDecodificacion(20, Modo(), Deco("DL1ABC", -21.0f));
  reloj.Avanzar(650);
  // The answer for DL1ABC comes after its wait, before the next station.
  informe->AnswerAboutDecoded({"JO62qm", "5", "dipole"});
  informe->InformarDecodificacion(40, Modo(), Deco("G4XYZ", -22.0f));
  reloj.Avanzar(650);
  EXPECT_EQ(ventana.lineas.back().texto, "21:04   7038 G4XYZ de EA1AAA Zk2  -22 dB in Madrid\r\n");
}

TEST_F(Informe, AlarmsPlusCATAndTheClearedBins) {
  // Each alarm has its own switch, and with all three on they sound in a fixed order: call,
  // country, general.
  alarmas.callsign = true;
  alarmas.dxcc = true;
  ventana.alarma = true;
  rig.activo = true;
  // A difference in the bin, its neighbours and one further away.
  const int c = modem.ModoActual.iPrimerBin + 10;
  for (int b : {c - 1, c, c + 1, c + 2}) modem.Tablas.sngDiferencias(b, 1) = 1.0f;
  informe->InformarDecodificacion(static_cast<int16_t>(c), Modo(), Deco("DL1ABC", -21.0f));
  reloj.Avanzar(650);
  EXPECT_EQ(alarmas.sonadas, (std::vector<std::string>{"callsign", "dxcc", "general"}));
  ASSERT_EQ(servidor.psk.size(), 1u);
  EXPECT_NE(servidor.psk[0].find("|v1.4.7+CAT|"), std::string::npos);
  // The report sets the bin and its two neighbours back to zero, and the clearing stops before c +
  // 2, which keeps its 1.0.
  for (int b : {c - 1, c, c + 1}) EXPECT_EQ(modem.Tablas.sngDiferencias(b, 1), 0.0f) << b;
  EXPECT_EQ(modem.Tablas.sngDiferencias(c + 2, 1), 1.0f);
}

// The mark needs an active link, and with an SDR selected also one that can transmit. The last row
// has its link up and still gets no mark.
TEST_F(Informe, VersionMarksARigUnderControl) {
  struct Caso {
    bool activo, sdr, sdr_tx;
    const char* version;
  } const casos[] = {
      {false, false, false, "|v1.4.7|"},
      {true, false, false, "|v1.4.7+CAT|"},   // CAT link up
      {true, true, true, "|v1.4.7+CAT|"},     // an SDR that transmits, link up
      {true, true, false, "|v1.4.7|"},        // a receive-only SDR
  };
  for (const auto& c : casos) {
    rig.activo = c.activo;
    rig.sdr = c.sdr;
    rig.sdr_tx = c.sdr_tx;
    // Emptied for each row, so that the count of 1 and index 0 refer to this row's report. The |
    // on both sides of the expected version keeps v1.4.7 from matching v1.4.7+CAT.
    servidor.psk.clear();
    informe->InformarDecodificacion(20, Modo(), Deco("DL1ABC", -21.0f));
    reloj.Avanzar(650);
    ASSERT_EQ(servidor.psk.size(), 1u);
    EXPECT_NE(servidor.psk[0].find(c.version), std::string::npos) << servidor.psk[0];
  }
}

}  // namespace
}  // namespace zirko
