/*
 * Drives QSOAutomatico with hand-moved clocks and a recording program, to check when a decode and
 * a report of one station become a logged contact. Decodes and reports go into two tables, and
 * whichever comes second completes the pair. Pairing writes the line and fills the form at once,
 * while the export follows only when the timer has run for kEsperaAutoQSOMs. Two times are in
 * play: UTC seconds, which date the entries, and the timer's milliseconds, which run the wait.
 */
#include "logbook/auto_qso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "tests/settings/support/fakes.h"

namespace zirko {
namespace {

constexpr int64_t kMinuto = 60, kHora = 3600;
// 2026-03-05 07:09:00 UTC.
constexpr int64_t kT0 = 1772694540;

// The program around the detection: every effect in one list, in order.
class ProgramaGrabado : public VistaAutoQSO {
 public:
  bool chkAutoQSO() const override { return auto_qso; }
  std::optional<std::string> CaptionPotencia() const override { return potencia; }
  void AnadirLineaQSO(const std::string& linea) override { lineas.push_back(linea); }
  // The form is kept because ExportarQSO names whatever contact it holds at that moment. A form
  // overwritten too early would show up as an export of the wrong callsign.
  void RellenarQSO(const ContactoAutomatico& c) override {
    formulario = c;
    efectos.push_back("form " + c.indicativo);
  }
  void ExportarQSO() override { efectos.push_back("export " + formulario.indicativo); }

  bool auto_qso = true;
  std::optional<std::string> potencia;
  ContactoAutomatico formulario;
  std::vector<std::string> lineas, efectos;

  int Exportados() const {
    int n = 0;
    // rfind with position 0 tests only the start of the text, so "export G4ABC" adds 1 and "form
    // G4ABC" adds 0.
    for (const auto& e : efectos) n += e.rfind("export", 0) == 0;
    return n;
  }
};

class AutoQSO : public ::testing::Test {
 protected:
  // Moves both clocks together, seconds for the entries and milliseconds for the timer. One minute
  // is 60000 ms, so any step made with it also runs out a pending wait of 1300 ms. Esperar moves
  // the timer alone.
  void Avanzar(int64_t segundos) {
    ahora += segundos;
    reloj.Avanzar(segundos * 1000);
  }
  void Decodificado(const std::string& c, const std::string& f = "7038", const std::string& snr = "-21 dB") {
    q.AnotarDecodificado(c, f, ahora, snr, "JO62qm", "1865 km");
  }
  void Reporte(const std::string& c, const std::string& f = "7038", const std::string& informe = "-15 dB") {
    q.AnotarReporte(c, f, ahora, informe);
  }
  // The export waits 1.3 s.
  void Esperar() { reloj.Avanzar(kEsperaAutoQSOMs); }

  RelojFalso reloj;
  int64_t ahora = kT0;
  ProgramaGrabado p;
  AjustesFijosFalsos ajustes;
  // Declared last, so the members it is given are built before it and destroyed after it. The
  // lambda reads ahora at each call and so follows Avanzar.
  QSOAutomatico q{p, ajustes, reloj, [this] { return ahora; }};
};

TEST_F(AutoQSO, APairWithinSixtyMinutesExportsOnceInEitherOrder) {
  // The limit is inclusive: 60 minutes apart still pairs and 61 does not, whichever of the two
  // entries comes first.
  struct Caso {
    int64_t minutos;
    bool decodificado_primero;
    int exportados;
  } casos[] = {{45, true, 1}, {45, false, 1}, {60, true, 1}, {60, false, 1}, {61, true, 0}, {61, false, 0}};
  for (const Caso& c : casos) {
    // Each case has its own program, timer and tables, because an entry left by the previous case
    // could pair with this one's.
    ProgramaGrabado prog;
    RelojFalso r;
    int64_t t = kT0;
    AjustesFijosFalsos ajustes;
    QSOAutomatico a(prog, ajustes, r, [&t] { return t; });
    if (c.decodificado_primero)
      a.AnotarDecodificado("G4ABC", "7038", t, "-21 dB", "IO91", "1200 km");
    else
      a.AnotarReporte("G4ABC", "7038", t, "-15 dB");
    t += c.minutos * kMinuto;
    if (c.decodificado_primero)
      a.AnotarReporte("G4ABC", "7038", t, "-15 dB");
    else
      a.AnotarDecodificado("G4ABC", "7038", t, "-21 dB", "IO91", "1200 km");
    // The export comes exactly at the end of the wait: nothing after 1299 ms, and the one
    // millisecond that follows brings it.
    r.Avanzar(kEsperaAutoQSOMs - 1);
    EXPECT_EQ(prog.Exportados(), 0) << c.minutos;
    r.Avanzar(1);
    EXPECT_EQ(prog.Exportados(), c.exportados) << c.minutos << " min, decode first " << c.decodificado_primero;
    EXPECT_EQ(prog.lineas.size(), static_cast<size_t>(c.exportados));
    r.Avanzar(10'000);
    EXPECT_EQ(prog.Exportados(), c.exportados) << "exported once only";
  }
}

TEST_F(AutoQSO, AnotherFrequencyTextOrCallsignDoesNotPair) {
  // Each report below misses the decode in one detail: the frequency, the last letter, or the case
  // of the callsign.
  Decodificado("G4ABC", "7038");
  Reporte("G4ABC", "7038.5");
  Reporte("G4ABD", "7038");
  Reporte("g4abc", "7038");
  Esperar();
  EXPECT_EQ(p.Exportados(), 0);
  EXPECT_TRUE(p.lineas.empty());
}

TEST_F(AutoQSO, ReportsLandInTheirFieldsAndTheLineNamesBoth) {
  p.potencia = "100 W";
  Decodificado("G4ABC", "7038", "-21 dB");
  Avanzar(5 * kMinuto);
  Reporte("G4ABC", "7038", "-15 dB");
  // The line and the form are checked before Esperar, as they come with the pairing and not with
  // the export.
  ASSERT_EQ(p.lineas.size(), 1u);
  // The decode was at 07:09 and the report five minutes later, so 07:14 is the time of the entry
  // that completed the pair.
  EXPECT_EQ(p.lineas[0], "05/03/2026 07:14 7038 G4ABC <--> EA4ZZ 1865 km -21 dB -15 dB \r\n");
  EXPECT_EQ(p.formulario.indicativo, "G4ABC");
  EXPECT_EQ(p.formulario.frecuencia, "7038");
  EXPECT_EQ(p.formulario.rst_enviado, "-21 dB");   // what we decoded goes out as RST_SENT
  EXPECT_EQ(p.formulario.rst_recibido, "-15 dB");  // what they heard of us is RST_RCVD
  EXPECT_EQ(p.formulario.potencia, "100");
  EXPECT_EQ(p.formulario.locator, "JO62qm");
  Esperar();
  EXPECT_EQ(p.efectos, (std::vector<std::string>{"form G4ABC", "export G4ABC"}));
}

TEST_F(AutoQSO, ThePowerIsTakenWhenTheReportFirstArrives) {
  EXPECT_EQ(PotenciaDeEtiqueta("12.5 W"), "12.5");
  EXPECT_EQ(PotenciaDeEtiqueta("100 W"), "100");
  Reporte("G4ABC");  // no power label shown
  p.potencia = "50 W";
  // The second report does not refresh the power stored with the first, so the field stays empty
  // although the label now reads 50 W.
  Reporte("G4ABC");
  Decodificado("G4ABC");
  EXPECT_EQ(p.formulario.potencia, "");
}

TEST_F(AutoQSO, APairLoggedIsNotLoggedAgainWithinADayAndIsAfter) {
  Decodificado("G4ABC");
  Reporte("G4ABC");
  Esperar();
  ASSERT_EQ(p.Exportados(), 1);

  Avanzar(10 * kMinuto);
  Decodificado("G4ABC");
  Reporte("G4ABC");
  Esperar();
  EXPECT_EQ(p.Exportados(), 1) << "logged 10 minutes ago";

  // This makes 24 hours and 10 minutes since the logged pair, so the day is over and a new decode
  // and report count again.
  Avanzar(24 * kHora);
  Decodificado("G4ABC");
  Avanzar(20 * kMinuto);
  Reporte("G4ABC");
  Esperar();
  EXPECT_EQ(p.Exportados(), 2) << "a fresh pair a day later";
}

TEST_F(AutoQSO, NothingIsListedOrMarkedWhileTheSwitchIsOff) {
  p.auto_qso = false;
  Decodificado("G4ABC");
  Reporte("G4ABC");
  Esperar();
  EXPECT_TRUE(p.lineas.empty());
  // The entries are stored even with the switch off, only not marked. That is why a single new
  // decode pairs below, with the report already in the table.
  EXPECT_FALSE(q.TablaDecodificados().at(0).Anotado);
  p.auto_qso = true;
  Avanzar(kMinuto);
  Decodificado("G4ABC");
  Esperar();
  EXPECT_EQ(p.Exportados(), 1);
}

TEST_F(AutoQSO, ASecondPairDuringTheWaitIsQueuedBehindTheFirst) {
  Decodificado("G4ABC", "7038", "-21 dB");
  Decodificado("DL1XYZ", "7038", "-18 dB");
  Reporte("G4ABC", "7038", "-15 dB");
  reloj.Avanzar(500);
  Reporte("DL1XYZ", "7038", "-12 dB");
  EXPECT_EQ(q.EnEspera(), 2u);
  EXPECT_EQ(p.formulario.indicativo, "G4ABC") << "the first contact's form stays while it waits";
  // 500 + 800 ms completes the first wait of 1300 ms. G4ABC is exported, and only then does DL1XYZ
  // take the form and start a full wait of its own.
  reloj.Avanzar(800);
  EXPECT_EQ(p.formulario.indicativo, "DL1XYZ");
  EXPECT_EQ(p.formulario.rst_recibido, "-12 dB");
  reloj.Avanzar(kEsperaAutoQSOMs);
  EXPECT_EQ(p.efectos, (std::vector<std::string>{"form G4ABC", "export G4ABC", "form DL1XYZ", "export DL1XYZ"}));
  EXPECT_EQ(p.lineas.size(), 2u);
}

TEST_F(AutoQSO, SwitchedOffDuringTheWaitNothingIsExportedAndThePairStaysOpen) {
  Decodificado("G4ABC");
  Reporte("G4ABC");
  // The switch is read again when the wait ends, not only at the pairing. The pair is left
  // unmarked, so one more report is enough to log it later.
  p.auto_qso = false;
  Esperar();
  EXPECT_EQ(p.Exportados(), 0);
  p.auto_qso = true;
  Avanzar(kMinuto);
  Reporte("G4ABC");
  Esperar();
  EXPECT_EQ(p.Exportados(), 1);
}

TEST_F(AutoQSO, EntriesOlderThanADayLeaveTheTablesSoTheyNeverFill) {
  for (int i = 0; i < 600; ++i) Decodificado("G4A" + std::to_string(i), "7038");
  EXPECT_EQ(q.TablaDecodificados().size(), 600u);
  Avanzar(2 * kHora);
  Decodificado("G4A599");
  Reporte("G4A599");
  Esperar();
  EXPECT_EQ(p.Exportados(), 1) << "the 600th station still pairs";
  // The first decodes are now 25 hours old, but G4A599 was heard again 23 hours ago, so it stays
  // beside M0NEW.
  Avanzar(23 * kHora);
  Decodificado("M0NEW");
  EXPECT_EQ(q.TablaDecodificados().size(), 2u) << "the 599 unanswered decodes are a day old";
  EXPECT_EQ(q.TablaReportes().size(), 1u);
  // G4A599 is now 25 hours old and goes from both tables, although only a decode is noted here.
  // The repeated M0NEW does not add a second row.
  Avanzar(2 * kHora);
  Decodificado("M0NEW");
  EXPECT_EQ(q.TablaDecodificados().size(), 1u);
  EXPECT_TRUE(q.TablaReportes().empty());
}

}  // namespace
}  // namespace zirko
