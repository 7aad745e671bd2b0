// The whole program on real audio: a private PulseAudio daemon with a null
// sink, the station built as main() builds it (PortAudio input and output, Qt
// timers, a settings file that chooses the "pulse" devices and leaves the
// dial on 50.7 MHz short), and a Zk05 transmission made by
// `zirko-modem encode` played into the sink by paplay. The program records the
// sink's monitor and the received-spots pane shows the decoded station.
// About 40 s of real time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_portaudio.h"
#include "platform/qt/timer_driver.h"
#include "station/qt/program.h"
#include "tests/modem/support/pulse_server.h"
#include "tests/modem/transmit_harness.h"
#include "tests/station/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

class ProgramOnPulse : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ServidorPulse& pulse = test::PulsePrivado();
    ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
    harness = prueba::ProgramaHarness();
    ASSERT_TRUE(fs::exists(harness)) << harness;
    const fs::path flags = fs::path(harness).parent_path() / "Flags";
    const fs::path cty = "/usr/share/hamradio-files/cty.dat";
    ASSERT_TRUE(fs::is_directory(flags)) << "the build places the Flags folder at " << flags;
    ASSERT_TRUE(fs::exists(cty)) << cty << " (package hamradio-files)";

    fs::create_directories(dir / "datos");
    fs::create_symlink(cty, dir / "datos" / "cty.dat");
    fs::create_directory_symlink(flags, dir / "datos" / "Flags");
    ini = (dir / "Zirko.ini").string();
    std::ofstream(ini) << "[Frecuencia]\r\nUltima Frecuencia=50700.0\r\n"
                          "[Conmutadores]\r\nMode=1\r\n"
                          "[Tarjeta Sonido]\r\nEntrada=0\r\nNombre Entrada=pulse\r\n"
                          "Salida=0\r\nNombre Salida=pulse\r\n";
  }
  void TearDown() override {
    if (reproductor.state() != QProcess::NotRunning) {
      reproductor.kill();
      reproductor.waitForFinished(3000);
    }
  }

  std::string harness;
  prueba::CarpetaTemporal dir{"zirko-pulse-program"};
  std::string ini;
  QProcess reproductor;
};

TEST_F(ProgramOnPulse, DecodesATransmissionPlayedIntoTheSoundCard) {
  const std::string wav = (dir / "zk05.wav").string();
  int rc = 0;
  const std::string salida_encode =
      prueba::Ejecutar(harness + " encode --call EA4ABC --dial 50700000 -o " + wav + " 2>&1", rc);
  ASSERT_EQ(rc, 0) << salida_encode;

  QtTimerDriver reloj;
  RecordingMessageBoxes cajas;
  EntradaPortAudio entrada(cajas);
  SalidaPortAudio salida(cajas);
  const int pulse = test::DispositivoPulse(entrada.Dispositivos());
  ASSERT_GE(pulse, 0) << test::NombresDispositivos(entrada.Dispositivos());
  prueba::FakeCPU cpu;
  prueba::FakeHora hora;
  hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
  Programa::Partes p = prueba::PartesPrueba(reloj, cajas, entrada, cpu, hora);
  p.salida = &salida;
  p.archivo_ini = ini;
  p.archivo_clave = (dir / "clave").string();
  RutasDatos rutas;
  rutas.entorno = (dir / "datos").string();
  Programa programa(p, rutas);
  int fin = -1;
  programa.ventana().AlTerminar = [&](int e) { fin = e; };

  ASSERT_EQ(programa.Main(), 0);
  ASSERT_EQ(programa.estacion().modem().ModoActual.sNombreCorto, "Zk05");
  ASSERT_TRUE(prueba::EsperarEventos([&] { return entrada.Abierta(); }, 5000)) << "the input did not open";
  EXPECT_EQ(entrada.DispositivoAbierto(), pulse) << "the settings chose \"pulse\" by its name";

  reproductor.start("paplay", {"--device=zirko_null", QString::fromStdString(wav)});
  ASSERT_TRUE(reproductor.waitForStarted(5000)) << "paplay did not start";

  QTextEdit* recibidos = programa.ventana().spots().rtfRecibidosSpots;
  const QRegularExpression linea("^09:07 50700 EA4ABC Zk05 [+-]\\d+ dB$");
  auto decodificado = [&] { return prueba::LineaDelPanel(recibidos, linea).isValid(); };
  const bool visto = prueba::EsperarEventos(decodificado, 75000);
  EXPECT_TRUE(prueba::EsperarEventos([&] { return reproductor.state() == QProcess::NotRunning; }, 5000));
  EXPECT_EQ(reproductor.exitCode(), 0) << reproductor.readAllStandardError().toStdString();
  EXPECT_TRUE(visto) << "received pane: " << recibidos->toPlainText().toStdString();
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_EQ(entrada.BloquesPerdidos(), 0u);

  programa.ventana().close();
  EXPECT_TRUE(prueba::EsperarEventos([&] { return fin >= 0; }, 6000)) << "the program did not end";
  EXPECT_EQ(fin, 0);
  EXPECT_FALSE(entrada.Abierta());
}

}  // namespace
}  // namespace zirko
