// Recording straight from a PulseAudio server, for ALSA's "pulse" device.
// Through ALSA's plugin and PortAudio every block of the default source
// crosses three threads (the plugin's client thread, PortAudio's callback
// thread, and the UI thread) and wakes the first two several times; here one
// thread of our own runs the client's main loop, takes each block as the
// server sends it (one fragment per 0.128 s block) and hands it on, waking
// once per block.
//
//   GrabacionPulse g;
//   g.Abrir([&](const int16_t* frames, int n) { anillo.Escribir(frames, n, 2); });
//   ...                                   // frames arrive on g's thread
//   g.Cerrar();                           // none after this returns
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct pa_mainloop;
struct pa_context;
struct pa_stream;

namespace zirko {

// How long an opening waits for the server's answer.
inline constexpr int kEsperaPulseMs = 5000;

class GrabacionPulse {
 public:
  // Interleaved stereo 16-bit frames at 48 kHz, called on the recording's thread.
  using Entrega = std::function<void(const int16_t* frames, int n)>;
  enum class Apertura {
    Abierta,      // recording
    SinServidor,  // no server took the connection: another way may be tried
    Fallida,      // the server refused the stream or did not answer in time
  };

  GrabacionPulse() = default;
  ~GrabacionPulse() { Cerrar(); }
  GrabacionPulse(const GrabacionPulse&) = delete;
  GrabacionPulse& operator=(const GrabacionPulse&) = delete;

  // Records the server's default source, stereo at 48 kHz. `servidor` as
  // PulseAudio writes it ("unix:/path"); empty: the one the environment and
  // the client configuration name. Closes any recording first.
  Apertura Abrir(Entrega entrega, const std::string& servidor = {}, int espera_ms = kEsperaPulseMs);
  // Stops the recording; nothing is delivered after this returns.
  void Cerrar();
  bool Abierta() const { return hilo_.joinable(); }

 private:
  enum class Estado { Esperando, Lista, SinServidor, Fallida };
  void Hilo();
  void Resolver(Estado e);
  void AlCambiarContexto();
  void AlCambiarStream();
  void Terminado(Estado al_abrir, const char* que);
  void Leer();
  void Entregar(const uint8_t* datos, size_t bytes);
  void Silencio(size_t bytes);

  Entrega entrega_;
  pa_mainloop* bucle_ = nullptr;
  pa_context* contexto_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::thread hilo_;
  std::atomic<bool> parar_{false};
  std::mutex m_;
  std::condition_variable cv_;
  Estado estado_ = Estado::Esperando;
  bool perdida_avisada_ = false;
  // A frame cut between two fragments, and how many of its bytes came.
  int16_t resto_[2] = {};
  size_t n_resto_ = 0;
};

}  // namespace zirko
