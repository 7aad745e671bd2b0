// A damaged log in the whole program: a good header, then random bytes,
// absurd field lengths, runs of NULs and stray "<EOR>"s. The window opens,
// the operator is told once that records were skipped, a callsign typed into
// the QSO form answers from the readable records without a "Bug detected"
// box, and the contact is appended whole, the file's bytes kept. A log whose
// last record was cut gets that record closed first, so that a reader of
// length-prefixed fields reads the new contact whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "logbook/adif_log.h"
#include "logbook/adif_record.h"
#include "logbook/qt/qso_window.h"
#include "platform/program_log.h"
#include "station/qt/program.h"
#include "tests/logbook/support/adif_reader.h"
#include "tests/support/program_builder.h"

namespace zirko::damaged_log_test {
namespace {

std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class DamagedLog : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  DamagedLog() : ProgramaPrueba("zirko-damaged-log") {}
  void SetUp() override {
    hora.t = RelojDelSistema().AhoraUTC();  // the worked-before test counts back from today
    char hoy[16];
    std::snprintf(hoy, sizeof hoy, "%04d%02d%02d", hora.t.wYear, hora.t.wMonth, hora.t.wDay);
    bueno = std::string("<CALL:5>G4ABC <BAND:3>40M <QSO_DATE:8>") + hoy + " <TIME_ON:4>0900 <MODE:4>ZIRK <EOR>\r\n";
    adi = (dir / "log.adi").string();
    std::ofstream(ArchivoAjustes()) << "[Operador]\r\nCallsign=EA4ZZ\r\nLocator=IN80dk\r\n[Log]\r\nDirectorio ADIF="
                                    << adi << "\r\n[Frecuencia]\r\nUltima Frecuencia=14074.0\r\n";
    PonerArchivoRegistro((dir / "zirko.log").string());
  }
  void TearDown() override {
    Cerrar();
    PonerArchivoRegistro("");
  }

  // Starts the program on the log, lets it load, types G4ABC into the QSO
  // form and exports the contact to the file. The last band shown.
  std::string TeclearYExportar() {
    EXPECT_EQ(Arrancar(), 0);
    Programa& programa = *ProgramaPrueba::programa;
    for (int k = 0; k < 500 && programa.escucha().log().Cargando(); ++k) Avanzar(8);
    EXPECT_FALSE(programa.escucha().log().Cargando());
    EXPECT_EQ(Leer(adi), original) << "the load touched the file";
    auto* qso = programa.ventana().findChild<frmQSO*>("frmQSO");
    EXPECT_TRUE(qso);
    if (!qso) return {};
    QTest::mouseClick(qobject_cast<QPushButton*>(programa.ventana().Control(ControlPrincipal::cmdADIF)),
                      Qt::LeftButton);
    EXPECT_TRUE(qso->isVisible());
    QTest::keyClicks(qso->Caja(CampoQSO::txtCallsign), "g4abc");
    EXPECT_EQ(qso->Texto(CampoQSO::txtCallsign), "G4ABC");
    const std::string banda = qso->Texto(CampoQSO::txtUltimaBanda);
    EXPECT_EQ(Leer(adi), original) << "typing touched the file";
    QTest::keyClicks(qso->Caja(CampoQSO::txtLocator), "io93fw");
    QTest::mouseClick(qso->cmdGenerarADIF, Qt::LeftButton);
    EXPECT_FALSE(qso->isVisible()) << "the export did not go through";
    return banda;
  }

  // The contact the export appended, as an independent reader finds it.
  static void ContactoEntero(const prueba::RegistroLeido& r) {
    EXPECT_FALSE(r.cortado);
    const std::pair<const char*, const char*> campos[] = {
        {"CALL", "G4ABC"}, {"BAND", "20M"}, {"GRIDSQUARE", "IO93FW"}, {"OPERATOR", "EA4ZZ"}};
    for (const auto& [nombre, valor] : campos)
      EXPECT_EQ(r.campos.count(nombre) ? r.campos.at(nombre) : "(none)", valor) << nombre;
  }

  std::string adi, bueno, original;
};

TEST_F(DamagedLog, TypingACallsignAnswersFromTheReadableRecordsAndTheContactIsAppendedWhole) {
  original = CabeceraADIF() + "\r\n" + bueno;
  std::mt19937 azar(49);
  for (int k = 0; k < 400; ++k) {
    switch (azar() % 6) {
      case 0:
        for (unsigned n = azar() % 300; n > 0; --n) original.push_back(static_cast<char>(azar() & 0xFF));
        break;
      case 1: original += "<CALL:" + std::to_string(azar()) + "000000000000>"; break;
      case 2: original += "<CALL:4>" + std::string(30, static_cast<char>('A' + azar() % 26)); break;
      case 3: original += "<NOTES:" + std::to_string(azar()) + "99999>ab"; break;
      case 4: original += std::string(azar() % 2000, '\0'); break;
      case 5: original += "<EOR>"; break;
    }
  }
  original += "<EOR>\r\n";
  original += bueno;
  std::ofstream(adi, std::ios::binary) << original;

  EXPECT_EQ(TeclearYExportar(), "40M");
  // One note to the operator, one line in the program's log, no fault.
  ASSERT_EQ(cajas.cajas.size(), 1u) << cajas.cajas.back().titulo << ": " << cajas.cajas.back().texto;
  EXPECT_EQ(cajas.cajas[0].titulo, "ADIF Error");
  EXPECT_NE(cajas.cajas[0].texto.find("could not be read"), std::string::npos) << cajas.cajas[0].texto;
  const std::string lineas = Leer((dir / "zirko.log").string());
  EXPECT_NE(lineas.find("ADIF log: " + adi + ": "), std::string::npos) << lineas;

  // The file kept every byte, and the new contact reads whole after them.
  const std::string despues = Leer(adi);
  ASSERT_GT(despues.size(), original.size());
  EXPECT_EQ(despues.substr(0, original.size()), original);
  const auto nuevos = prueba::LeerADIFIndependiente(despues.substr(original.size()));
  ASSERT_EQ(nuevos.size(), 1u) << despues.substr(original.size());
  ContactoEntero(nuevos[0]);
  EXPECT_EQ(ProgramaPrueba::programa->escucha().log().UltimoQSO("G4ABC").Banda, "20M");
}

TEST_F(DamagedLog, ALogWhoseLastRecordWasCutGetsItClosedBeforeTheNewContact) {
  original = CabeceraADIF() + "\r\n" + bueno + "<CALL:5>F5ABC <BAND:3>80M <QSO_DATE:8>20270101 <TIME_ON:4>12";
  std::ofstream(adi, std::ios::binary) << original;

  EXPECT_EQ(TeclearYExportar(), "40M");
  EXPECT_TRUE(cajas.cajas.empty()) << cajas.cajas.front().titulo << ": " << cajas.cajas.front().texto;

  const std::string despues = Leer(adi);
  EXPECT_EQ(despues.substr(0, original.size()), original);
  const auto leidos = prueba::LeerADIFIndependiente(despues);
  ASSERT_EQ(leidos.size(), 3u) << despues;
  EXPECT_EQ(leidos[0].campos.at("CALL"), "G4ABC");
  EXPECT_EQ(leidos[1].campos.at("CALL"), "F5ABC");
  EXPECT_EQ(leidos[1].campos.at("BAND"), "80M");
  ContactoEntero(leidos[2]);
  EXPECT_NE(Leer((dir / "zirko.log").string()).find("its last record was cut short"), std::string::npos);
}

}  // namespace
}  // namespace zirko::damaged_log_test
