// The whole program on real audio: a private PulseAudio daemon with a null
// sink, the station built as main() builds it (PortAudio input and output, Qt
// timers, a settings file that chooses the "pulse" devices and leaves the
// dial on 50.7 MHz short), and a Zk05 transmission made by
// `zirko-modem encode` played into the sink by paplay. The program records the
// sink's monitor and the received-spots pane shows the decoded station.
// About 40 s of real time. And a sound card plugged in while the program
// runs shows in the sound-card window's lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextEdit>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_portaudio.h"
#include "platform/qt/timer_driver.h"
#include "settings/qt/sound_card_window.h"
#include "station/qt/program.h"
#include "station/qt/station_data_windows.h"
#include "tests/modem/support/pulse_server.h"
#include "tests/modem/transmit_harness.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

class ProgramOnPulse : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  ProgramOnPulse() : ProgramaPrueba("zirko-pulse-program") {}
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
    ini = ArchivoAjustes();
    std::ofstream(ini) << "[Frecuencia]\r\nUltima Frecuencia=50700.0\r\n"
                          "[Conmutadores]\r\nMode=1\r\n"
                          "[Tarjeta Sonido]\r\nEntrada=0\r\nNombre Entrada=pulse\r\n"
                          "Salida=0\r\nNombre Salida=pulse\r\n";
    p.reloj = &reloj_real;
    rutas.entorno = (dir / "datos").string();
  }
  void TearDown() override {
    if (reproductor.state() != QProcess::NotRunning) {
      reproductor.kill();
      reproductor.waitForFinished(3000);
    }
    Cerrar();
  }

  std::string harness;
  std::string ini;
  QProcess reproductor;
  QtTimerDriver reloj_real;
};

TEST_F(ProgramOnPulse, DecodesATransmissionPlayedIntoTheSoundCard) {
  const std::string wav = (dir / "zk05.wav").string();
  int rc = 0;
  const std::string salida_encode =
      prueba::Ejecutar(harness + " encode --call EA4ABC --dial 50700000 -o " + wav + " 2>&1", rc);
  ASSERT_EQ(rc, 0) << salida_encode;

  EntradaPortAudio entrada(cajas);
  SalidaPortAudio salida(cajas);
  const int pulse = test::DispositivoPulse(entrada.Dispositivos());
  ASSERT_GE(pulse, 0) << test::NombresDispositivos(entrada.Dispositivos());
  p.entrada = &entrada;
  p.salida = &salida;
  // The program closes before the devices it was given go.
  const auto cierre = qScopeGuard([this] { Cerrar(); });

  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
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

// A device added to the ALSA configuration stands for a card plugged in
// while the program runs: the sound-card window lists it when it opens, the
// search leaves the input stream on "pulse" running, and choosing the new
// device moves the input there.
TEST_F(ProgramOnPulse, TheSoundCardWindowListsACardPluggedInMeanwhile) {
  const fs::path asoundrc = fs::path(std::getenv("HOME")) / ".asoundrc";
  fs::remove(asoundrc);
  const fs::path zirko = fs::path(harness).parent_path() / "zirko";
  ASSERT_TRUE(fs::exists(zirko)) << zirko;
  UsarListadorPortAudio(zirko.string());

  struct EntradaPortAudioGrabada : EntradaPortAudio {
    using EntradaPortAudio::EntradaPortAudio;
    bool AbrirDispositivo(int d) override {
      ++aperturas;
      return EntradaPortAudio::AbrirDispositivo(d);
    }
    void CerrarDispositivo() override {
      ++cierres;
      EntradaPortAudio::CerrarDispositivo();
    }
    int aperturas = 0, cierres = 0;
  };
  EntradaPortAudioGrabada entrada(cajas);
  SalidaPortAudio salida(cajas);
  p.entrada = &entrada;
  p.salida = &salida;
  p.buscar_dispositivos = BuscarDispositivosPortAudio;
  // The program closes before the devices it was given go.
  const auto cierre = qScopeGuard([this] { Cerrar(); });
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  ASSERT_TRUE(prueba::EsperarEventos([&] { return entrada.Abierta(); }, 5000)) << "the input did not open";
  const int pulse = entrada.DispositivoAbierto();

  auto textos = [](const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  };
  QAction* menu = programa.ventana().Menu(ControlPrincipal::mnuTarjetaSonido);
  frmTarjetaSonido& ventana = programa.datos_estacion()->tarjeta();
  // One card after the start (the window loaded hidden then), one between
  // two openings.
  // The search runs in the program's own child process; the window is live
  // meanwhile and fills its lists when the answer comes.
  auto buscado = [&] { return prueba::EsperarEventos([&] { return ventana.cboTarjetaSonidoEntrada->isEnabled(); }, 15000); };
  std::ofstream(asoundrc) << "pcm.zirko_usb {\n  type pulse\n}\n";
  menu->trigger();
  ASSERT_TRUE(ventana.isVisible());
  ASSERT_TRUE(buscado()) << "the device search did not end";
  EXPECT_EQ(ventana.cboTarjetaSonidoEntrada->currentText(), "pulse");
  EXPECT_TRUE(textos(ventana.cboTarjetaSonidoEntrada).contains("zirko_usb"));
  EXPECT_FALSE(textos(ventana.cboTarjetaSonidoEntrada).contains("zirko_usb2"));
  ventana.close();

  std::ofstream(asoundrc, std::ios::app) << "pcm.zirko_usb2 {\n  type pulse\n}\n";
  menu->trigger();
  ASSERT_TRUE(buscado()) << "the device search did not end";
  const QStringList entradas = textos(ventana.cboTarjetaSonidoEntrada);
  EXPECT_TRUE(entradas.contains("zirko_usb2")) << entradas.join(", ").toStdString();
  EXPECT_TRUE(textos(ventana.cboTarjetaSonidoSalida).contains("zirko_usb2"));
  EXPECT_EQ(ventana.cboTarjetaSonidoEntrada->currentText(), "pulse");
  // The input still records from "pulse": the searches left its stream
  // alone (a load reopens the input only on a stored device other than 0).
  EXPECT_EQ(entrada.DispositivoAbierto(), pulse);
  if (pulse == 0) {
    EXPECT_EQ(entrada.cierres, 0);
  }
  const int leido = entrada.UltimoBufferEntrada();
  EXPECT_TRUE(prueba::EsperarEventos([&] { return entrada.UltimoBufferEntrada() != leido; }, 3000));

  // Chosen, it takes the input at once.
  const int usb = static_cast<int>(entradas.indexOf("zirko_usb2"));
  const int aperturas = entrada.aperturas;
  ventana.cboTarjetaSonidoEntrada->setCurrentIndex(usb);
  EXPECT_EQ(entrada.aperturas, aperturas + 1);
  EXPECT_EQ(entrada.DispositivoAbierto(), usb);
  const int leido_usb = entrada.UltimoBufferEntrada();
  EXPECT_TRUE(prueba::EsperarEventos([&] { return entrada.UltimoBufferEntrada() != leido_usb; }, 3000));
  EXPECT_TRUE(cajas.cajas.empty()) << (cajas.cajas.empty() ? "" : cajas.cajas[0].texto);
  ventana.close();

  programa.ventana().close();
  EXPECT_TRUE(prueba::EsperarEventos([&] { return fin >= 0; }, 6000)) << "the program did not end";
  fs::remove(asoundrc);
}

}  // namespace
}  // namespace zirko
