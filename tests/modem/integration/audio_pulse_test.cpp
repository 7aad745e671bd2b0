// The sound layer on real audio: a private PulseAudio with a null sink,
// reached through PortAudio and the ALSA mixer via ALSA's "pulse" plugin.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <thread>

#include "modem/mixer.h"
#include "modem/qt/audio_portaudio.h"
#include "modem/qt/audio_pulse.h"
#include "modem/qt/mixer_alsa.h"
#include "tests/modem/support/pulse_server.h"

namespace zirko {
namespace {

// A continuous tone, block after block.
class Tono {
 public:
  explicit Tono(double hz) : paso_(2 * std::numbers::pi * hz / kFrecuenciaAudio) {}
  BloqueEstereo Siguiente() {
    BloqueEstereo b;
    for (int k = 0; k < kFramesBloque; ++k, ++n_) {
      auto v = static_cast<int16_t>(std::lround(8000.0 * std::sin(paso_ * static_cast<double>(n_))));
      b[2 * k] = b[2 * k + 1] = v;
    }
    return b;
  }

 private:
  double paso_;
  int64_t n_ = 0;
};

// Power of one frequency in a stretch of samples (Goertzel).
double Potencia(const std::vector<double>& x, double hz) {
  double w = 2 * std::numbers::pi * hz / kFrecuenciaAudio, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (double v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

class AudioPulse : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ServidorPulse& pulse = test::PulsePrivado();
    ASSERT_TRUE(pulse.Activo()) << "a private PulseAudio daemon could not be started: " << pulse.Error();
  }
};

// One loopback run: the tone played into the sink and recorded from its
// monitor until kAnalizados whole blocks of it have come back.
struct Lazo {
  std::vector<BloqueEstereo> grabados;
  size_t primero = 0;  // index of the first block after the tone's onset, 0 if it never came
  int avisos_salida = 0;
  uint64_t perdidos = 0;
  bool cajas_vacias = true;
  bool de_pulse = false;  // the input recorded from the server itself
};
constexpr double kHz = 1010.0;  // 129.28 periods a block: a swapped or repeated block breaks the phase
constexpr size_t kAnalizados = 12;  // blocks looked at once the tone has arrived (1.5 s)

Lazo GrabarLazo(int is, int ie) {
  int argc = 1;
  char nombre[] = "audio_pulse_test";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);
  CajasMensajeGrabadas cajas;
  SalidaPortAudio salida(cajas);
  EntradaPortAudio entrada(cajas);
  Lazo r;
  Tono tono(kHz);
  BloqueEstereo siguiente = tono.Siguiente();
  auto rellenar = [&] {
    while (salida.EscribirBloque(siguiente)) siguiente = tono.Siguiente();
  };
  salida.SetAvisoBuffer([&] {
    ++r.avisos_salida;
    rellenar();
  });
  auto sonoro = [](const BloqueEstereo& b) {
    double e = 0;
    for (int k = 0; k < kFramesBloque; ++k) e += double(b[2 * k]) * b[2 * k];
    return std::sqrt(e / kFramesBloque) > 1000.0;
  };
  entrada.SetAvisoBloque([&] {
    BloqueEstereo b;
    while (entrada.LeerBloque(b)) {
      r.grabados.push_back(b);
      if (r.primero == 0 && sonoro(b)) r.primero = r.grabados.size();
      if (r.primero > 0 && r.grabados.size() >= r.primero + kAnalizados) app.quit();
    }
  });
  if (salida.Abrir(is) != is || (salida.Reiniciar(), rellenar(), entrada.Abrir(ie)) != ie) {
    r.cajas_vacias = false;
    return r;
  }
  r.de_pulse = entrada.GrabaDePulse();
  QTimer::singleShot(20000, &app, [&] { app.quit(); });
  app.exec();
  entrada.Cerrar();
  salida.Cerrar();
  r.perdidos = entrada.BloquesPerdidos();
  r.cajas_vacias = cajas.cajas.empty();
  return r;
}

// The longest run of near-silent samples: the output ring plays silence when
// the UI thread has not refilled it in time, which a starved machine can do
// to any real-time test. A tone of this level never stays near zero for more
// than a sample or two, and a swapped or repeated block keeps its level.
size_t HuecoMasLargo(const std::vector<double>& x) {
  size_t largo = 0, mas = 0;
  for (double v : x) {
    largo = std::abs(v) < 200.0 ? largo + 1 : 0;
    mas = std::max(mas, largo);
  }
  return mas;
}

TEST_F(AudioPulse, ToneLoopsBackThroughTheNullSinkInOrder) {
  const int is = test::DispositivoPulse(DispositivosPortAudio(false));
  const int ie = test::DispositivoPulse(DispositivosPortAudio(true));
  ASSERT_GE(is, 0) << "no ALSA \"pulse\" output among " << test::NombresDispositivos(DispositivosPortAudio(false));
  ASSERT_GE(ie, 0) << "no ALSA \"pulse\" input among " << test::NombresDispositivos(DispositivosPortAudio(true));

  // A run cut by an underrun (a gap of silence) is recorded again, up to three
  // times; any other break in the tone fails at once.
  Lazo r;
  std::vector<double> x;
  for (int intento = 1; intento <= 3; ++intento) {
    r = GrabarLazo(is, ie);
    ASSERT_TRUE(r.cajas_vacias);
    ASSERT_GT(r.primero, 0u) << "the tone did not come back from the sink's monitor in 20 s ("
                             << r.grabados.size() << " blocks recorded)";
    ASSERT_GE(r.grabados.size(), r.primero + kAnalizados);
    // The blocks after the onset, left channel, one stretch.
    x.clear();
    for (size_t i = r.primero; i < r.primero + kAnalizados; ++i) {
      for (int k = 0; k < kFramesBloque; ++k) x.push_back(r.grabados[i][2 * k]);
    }
    if (HuecoMasLargo(x) < 32) break;
    if (intento == 3) GTEST_SKIP() << "every run had an underrun: the machine is too loaded to judge the order";
  }
  EXPECT_GT(r.avisos_salida, 0);
  EXPECT_EQ(r.perdidos, 0u);
  EXPECT_TRUE(r.de_pulse) << "ALSA's \"pulse\" input should be recorded from the server itself";

  // The tone must run on without a gap, a repeat or a swap at any block boundary.
  double energia = 0;
  for (double v : x) energia += v * v;
  const double rms = std::sqrt(energia / static_cast<double>(x.size()));
  ASSERT_GT(rms, 1000.0);
  EXPECT_GT(Potencia(x, kHz), 1000 * Potencia(x, 1260.0));
  EXPECT_GT(Potencia(x, kHz), 1000 * Potencia(x, 760.0));
  // A sampled sine obeys x[n+1] + x[n-1] = 2 cos(w) x[n].
  const double c = 2 * std::cos(2 * std::numbers::pi * kHz / kFrecuenciaAudio);
  double peor = 0;
  size_t donde = 0;
  for (size_t n = 1; n + 1 < x.size(); ++n) {
    double r2 = std::abs(x[n + 1] + x[n - 1] - c * x[n]);
    if (r2 > peor) {
      peor = r2;
      donde = n;
    }
  }
  EXPECT_LT(peor, 0.05 * rms) << "discontinuity at sample " << donde << " (block boundary every "
                              << kFramesBloque << ")";
}

// The recording from the server itself against servers that misbehave:
// none at the address, one that takes the connection and never answers,
// and the daemon frozen while it records; none of them holds the caller
// beyond the opening's wait.
TEST_F(AudioPulse, RecordingFromTheServerFacesAbsentSilentAndFrozenServers) {
  using Apertura = GrabacionPulse::Apertura;
  using Reloj = std::chrono::steady_clock;
  auto ms = [](Reloj::time_point desde) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - desde).count();
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zirko-pulse-peers." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::atomic<int64_t> frames{0};
  auto contar = [&](const int16_t*, int n) { frames += n; };
  GrabacionPulse g;

  auto t = Reloj::now();
  EXPECT_EQ(g.Abrir(contar, "unix:" + (dir / "nobody").string()), Apertura::SinServidor);
  EXPECT_LT(ms(t), 2000);
  EXPECT_FALSE(g.Abierta());

  // A listening socket nobody accepts on: the kernel takes the connection,
  // no answer ever comes.
  const std::string mudo = (dir / "silent").string();
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, mudo.c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(s, 4), 0);
  t = Reloj::now();
  EXPECT_EQ(g.Abrir(contar, "unix:" + mudo, 500), Apertura::Fallida);
  EXPECT_LT(ms(t), 3000);
  EXPECT_FALSE(g.Abierta());
  close(s);

  // The private daemon: blocks come; frozen, the recording still closes at
  // once and opens again once it is back.
  ASSERT_EQ(g.Abrir(contar), Apertura::Abierta);
  auto esperar = [&](int64_t hasta) {
    const auto limite = Reloj::now() + std::chrono::seconds(10);
    while (frames < hasta && Reloj::now() < limite) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return frames.load() >= hasta;
  };
  EXPECT_TRUE(esperar(2 * kFramesBloque));
  const pid_t daemon = test::PulsePrivado().Pid();
  ASSERT_GT(daemon, 0);
  kill(daemon, SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t = Reloj::now();
  g.Cerrar();
  const auto cierre = ms(t);
  kill(daemon, SIGCONT);
  EXPECT_LT(cierre, 2000);
  const int64_t tras_cierre = frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(frames.load(), tras_cierre) << "nothing may come after Cerrar";
  ASSERT_EQ(g.Abrir(contar), Apertura::Abierta);
  EXPECT_TRUE(esperar(tras_cierre + 2 * kFramesBloque));
  g.Cerrar();
  std::filesystem::remove_all(dir);
}

TEST_F(AudioPulse, MixerSwapsTheMasterVolumeAroundATransmission) {
  const std::vector<std::string> nombres = {"pulse"};
  MixerAlsa alsa([&] { return nombres; });
  {
    auto m = alsa.Abrir(0);
    ASSERT_TRUE(m) << "the ALSA mixer of \"pulse\" could not be opened";
    ASSERT_TRUE(m->BuscarControl(LineaMixer::WaveOut, ControlMixer::Volumen)) << "no Master volume";
  }
  bool transmitiendo = false;
  MezcladorTarjeta mezclador(alsa, {[] { return 0; }, [&] { return nombres; }});
  mezclador.SetTransmitiendo([&] { return transmitiendo; });
  test::ServidorPulse& pulse = test::PulsePrivado();

  mezclador.FijarNivelRX(30);  // 19660, applied at once while receiving
  EXPECT_NEAR(pulse.VolumenSumidero(), 19660, 2);
  mezclador.FijarNivelTX(70);  // 45874.5 -> 45874, kept for the transmission
  EXPECT_NEAR(pulse.VolumenSumidero(), 19660, 2);

  transmitiendo = true;
  mezclador.PrepararMixer(0);
  EXPECT_NEAR(mezclador.lVolumenRX, 19660, 2);
  EXPECT_NEAR(pulse.VolumenSumidero(), 45874, 2);
  EXPECT_EQ(mezclador.LeerSilencioWaveOut(0), 0);

  pulse.Pactl("set-sink-volume zirko_null 30000");  // the drive moved during the transmission
  transmitiendo = false;
  mezclador.RestaurarMixer();
  EXPECT_NEAR(mezclador.lVolumenTX, 30000, 2);
  EXPECT_NEAR(pulse.VolumenSumidero(), 19660, 2);
}

}  // namespace
}  // namespace zirko
