// The main alarm on real audio: a private PulseAudio daemon with a null sink,
// a receiving station on the sink's monitor that decodes a Zk05 transmission
// played into the sink by paplay, and the decode report sounding the main
// alarm through the program's player on the default output (ALSA "default",
// the same sink). parec records the monitor; the alarm's 440/880/440 Hz
// tones are found in the recording, the alarm call returned within 10 ms,
// and the reception went on without losing a block. About 40 s.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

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
}

}  // namespace
}  // namespace zirko
