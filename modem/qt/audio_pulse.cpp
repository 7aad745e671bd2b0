/*
 * Records stereo 16-bit audio from a PulseAudio server and hands its frames to a callback. Abrir
 * builds the libpulse loop and context, starts a thread to run them and waits for estado_ to leave
 * Esperando. On that thread a ready context creates the stream, a ready stream answers the
 * opening, and arriving data goes through Leer to the callback. The mutex guards only estado_: the
 * libpulse objects belong to the thread until Cerrar joins it and frees them.
 */
#include "modem/qt/audio_pulse.h"

#include <pthread.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <utility>

#include "modem/audio_io.h"
#include "platform/program_log.h"

namespace zirko {

namespace {

constexpr size_t kBytesFrame = 2 * sizeof(int16_t);
constexpr const char* kOrigen = "PulseAudio";

}  // namespace

// Every result but Abierta passes through Cerrar first, so Abierta() is true afterwards only on
// success. The callback may already run before this returns.
GrabacionPulse::Apertura GrabacionPulse::Abrir(Entrega entrega, const std::string& servidor, int espera_ms) {
  Cerrar();
  entrega_ = std::move(entrega);
  parar_ = false;
  estado_ = Estado::Esperando;
  perdida_avisada_ = false;
  n_resto_ = 0;
  bucle_ = pa_mainloop_new();
  if (bucle_) contexto_ = pa_context_new(pa_mainloop_get_api(bucle_), "Zirko");
  if (!contexto_) {
    Cerrar();
    return Apertura::SinServidor;
  }
  pa_context_set_state_callback(
      contexto_, [](pa_context*, void* yo) { static_cast<GrabacionPulse*>(yo)->AlCambiarContexto(); }, this);
  // With no server running, this flag makes the connection fail instead of starting one.
  if (pa_context_connect(contexto_, servidor.empty() ? nullptr : servidor.c_str(), PA_CONTEXT_NOAUTOSPAWN,
                         nullptr) < 0) {
    Cerrar();
    return Apertura::SinServidor;
  }
  hilo_ = std::thread([this] { Hilo(); });
  Estado e;
  {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait_for(l, std::chrono::milliseconds(espera_ms), [this] { return estado_ != Estado::Esperando; });
    // Copied before Cerrar, because the ending thread turns Esperando into Fallida and a timeout
    // would then be logged as a refusal.
    e = estado_;
  }
  if (e == Estado::Lista) return Apertura::Abierta;
  Cerrar();
  if (e == Estado::SinServidor) return Apertura::SinServidor;
  Registrar(kOrigen, e == Estado::Esperando ? "the server did not answer within " + std::to_string(espera_ms) + " ms"
                                            : "the server refused the recording stream");
  return Apertura::Fallida;
}

void GrabacionPulse::Cerrar() {
  if (hilo_.joinable()) {
    // The flag goes first, so the woken loop sees it and leaves. The join means Cerrar must not be
    // called from inside the delivery callback.
    parar_ = true;
    pa_mainloop_wakeup(bucle_);
    hilo_.join();
  }
  // The thread has ended: what is left is this thread's to free.
  if (stream_) {
    // Callbacks are removed before disconnecting, since that changes the state and would be
    // reported as a lost recording.
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (contexto_) {
    pa_context_set_state_callback(contexto_, nullptr, nullptr);
    pa_context_disconnect(contexto_);
    pa_context_unref(contexto_);
    contexto_ = nullptr;
  }
  if (bucle_) {
    pa_mainloop_free(bucle_);
    bucle_ = nullptr;
  }
  entrega_ = nullptr;
}

void GrabacionPulse::Hilo() {
  pthread_setname_np(pthread_self(), "zirko-pulse");
  // After a failure the loop has nothing left to wait for and sleeps in
  // its poll until Cerrar wakes it.
  while (!parar_.load(std::memory_order_acquire)) {
    if (pa_mainloop_iterate(bucle_, 1, nullptr) < 0) break;
  }
  Resolver(Estado::Fallida);  // an opening still waiting learns that nothing came
}

// Only the first answer counts; later ones, such as the one at the thread's end, change nothing.
void GrabacionPulse::Resolver(Estado e) {
  std::lock_guard<std::mutex> l(m_);
  if (estado_ != Estado::Esperando) return;
  estado_ = e;
  cv_.notify_all();
}

// A lost connection can end both the stream and the context, so this may run twice;
// perdida_avisada_ lets only the first call write to the log.
void GrabacionPulse::Terminado(Estado al_abrir, const char* que) {
  bool grabando;
  {
    std::lock_guard<std::mutex> l(m_);
    grabando = estado_ == Estado::Lista;
  }
  // During the opening this is its answer; afterwards the recording stops
  // (no more blocks come), which the log tells once.
  if (!grabando)
    Resolver(al_abrir);
  else if (!std::exchange(perdida_avisada_, true))
    Registrar(kOrigen, std::string(que) + ": " + pa_strerror(pa_context_errno(contexto_)));
}

void GrabacionPulse::AlCambiarContexto() {
  switch (pa_context_get_state(contexto_)) {
    case PA_CONTEXT_READY: {
      const pa_sample_spec formato{PA_SAMPLE_S16LE, static_cast<uint32_t>(kFrecuenciaAudio), 2};
      stream_ = pa_stream_new(contexto_, "Zirko input", &formato, nullptr);
      if (!stream_) {
        Resolver(Estado::Fallida);
        return;
      }
      pa_stream_set_state_callback(
          stream_, [](pa_stream*, void* yo) { static_cast<GrabacionPulse*>(yo)->AlCambiarStream(); }, this);
      pa_stream_set_read_callback(
          stream_, [](pa_stream*, size_t, void* yo) { static_cast<GrabacionPulse*>(yo)->Leer(); }, this);
      // One fragment per block: the server sends a block at a time, and the
      // source runs at that latency.
      pa_buffer_attr atributos;
      // The value -1 leaves a field to the server; tlength, prebuf and minreq matter only for
      // playback.
      atributos.maxlength = static_cast<uint32_t>(-1);
      atributos.tlength = static_cast<uint32_t>(-1);
      atributos.prebuf = static_cast<uint32_t>(-1);
      atributos.minreq = static_cast<uint32_t>(-1);
      // A block of 0.128 s at 48 kHz is 6144 frames, at 4 bytes each 24576 bytes.
      atributos.fragsize = static_cast<uint32_t>(kFramesBloque * kBytesFrame);
      if (pa_stream_connect_record(stream_, nullptr, &atributos, PA_STREAM_ADJUST_LATENCY) < 0)
        Resolver(Estado::Fallida);
      break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: Terminado(Estado::SinServidor, "the connection to the server was lost"); break;
    default: break;
  }
}

void GrabacionPulse::AlCambiarStream() {
  switch (pa_stream_get_state(stream_)) {
    case PA_STREAM_READY: Resolver(Estado::Lista); break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: Terminado(Estado::Fallida, "the recording stream ended"); break;
    default: break;
  }
}

void GrabacionPulse::Leer() {
  while (pa_stream_readable_size(stream_) > 0) {
    const void* datos = nullptr;
    size_t bytes = 0;
    // Zero bytes means an empty queue with nothing to drop. Otherwise the data stays valid only
    // until pa_stream_drop, so the callback must finish with the frames before it returns.
    if (pa_stream_peek(stream_, &datos, &bytes) < 0 || bytes == 0) return;
    // A hole in the recording (no data) keeps its length as silence.
    if (datos)
      Entregar(static_cast<const uint8_t*>(datos), bytes);
    else
      Silencio(bytes);
    pa_stream_drop(stream_);
  }
}

// Turns bytes into whole 4-byte frames. For example, 10 bytes give 2 frames and leave 2 bytes in
// resto_; if 10 more follow, the first 2 complete a frame delivered alone, and the other 8 go out
// as 2 frames.
void GrabacionPulse::Entregar(const uint8_t* datos, size_t bytes) {
  // First the rest of a frame cut at the end of the previous fragment.
  while (n_resto_ > 0 && bytes > 0) {
    reinterpret_cast<uint8_t*>(resto_)[n_resto_++] = *datos++;
    --bytes;
    if (n_resto_ == kBytesFrame) {
      entrega_(resto_, 1);
      n_resto_ = 0;
    }
  }
  const size_t frames = bytes / kBytesFrame;
  if (frames > 0) {
    if (reinterpret_cast<uintptr_t>(datos) % alignof(int16_t) == 0) {
      entrega_(reinterpret_cast<const int16_t*>(datos), static_cast<int>(frames));
    } else {
      // Only after a cut frame: moved in pieces to aligned memory.
      std::array<int16_t, 2 * 1024> copia;
      // At most 1024 frames go per call: 2500 are delivered as 1024, 1024 and 452.
      for (size_t hecho = 0; hecho < frames;) {
        const size_t n = std::min(frames - hecho, copia.size() / 2);
        std::memcpy(copia.data(), datos + hecho * kBytesFrame, n * kBytesFrame);
        entrega_(copia.data(), static_cast<int>(n));
        hecho += n;
      }
    }
  }
  const size_t sobra = bytes % kBytesFrame;
  std::memcpy(resto_, datos + frames * kBytesFrame, sobra);
  n_resto_ = sobra;
}

// Goes through Entregar so that a hole starting in the middle of a frame keeps the byte alignment.
// 10000 bytes go as 4096, 4096 and 1808.
void GrabacionPulse::Silencio(size_t bytes) {
  static const std::array<uint8_t, 4096> kCeros{};
  while (bytes > 0) {
    const size_t n = std::min(bytes, kCeros.size());
    Entregar(kCeros.data(), n);
    bytes -= n;
  }
}

}  // namespace zirko
