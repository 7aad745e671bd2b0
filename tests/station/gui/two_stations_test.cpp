// Two whole programs, each on its own settings file and a WAV input holding
// EA4ABC on 50.7 MHz, joined by one test spot server on loopback: station A's
// report of the decoded transmission, with what the server knows of EA4ABC, is
// listed in its own and in station B's internet pane, a
// chat line sent at B shows in a message row at A, A answers B through the
// row's internal spot window, and A's logged contact reaches the server.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "modem/qt/audio_wav.h"
#include "station/qt/cluster_rows.h"
#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/spots/support/test_relay.h"
#include "tests/station/support/fakes.h"
#include "tests/station/support/program_support.h"
#include "tests/station/support/wav_program.h"
#include "tests/support/program_builder.h"

namespace zirko::two_stations_test {
namespace {


// One station on its own data folder and settings file, its input the WAV file.
struct Puesto : prueba::ProgramaPrueba {
  Puesto(const std::string& nombre, const std::string& wav, const std::string& indicativo, uint16_t puerto)
      : ProgramaPrueba(nombre), entrada_wav(cajas, wav) {
    std::ofstream(dir / "cty.dat") << "Spain: 14: 37: EU: 40.32: 3.43: -1.0: EA:\n    EA;\n";
    std::ofstream(ArchivoAjustes()) << "[Frecuencia]\r\nUltima Frecuencia=50700.0\r\n"
                                    << "[Operador]\r\nCallsign=" << indicativo << "\r\nName=Op\r\nQTH=Madrid\r\n"
                                    << "Locator=IN80dk\r\nPotencia=10\r\n"
                                    << "[Direcciones]\r\nServidorSpots=127.0.0.1:" << puerto << "\r\n";
    p.entrada = &entrada_wav;
  }
  ~Puesto() { Cerrar(); }  // while its input still exists
  QString Internet() const { return programa->ventana().spots().rtfInternetSpots->toPlainText(); }
  FilasCluster& Filas() { return *programa->ventana().findChild<FilasCluster*>(); }
  QString Fila(int i) { return Filas().filas[static_cast<size_t>(i)].rtfClusterComentario->toPlainText(); }

  EntradaWav entrada_wav;
};

TEST(TwoStations, ReportOfAReachesBAndChatOfBReachesA) {
  const prueba::CarpetaTemporal dir("zirko-two-stations");
  const std::string wav = (dir / "zk05.wav").string();
  prueba::Sintetizador sint(prueba::TransmisionSeisMetros());
  ASSERT_TRUE(sint.Valido()) << sint.Error();
  ASSERT_TRUE(prueba::EscribirWav(sint, wav));

  prueba::RelayFalso relay;
  relay.datos["EA4ABC"] = "JO60ab##100##Yagi";
  Puesto a("zirko-station-a", wav, "EA1AAA", relay.Puerto());
  Puesto b("zirko-station-b", wav, "EA2BBB", relay.Puerto());
  ASSERT_EQ(a.Arrancar(), 0);
  ASSERT_EQ(b.Arrancar(), 0);
  size_t preguntas = 0;
  auto avanzar = [&](auto hecho) {
    // Virtual time runs far ahead of the sockets' real time: every 100 ms of
    // it waits a real millisecond for the loopback traffic, and a question
    // about a decoded station gets real time for its answer within the
    // report's 650 ms wait.
    for (int i = 0; i < 6000 && !hecho(); ++i) {
      a.reloj.Avanzar(10);
      b.reloj.Avanzar(10);
      QCoreApplication::processEvents();
      if (i % 10 == 0) QTest::qWait(1);
      const auto n = static_cast<size_t>(std::count_if(relay.recibidos.begin(), relay.recibidos.end(),
                                                       [](const std::string& m) { return m.starts_with("004##"); }));
      if (n > preguntas) QTest::qWait(300);
      preguntas = n;
    }
  };

  const QString reporte = "09:07 50700 EA4ABC de EA1AAA Zk";
  avanzar([&] { return b.Internet().contains(reporte); });
  std::string vistos;
  for (auto& m : relay.recibidos) vistos += m + "\n";
  EXPECT_TRUE(b.Internet().contains(reporte)) << b.Internet().toStdString() << "\nrelay:\n" << vistos;
  // The server's answer reached A's report: the distance to JO60ab, power and antenna.
  EXPECT_TRUE(a.Internet().contains(QRegularExpression(reporte + "\\S* \\d+ km .* in Madrid with 100w \\+ Yagi")))
      << a.Internet().toStdString();
  EXPECT_TRUE(b.cajas.cajas.empty());

  b.programa->spots().redes().modulo().EnviarChat("50700.0", "hola A", "ALL");
  const QString chat = " ALL de EA2BBB (Spain): hola A";
  avanzar([&] { return a.Fila(1) == chat; });
  ASSERT_EQ(a.Fila(1), chat) << a.Internet().toStdString();
  FilasCluster::Fila& fila = a.Filas().filas[1];
  EXPECT_EQ(fila.txtClusterHora->text(), "09:07");
  EXPECT_EQ(fila.txtClusterFrecuencia->text(), "50700");
  EXPECT_EQ(fila.rtfClusterComentario->palette().color(QPalette::Base), QColor(128, 255, 255));
  // No contact with Spain in the log yet: the country in red.
  QTextCursor c(fila.rtfClusterComentario->document());
  c.setPosition(chat.indexOf("Spain") + 1);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_FALSE(a.Internet().contains("hola A"));

  // The row's answer button opens the internal spot window addressed to B.
  a.Filas().pctClusterLink_Click(1);
  frmSpotInterno& interno = a.programa->spots().spot_interno();
  EXPECT_FALSE(interno.isHidden());
  EXPECT_EQ(interno.txtCallsign->text(), "EA2BBB");
  EXPECT_EQ(interno.txtFrecuencia->text(), "50700.0");
  QTest::keyClicks(interno.txtComentario, "hola B");
  QTest::mouseClick(interno.cmdEnviar, Qt::LeftButton);
  EXPECT_TRUE(interno.isHidden());
  const std::string respuesta = "016##ZIRKO de EA1AAA: 50700.0#EA2BBB#hola B";
  auto respondido = [&] {
    return std::find(relay.recibidos.begin(), relay.recibidos.end(), respuesta) != relay.recibidos.end() &&
           b.Fila(0) == " EA1AAA: hola B";
  };
  avanzar(respondido);
  EXPECT_TRUE(respondido()) << b.Fila(0).toStdString();
  // A logged contact's notice, as the QSO form's export gives it.
  EXPECT_TRUE(a.programa->spots().AnunciarQSO("ea8/g4abc/p", "Joe", "Leeds", "IO93fs"));
  const std::string aviso = "006##G4ABC##Joe##Leeds##IO93fs##";
  auto anunciado = [&] { return std::find(relay.recibidos.begin(), relay.recibidos.end(), aviso) != relay.recibidos.end(); };
  avanzar(anunciado);
  EXPECT_TRUE(anunciado());
  // Each station logged in first.
  ASSERT_GE(relay.recibidos.size(), 2u);
  EXPECT_TRUE(relay.recibidos[0].starts_with("001##EA")) << relay.recibidos[0];

  a.Cerrar();
  b.Cerrar();
  EXPECT_EQ(a.fin, 0);
  EXPECT_EQ(b.fin, 0);
}

}  // namespace
}  // namespace zirko::two_stations_test
