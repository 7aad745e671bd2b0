// The sound layer on real audio: a private PulseAudio with a null sink,
// reached through PortAudio and the ALSA mixer via ALSA's "pulse" plugin.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "modem/mixer.h"
#include "modem/qt/audio_portaudio.h"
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

TEST_F(AudioPulse, ToneLoopsBackThroughTheNullSinkInOrder) {
  int argc = 1;
  char nombre[] = "audio_pulse_test";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);
  RecordingMessageBoxes cajas;
  SalidaPortAudio salida(cajas);
  EntradaPortAudio entrada(cajas);
  const int is = test::DispositivoPulse(salida.Dispositivos());
  const int ie = test::DispositivoPulse(entrada.Dispositivos());
  ASSERT_GE(is, 0) << "no ALSA \"pulse\" output among " << test::NombresDispositivos(salida.Dispositivos());
  ASSERT_GE(ie, 0) << "no ALSA \"pulse\" input among " << test::NombresDispositivos(entrada.Dispositivos());

  constexpr double kHz = 1010.0;  // 129.28 periods a block: a swapped or repeated block breaks the phase
  constexpr size_t kAnalizados = 12;  // blocks looked at once the tone has arrived (1.5 s)
  Tono tono(kHz);
  BloqueEstereo siguiente = tono.Siguiente();
  int avisos_salida = 0;
  auto rellenar = [&] {
    while (salida.EscribirBloque(siguiente)) siguiente = tono.Siguiente();
  };
  salida.SetAvisoBuffer([&] {
    ++avisos_salida;
    rellenar();
  });
  // Record until the tone has come back and kAnalizados whole blocks of it
  // follow the one in which it began.
  std::vector<BloqueEstereo> grabados;
  size_t primero = 0;
  auto sonoro = [](const BloqueEstereo& b) {
    double e = 0;
    for (int k = 0; k < kFramesBloque; ++k) e += double(b[2 * k]) * b[2 * k];
    return std::sqrt(e / kFramesBloque) > 1000.0;
  };
  entrada.SetAvisoBloque([&] {
    BloqueEstereo b;
    while (entrada.LeerBloque(b)) {
      grabados.push_back(b);
      if (primero == 0 && sonoro(b)) primero = grabados.size();
      if (primero > 0 && grabados.size() >= primero + kAnalizados) app.quit();
    }
  });

  ASSERT_EQ(salida.Abrir(is), is);
  salida.Reiniciar();
  rellenar();
  ASSERT_EQ(entrada.Abrir(ie), ie);
  QTimer::singleShot(20000, &app, [&] { app.quit(); });
  app.exec();
  entrada.Cerrar();
  salida.Cerrar();

  EXPECT_TRUE(cajas.cajas.empty());
  ASSERT_GT(primero, 0u) << "the tone did not come back from the sink's monitor in 20 s ("
                         << grabados.size() << " blocks recorded)";
  ASSERT_GE(grabados.size(), primero + kAnalizados);
  EXPECT_GT(avisos_salida, 0);
  EXPECT_EQ(entrada.BloquesPerdidos(), 0u);

  // The blocks after the onset, left channel, one stretch: the tone must run
  // on without a gap, a repeat or a swap at any block boundary.
  std::vector<double> x;
  for (size_t i = primero; i < primero + kAnalizados; ++i) {
    for (int k = 0; k < kFramesBloque; ++k) x.push_back(grabados[i][2 * k]);
  }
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
    double r = std::abs(x[n + 1] + x[n - 1] - c * x[n]);
    if (r > peor) {
      peor = r;
      donde = n;
    }
  }
  EXPECT_LT(peor, 0.05 * rms) << "discontinuity at sample " << donde << " (block boundary every "
                              << kFramesBloque << ")";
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
