// The alarms on real audio: a private PulseAudio daemon with null sinks.
// A receiving station on a sink's monitor decodes a Zk05 transmission played
// into the sink by paplay, and the decode report sounds the main alarm
// through the program's player on the default output. parec records the
// monitor; the alarm's 440/880/440 Hz tones are found in the recording, the
// alarm call returned within 10 ms, and the reception went on without
// losing a block. About 40 s.
// Then the promise that no alarm reaches the modem's output, on what the
// server does: with two sinks ("speakers" the default, "rig") and the
// modem's own output stream moved to "rig" by the server as a mixer moves
// it (which the server remembers for the program), the alarms are recorded
// on the speakers' monitor and nothing on the rig's, the modem playing or
// not; with the modem on the default sink, nothing reaches that sink and
// the alarm window's note says why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <unistd.h>

#include "modem/qt/audio_portaudio.h"
#include "platform/qt/timer_driver.h"
#include "tests/modem/support/pulse_reception.h"
#include "tests/modem/transmit_harness.h"
#include "tests/station/gui/app_support.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/support/tone_measure.h"
#include "ui/alarm.h"
#include "ui/qt/alarm_output.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

// Per 10 ms of the recording: 440 or 880 when that pitch holds a good part
// of the frame's energy and far more than the other, else 0.
std::vector<int> Marcas(const std::vector<float>& x) {
  std::vector<int> m;
  for (size_t i = 0; i + 480 <= x.size(); i += 480) {
    double energia = 0;
    for (size_t k = i; k < i + 480; ++k) energia += static_cast<double>(x[k]) * x[k];
    const double total = energia * 480 / 2;  // Goertzel power of a perfect match
    const double p440 = prueba::Goertzel(&x[i], 480, 440), p880 = prueba::Goertzel(&x[i], 480, 880);
    int marca = 0;
    if (total > 1e-3 && p440 > 0.25 * total && p440 > 4 * p880) marca = 440;
    if (total > 1e-3 && p880 > 0.25 * total && p880 > 4 * p440) marca = 880;
    m.push_back(marca);
  }
  return m;
}

// What the calling thread has spent so far waiting for a processor that
// other threads and programs held, in microseconds (the kernel's scheduler
// statistics of the thread; 0 where the kernel keeps none).
int64_t EsperaDeProcesador() {
  std::ifstream f("/proc/thread-self/schedstat");
  int64_t en_cpu = 0, esperando_ns = 0;
  if (!(f >> en_cpu >> esperando_ns)) return 0;
  return esperando_ns / 1000;
}

// The main alarm's shape: about 100 ms of 440 Hz, 300 ms of 880 Hz, 100 ms
// of 440 Hz. The recording's frames do not line up with the tones, so a
// frame across a boundary holds neither pitch, and on a loaded machine the
// sound server may drop a few frames; gaps up to 50 ms are skipped, and each
// length may be five frames off.
bool HayAlarmaPrincipal(const std::vector<int>& m) {
  std::vector<std::pair<int, int>> tramos;
  for (int v : m) {
    if (!tramos.empty() && tramos.back().first == v)
      ++tramos.back().second;
    else
      tramos.push_back({v, 1});
  }
  std::vector<std::pair<int, int>> r;
  for (const auto& t : tramos) {
    if (t.first == 0 && t.second <= 5) continue;
    if (!r.empty() && r.back().first == t.first)
      r.back().second += t.second;
    else
      r.push_back(t);
  }
  auto cerca = [](const std::pair<int, int>& t, int hz, int tramas) {
    return t.first == hz && std::abs(t.second - tramas) <= 5;
  };
  for (size_t k = 1; k + 1 < r.size(); ++k)
    if (cerca(r[k - 1], 440, 10) && cerca(r[k], 880, 30) && cerca(r[k + 1], 440, 10)) return true;
  return false;
}

// A sink's monitor recorded by parec, mono float at 48 kHz.
class Grabacion {
 public:
  Grabacion(const std::string& monitor, const std::string& archivo) : archivo_(archivo) {
    p_.setStandardOutputFile(QString::fromStdString(archivo));
    p_.start("parec", {QString::fromStdString("--device=" + monitor), "--rate=48000", "--channels=1",
                       "--format=float32le", "--latency-msec=50"});
  }
  // Started, and the server already sends the monitor's samples.
  bool Empezada() {
    if (!p_.waitForStarted(5000)) return false;
    return prueba::EsperarEventos(
        [&] {
          std::error_code ec;
          return std::filesystem::file_size(archivo_, ec) > 4800;
        },
        5000);
  }
  std::vector<float> Terminar() {
    p_.terminate();
    p_.waitForFinished(3000);
    std::ifstream f(archivo_, std::ios::binary);
    std::vector<float> x;
    float v;
    while (f.read(reinterpret_cast<char*>(&v), sizeof v)) x.push_back(v);
    return x;
  }

 private:
  QProcess p_;
  std::string archivo_;
};

float Pico(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

// The sinks of the two-output set-up, the server's memory of where each
// program's streams go, and the default sink.
// A module loaded on the server; its number.
std::string Cargar(test::ServidorPulse& pulse, const std::string& modulo) {
  std::string n = pulse.Pactl("load-module " + modulo);
  while (!n.empty() && (n.back() == '\n' || n.back() == ' ')) n.pop_back();
  return n;
}

// The modules it loaded, unloaded (and the default sink back) at the end.
struct DosSalidas {
  test::ServidorPulse& pulse;
  std::vector<std::string> modulos;
  explicit DosSalidas(test::ServidorPulse& p) : pulse(p) {
    for (const char* m : {"module-null-sink sink_name=speakers rate=48000 sink_properties=device.description=Speakers",
                          "module-null-sink sink_name=rig rate=48000 sink_properties=device.description=Rig",
                          "module-stream-restore"})
      modulos.push_back(Cargar(pulse, m));
    pulse.Pactl("set-default-sink speakers");
  }
  ~DosSalidas() {
    for (const std::string& m : modulos) pulse.Pactl("unload-module " + m);
    pulse.Pactl("set-default-sink zirko_null");
  }
};

// The index of this process's playback stream on the server, -1 when none.
int StreamDelProceso(test::ServidorPulse& pulse) {
  const std::string lista = pulse.Pactl("list sink-inputs");
  const std::regex bloque(R"re(Sink Input #(\d+)[\s\S]*?application\.process\.id = "(\d+)")re");
  for (std::sregex_iterator i(lista.begin(), lista.end(), bloque), fin; i != fin; ++i)
    if (std::stoi((*i)[2]) == getpid()) return std::stoi((*i)[1]);
  return -1;
}

// The modem's real output on ALSA's "pulse" device, its stream moved by the
// server to `sumidero` as a mixer moves it.
struct ModemMovido {
  CajasMensajeGrabadas cajas;
  SalidaPortAudio salida{cajas};
  std::string error;
  bool Abrir(test::ServidorPulse& pulse, const std::string& sumidero) {
    const int pulse_dev = test::DispositivoPulse(salida.Dispositivos());
    if (pulse_dev < 0) return error = "no \"pulse\" device: " + test::NombresDispositivos(salida.Dispositivos()), false;
    if (salida.Abrir(pulse_dev) < 0) return error = "the modem's output did not open", false;
    int stream = -1;
    prueba::EsperarEventos([&] { return (stream = StreamDelProceso(pulse)) >= 0; }, 5000);
    if (stream < 0) return error = "the modem's stream is not on the server", false;
    pulse.Pactl("move-sink-input " + std::to_string(stream) + " " + sumidero);
    const bool movido = prueba::EsperarEventos([&] { return Sumidero(pulse, stream) == sumidero; }, 5000);
    if (!movido) return error = "the server did not move the modem's stream", false;
    return true;
  }
  // The name of the sink a stream is on.
  static std::string Sumidero(test::ServidorPulse& pulse, int stream) {
    const std::string streams = pulse.Pactl("list short sink-inputs"), sinks = pulse.Pactl("list short sinks");
    const std::regex fila_stream("(^|\\n)" + std::to_string(stream) + "\\t(\\d+)\\t");
    std::smatch m;
    if (!std::regex_search(streams, m, fila_stream)) return {};
    const std::regex fila_sink("(^|\\n)" + m[2].str() + "\\t([^\\t]+)\\t");
    if (!std::regex_search(sinks, m, fila_sink)) return {};
    return m[2];
  }
};

// The alarm logic over the program's player, the modem on ALSA's "pulse".
struct AlarmasReales {
  QtTimerDriver reloj;
  CajasMensajeGrabadas cajas;
  VistaAlarmaMemoria vista;
  ReproductorDelPrograma reproductor;
  Alarmas alarmas{{&reloj, &cajas, &vista, &reproductor}};
  AlarmasReales() {
    alarmas.DispositivoModem = [] { return std::string("pulse"); };
  }
  // The test button and a decoded station's alarm, then time to play out.
  void Sonar() {
    alarmas.imgAltavozAlarma_Click();
    prueba::EsperarEventos([] { return false; }, 900);
    alarmas.ActivarAlarma();
    prueba::EsperarEventos([] { return false; }, 1500);
  }
};

TEST(AlarmOnPulse, TheAlarmsSoundOnTheSpeakersAndNeverOnTheRigWhereTheModemsStreamWasMoved) {
  test::ServidorPulse& pulse = test::PulsePrivado();
  ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
  const DosSalidas salidas(pulse);
  const prueba::CarpetaTemporal dir("zirko-alarm-sinks");
  ModemMovido modem;
  ASSERT_TRUE(modem.Abrir(pulse, "rig")) << modem.error;
  AlarmasReales a;
  for (bool modem_abierto : {true, false}) {
    SCOPED_TRACE(modem_abierto ? "the modem's stream playing on the rig" : "after the modem's output closed");
    if (!modem_abierto) modem.salida.Cerrar();
    Grabacion altavoces("speakers.monitor", (dir / "speakers.raw").string());
    Grabacion rig("rig.monitor", (dir / "rig.raw").string());
    ASSERT_TRUE(altavoces.Empezada() && rig.Empezada());
    a.Sonar();
    const std::vector<float> en_altavoces = altavoces.Terminar(), en_rig = rig.Terminar();
    ASSERT_GT(en_altavoces.size(), 48000u) << "parec recorded less than the alarms";
    EXPECT_TRUE(HayAlarmaPrincipal(Marcas(en_altavoces))) << "the alarm's tones were not on the speakers";
    EXPECT_LT(Pico(en_rig), 0.01f) << "the alarm reached the rig";
    EXPECT_EQ(a.vista.nota, "");
  }
  EXPECT_TRUE(a.cajas.cajas.empty());
}

TEST(AlarmOnPulse, WithTheModemOnTheOnlySinkNothingReachesItAndTheNoteSaysWhy) {
  test::ServidorPulse& pulse = test::PulsePrivado();
  ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
  const prueba::CarpetaTemporal dir("zirko-alarm-one-sink");
  AlarmasReales a;
  a.alarmas.Mostrar();
  EXPECT_NE(a.vista.nota.find("muted"), std::string::npos) << a.vista.nota;
  EXPECT_NE(a.vista.nota.find("\"ZirkoNull\", which the modem's output reaches"), std::string::npos) << a.vista.nota;
  EXPECT_NE(a.vista.nota.find("No other output"), std::string::npos) << a.vista.nota;
  a.vista.nota.clear();
  Grabacion sumidero("zirko_null.monitor", (dir / "null.raw").string());
  ASSERT_TRUE(sumidero.Empezada());
  a.alarmas.AlarmaCallsign();  // a decoded station: the player finds where it would go
  prueba::EsperarEventos([&] { return !a.vista.nota.empty(); }, 3000);
  a.Sonar();
  const std::vector<float> x = sumidero.Terminar();
  ASSERT_GT(x.size(), 48000u) << "parec recorded less than the alarms";
  EXPECT_LT(Pico(x), 0.01f) << "an alarm reached the modem's sink";
  EXPECT_NE(a.vista.nota.find("muted"), std::string::npos) << "a sound kept silent shows the note";
  EXPECT_TRUE(a.cajas.cajas.empty());
}

TEST(AlarmOnPulse, ADecodedStationSoundsTheMainAlarmOnTheSinkWhileTheModemListens) {
  test::ServidorPulse& pulse = test::PulsePrivado();
  ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
  const std::string harness = prueba::ProgramaHarness();
  ASSERT_TRUE(fs::exists(harness)) << harness;
  const prueba::CarpetaTemporal dir("zirko-alarm-pulse");
  const std::string wav = (dir / "zk05.wav").string();
  const std::string grabacion = (dir / "monitor.raw").string();
  int rc = 0;
  const std::string salida_encode = prueba::Ejecutar(harness + " encode --call EA4ABC --dial 50700000 -o " + wav + " 2>&1", rc);
  ASSERT_EQ(rc, 0) << salida_encode;

  // The modem's output goes to another sink than the default one, where
  // the station listens and the alarm sounds.
  const std::string rig = Cargar(pulse, "module-null-sink sink_name=rig rate=48000");
  const std::string memoria = Cargar(pulse, "module-stream-restore");
  {
    ModemMovido modem;
    ASSERT_TRUE(modem.Abrir(pulse, "rig")) << modem.error;
  }

  QtTimerDriver reloj;
  CajasMensajeGrabadas cajas;
  test::RecepcionPulse estacion(reloj, cajas, 50700000, true);
  VistaAlarmaMemoria vista;
  ReproductorDelPrograma reproductor;
  Alarmas alarmas({&reloj, &cajas, &vista, &reproductor});
  alarmas.DispositivoModem = [] { return std::string("pulse"); };  // the modem's own output
  EXPECT_NE(reproductor.NombreSalida(), "pulse") << "the alarms play on the default output";
  // How long the alarm call holds the receive step: its time, less what
  // other threads and programs on a loaded computer took the processor
  // away for.
  int64_t mas_larga_us = -1;
  estacion.registro.al_decodificar = [&] {
    const int64_t cola0 = EsperaDeProcesador();
    const auto t0 = std::chrono::steady_clock::now();
    alarmas.ActivarAlarma();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    const int64_t retenida = std::max<int64_t>(0, us - (EsperaDeProcesador() - cola0));
    mas_larga_us = std::max<int64_t>(mas_larga_us, retenida);
  };
  std::string error;
  ASSERT_TRUE(estacion.Escuchar(error)) << error;

  QProcess grabador;
  grabador.setStandardOutputFile(QString::fromStdString(grabacion));
  grabador.start("parec", {"--device=zirko_null.monitor", "--rate=48000", "--channels=1", "--format=float32le",
                           "--latency-msec=50"});
  ASSERT_TRUE(grabador.waitForStarted(5000));
  QProcess reproductor_wav;
  reproductor_wav.start("paplay", {"--device=zirko_null", QString::fromStdString(wav)});
  ASSERT_TRUE(reproductor_wav.waitForStarted(5000));

  const bool visto = prueba::EsperarEventos([&] { return !estacion.registro.indicativos.empty(); }, 75000);
  ASSERT_TRUE(visto) << "EA4ABC was not decoded";
  EXPECT_EQ(estacion.registro.indicativos.front(), "EA4ABC");
  // The receive step goes on while the alarm sounds (0.5 s) and after it.
  const uint64_t perdidos_antes = estacion.entrada.BloquesPerdidos();
  prueba::EsperarEventos([] { return false; }, 1500);
  EXPECT_EQ(estacion.entrada.BloquesPerdidos(), perdidos_antes);
  EXPECT_EQ(estacion.entrada.BloquesPerdidos(), 0u);
  EXPECT_GE(mas_larga_us, 0);
  EXPECT_LT(mas_larga_us, 10000) << "the alarm held the receive step";

  grabador.terminate();
  grabador.waitForFinished(3000);
  reproductor_wav.waitForFinished(10000);
  estacion.Detener();
  std::ifstream f(grabacion, std::ios::binary);
  std::vector<float> x;
  float v;
  while (f.read(reinterpret_cast<char*>(&v), sizeof v)) x.push_back(v);
  ASSERT_GT(x.size(), 48000u) << "parec recorded nothing";
  EXPECT_TRUE(HayAlarmaPrincipal(Marcas(x))) << "the main alarm's 440/880/440 Hz tones were not on the sink";
  EXPECT_TRUE(cajas.cajas.empty());
  pulse.Pactl("unload-module " + rig);
  pulse.Pactl("unload-module " + memoria);
}


}  // namespace
}  // namespace zirko
