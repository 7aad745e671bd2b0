// End to end: the program, its input on a WAV file holding a synthesized
// Zk05 transmission, decodes it and the received-spots pane shows the line
// "HH:MM <dial> <CALL> <label> <SNR> dB" in the colour of its margin over
// the sub-mode's limit; the internet pane shows the station in blue.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_wav.h"
#include "station/program.h"
#include "tests/modem/support/synth.h"
#include "tests/station/fakes.h"

namespace zirko {
namespace {

class AjustesSeisMetros : public NullAjustes {
 public:
  MainWindow* ventana = nullptr;
  void LeerPantalla() override {
    ventana->EscribirDial("136.0");
    ventana->mnuResolucion_Click(1);
    ventana->interruptor("fraModo").Poner(true);
  }
  std::string UltimaFrecuencia() const override { return "50700.0"; }
};

TEST(EstacionCompleta, DecodedStationAppearsInTheReceivedPane) {
  static int argc = 1;
  static char nombre[] = "station_gui_tests";
  static char* argv[] = {nombre, nullptr};
  if (!qApp) new QApplication(argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("zirko-pane-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Flags");
  std::ofstream(dir / "cty.dat") << "Spain: 14: 37: EU: 40.32: 3.43: -1.0: EA:\n    EA;\n";
  std::ofstream(dir / "Flags" / "Rodudiri.ico") << "x";
  const std::string wav = (dir / "zk05.wav").string();

  prueba::OpcionesSintesis o;
  o.indicativo = "EA4ABC";
  o.dial = 50700000;
  o.largo = false;
  o.cola_s = 8;
  prueba::Sintetizador sint(o);
  ASSERT_TRUE(sint.Valido()) << sint.Error();
  SF_INFO info{};
  info.samplerate = kFrecuenciaAudio;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(wav.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  BloqueEstereo b;
  while (sint.Siguiente(b)) sf_write_short(f, b.data(), static_cast<sf_count_t>(b.size()));
  sf_close(f);

  FakeClock reloj;
  RecordingMessageBoxes cajas;
  EntradaWav entrada(cajas, wav);
  AjustesSeisMetros ajustes;
  prueba::FakeCPU cpu;
  prueba::FakeHora hora;
  hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
  Programa::Partes p;
  p.reloj = &reloj;
  p.cajas = &cajas;
  p.entrada = &entrada;
  p.cpu = &cpu;
  p.hora = &hora;
  p.ajustes = &ajustes;
  RutasDatos rutas;
  rutas.entorno = dir.string();
  Programa programa(p, rutas);
  ajustes.ventana = &programa.ventana();
  int fin = -1;
  programa.ventana().AlTerminar = [&](int e) { fin = e; };
  ASSERT_EQ(programa.Main(), 0);

  QTextEdit* recibidos = programa.ventana().spots().rtfRecibidosSpots;
  QTextEdit* internet = programa.ventana().spots().rtfInternetSpots;
  const QRegularExpression linea("^09:07 50700 EA4ABC Zk05 ([+-]\\d+) dB$");
  auto encontrada = [&] {
    for (QTextBlock bl = recibidos->document()->firstBlock(); bl.isValid(); bl = bl.next())
      if (linea.match(bl.text()).hasMatch()) return bl;
    return QTextBlock();
  };
  for (int i = 0; i < 3000 && !encontrada().isValid(); ++i) {
    reloj.Avanzar(10);
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(cajas.cajas.empty());
  QTextBlock bl = encontrada();
  ASSERT_TRUE(bl.isValid()) << recibidos->toPlainText().toStdString();
  const int snr = linea.match(bl.text()).captured(1).toInt();
  const float margen = static_cast<float>(snr) - programa.estacion().modem().ModoActual.sngUmbralSNR;
  QTextCursor c(bl);
  c.setPosition(bl.position() + 1);
  const QColor color = c.charFormat().foreground().color();
  if (margen > 6.5f) EXPECT_EQ(color, QColor(0, 0, 0)) << snr;
  if (margen < 5.5f) EXPECT_EQ(color, QColor(255, 0, 0)) << snr;
  EXPECT_TRUE(internet->toPlainText().contains("09:07 50700 EA4ABC de  Zk05  ")) << internet->toPlainText().toStdString();
  // The report is over: the receive step is not held back.
  EXPECT_FALSE(programa.escucha().informe().InformePendiente());

  programa.ventana().close();
  for (int i = 0; i < 300 && fin < 0; ++i) reloj.Avanzar(10);
  EXPECT_EQ(fin, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zirko
