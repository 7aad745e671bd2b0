/*
 * Two rings of stereo blocks pass audio between a device thread and the UI thread without locks.
 * Each buffer has a flag in hecho_ that says which side may touch it: for input, true means filled
 * and unread; for output, true means played and free, false queued. The samples are copied before
 * the flag is stored with release, and the other side loads it with acquire before touching them.
 * Both rings advance in index order, with one thread on each side.
 */
#include "modem/qt/audio_ring.h"

#include <algorithm>
#include <cstring>

namespace zirko {

// ---- AnilloEntrada --------------------------------------------------------

// The buffers are left as the allocator gives them: a buffer is read only
// once the device has filled it whole, so nothing reads what was there
// before, and the pages are touched only as the recording reaches them.
AnilloEntrada::AnilloEntrada() : bloques_(std::make_unique_for_overwrite<std::array<BloqueEstereo, kBuffers>>()) {
  Reiniciar();
}

// Resets the positions of both sides, so neither may be running. With ultimo_ on the last buffer,
// Leer starts at buffer 0, where Escribir does too.
void AnilloEntrada::Reiniciar() {
  for (auto& h : hecho_) h.store(false, std::memory_order_relaxed);
  escritura_ = 0;
  posicion_ = 0;
  descartados_ = 0;
  ultimo_ = kBuffers - 1;
  std::atomic_thread_fence(std::memory_order_release);
}

int AnilloEntrada::Escribir(const int16_t* datos, int frames, int canales) {
  int terminados = 0;
  while (frames > 0) {
    // Checked only at the start of a buffer, as one already begun belongs to the writer.
    if (posicion_ == 0 && hecho_[escritura_].load(std::memory_order_acquire)) {
      // The ring is full: the UI has not read this buffer yet.
      descartados_ += frames;
      // Lost frames are counted in whole blocks across calls: with 6144-frame blocks, two
      // full-ring calls of 4096 add one to perdidos_ and keep 2048.
      while (descartados_ >= kFramesBloque) {
        descartados_ -= kFramesBloque;
        perdidos_.fetch_add(1, std::memory_order_relaxed);
      }
      return terminados;
    }
    descartados_ = 0;
    int n = std::min(frames, kFramesBloque - posicion_);
    int16_t* destino = (*bloques_)[escritura_].data() + 2 * posicion_;
    if (canales == 2) {
      std::memcpy(destino, datos, sizeof(int16_t) * 2 * n);
    } else if (canales == 1) {
      for (int k = 0; k < n; ++k) destino[2 * k] = destino[2 * k + 1] = datos[k];
    } else {
      // With more than two channels only the first is kept, on both sides.
      for (int k = 0; k < n; ++k) destino[2 * k] = destino[2 * k + 1] = datos[k * canales];
    }
    datos += n * canales;
    frames -= n;
    posicion_ += n;
    if (posicion_ == kFramesBloque) {
      hecho_[escritura_].store(true, std::memory_order_release);
      escritura_ = (escritura_ + 1) % kBuffers;
      posicion_ = 0;
      ++terminados;
    }
  }
  return terminados;
}

// Buffers are numbered from 1 here, unlike the index Encolar takes.
bool AnilloEntrada::Listo(int buffer) const {
  if (buffer < 1 || buffer > kBuffers) return false;
  return hecho_[buffer - 1].load(std::memory_order_acquire);
}

bool AnilloEntrada::Leer(BloqueEstereo& destino) {
  int candidato = (ultimo_ + 1) % kBuffers;
  if (!hecho_[candidato].load(std::memory_order_acquire)) return false;
  destino = (*bloques_)[candidato];
  // Cleared only after the copy, since the writer may refill the buffer from this point.
  hecho_[candidato].store(false, std::memory_order_release);
  ultimo_ = candidato;
  return true;
}

// ---- AnilloSalida ---------------------------------------------------------

// Nothing plays a buffer before Abrir silences it or Encolar fills it.
AnilloSalida::AnilloSalida() : bloques_(std::make_unique_for_overwrite<std::array<BloqueEstereo, kBuffers>>()) {
  Vaciar();
}

// Marks all buffers as queued silence, so playback starts with a full ring, whereas Vaciar leaves
// none queued.
void AnilloSalida::Abrir() {
  for (auto& b : *bloques_) b.fill(0);
  for (auto& h : hecho_) h.store(false, std::memory_order_relaxed);
  lectura_ = 0;
  posicion_ = 0;
  std::atomic_thread_fence(std::memory_order_release);
}

void AnilloSalida::Vaciar() {
  for (auto& h : hecho_) h.store(true, std::memory_order_relaxed);
  lectura_ = 0;
  posicion_ = 0;
  std::atomic_thread_fence(std::memory_order_release);
}

// Always fills `destino`: with one 6144-frame block queued, a request for 10000 gets that block,
// then 3856 frames of silence, and returns 1.
int AnilloSalida::Reproducir(int16_t* destino, int frames) {
  int terminados = 0;
  while (frames > 0) {
    if (posicion_ == 0 && hecho_[lectura_].load(std::memory_order_acquire)) {
      // Nothing queued: silence until the UI queues the next buffer.
      std::memset(destino, 0, sizeof(int16_t) * 2 * frames);
      return terminados;
    }
    int n = std::min(frames, kFramesBloque - posicion_);
    std::memcpy(destino, (*bloques_)[lectura_].data() + 2 * posicion_, sizeof(int16_t) * 2 * n);
    destino += 2 * n;
    frames -= n;
    posicion_ += n;
    if (posicion_ == kFramesBloque) {
      hecho_[lectura_].store(true, std::memory_order_release);
      lectura_ = (lectura_ + 1) % kBuffers;
      posicion_ = 0;
      ++terminados;
    }
  }
  return terminados;
}

bool AnilloSalida::ReproducirBloque(BloqueEstereo& destino) {
  // Refuses in the middle of a buffer that Reproducir has begun, since a whole block would repeat
  // its start.
  if (posicion_ != 0 || hecho_[lectura_].load(std::memory_order_acquire)) return false;
  destino = (*bloques_)[lectura_];
  hecho_[lectura_].store(true, std::memory_order_release);
  lectura_ = (lectura_ + 1) % kBuffers;
  return true;
}

// The caller must pass a free buffer, which is not checked. Playback waits at lectura_, so buffers
// have to be queued in ring order.
void AnilloSalida::Encolar(int i, const BloqueEstereo& bloque) {
  (*bloques_)[i] = bloque;
  hecho_[i].store(false, std::memory_order_release);
}

void AnilloSalida::EncolarMono(int i, const std::array<int16_t, kFramesBloque>& muestras) {
  BloqueEstereo& b = (*bloques_)[i];
  for (int k = 0; k < kFramesBloque; ++k) b[2 * k] = b[2 * k + 1] = muestras[k];
  hecho_[i].store(false, std::memory_order_release);
}

// Includes the buffer being played, whose flag changes only at its end.
int AnilloSalida::Pendientes() const {
  int n = 0;
  for (const auto& h : hecho_) n += h.load(std::memory_order_acquire) ? 0 : 1;
  return n;
}

}  // namespace zirko
