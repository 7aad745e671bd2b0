// The whole station started offscreen with its input on a WAV file that holds
// a synthesized Zk05 transmission: the decode reaches the report, the
// waterfall shows lines and the level meter moves.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_wav.h"
#include "station/program.h"
#include "tests/modem/support/synth.h"
#include "tests/station/fakes.h"

namespace zirko {
namespace {

class InformeGrabado : public InformeDecodificacion {
 public:
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    indicativos.push_back(d.sIndicativo);
    modos.push_back(modo.sNombreCorto);
    (void)bin;
  }
  std::vector<std::string> indicativos, modos;
};

// Display settings of a station left on 50.7 MHz with the short sub-mode.
class AjustesSeisMetros : public NullAjustes {
 public:
  MainWindow* ventana = nullptr;
  void LeerPantalla() override {
    ventana->EscribirDial("136.0");
    ventana->mnuResolucion_Click(1);
    ventana->interruptor("fraModo").Poner(true);
    ventana->imgOFFWaterFall_Click();
  }
  std::string UltimaFrecuencia() const override { return "50700.0"; }
};

TEST(EstacionCompleta, DecodesAZk05TransmissionFromAWavFile) {
  static int argc = 1;
  static char nombre[] = "station_gui_tests";
  static char* argv[] = {nombre, nullptr};
  if (!qApp) new QApplication(argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("zirko-decode-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Flags");
  std::ofstream(dir / "cty.dat") << "x";
  std::ofstream(dir / "Flags" / "Rodudiri.ico") << "x";
  const std::string wav = (dir / "zk05.wav").string();

  prueba::OpcionesSintesis o;
  o.indicativo = "EA4ABC";
  o.dial = 50700000;
  o.largo = false;
  o.cola_s = 8;
  prueba::Sintetizador sint(o);
  ASSERT_TRUE(sint.Valido()) << sint.Error();
  ASSERT_EQ(sint.Modo().modo.sNombreCorto, "Zk05");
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
  InformeGrabado informe;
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
  p.informe = &informe;
  RutasDatos rutas;
  rutas.entorno = dir.string();
  Programa programa(p, rutas);
  ajustes.ventana = &programa.ventana();
  int fin = -1;
  programa.ventana().AlTerminar = [&](int e) { fin = e; };

  ASSERT_EQ(programa.Main(), 0);
  EXPECT_EQ(programa.estacion().modem().ModoActual.sNombreCorto, "Zk05");
  bool nivel_visto = false;
  for (int i = 0; i < 3000 && informe.indicativos.empty(); ++i) {
    reloj.Avanzar(10);
    QCoreApplication::processEvents();
    auto* vu = static_cast<QLineEdit*>(programa.ventana().Control("txtVU"));
    if (vu->text() != "Volume: -40 dB" && !vu->text().isEmpty()) nivel_visto = true;
  }
  EXPECT_TRUE(cajas.cajas.empty());
  ASSERT_FALSE(informe.indicativos.empty());
  EXPECT_EQ(informe.indicativos.front(), "EA4ABC");
  EXPECT_EQ(informe.modos.front(), "Zk05");
  EXPECT_TRUE(nivel_visto);
  // The waterfall picture holds lines.
  const QImage& img = programa.modem().ImagenWaterfall();
  bool algo = false;
  for (int x = 0; x < img.width() && !algo; ++x)
    if (qGray(img.pixel(x, 0)) > 0) algo = true;
  EXPECT_TRUE(algo);
  EXPECT_EQ(programa.ventana().waterfall().Fuente(), &img);
  if (const char* archivo = std::getenv("ZIRKO_GUI_SNAPSHOT_DECODE")) programa.ventana().grab().save(archivo);

  programa.ventana().close();
  for (int i = 0; i < 300 && fin < 0; ++i) reloj.Avanzar(10);
  EXPECT_EQ(fin, 0);
  EXPECT_FALSE(entrada.Abierta());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zirko
