// The two rings of sound-card blocks shared by the device (any thread) and
// the UI thread. Each buffer has a done flag, as the sound card's buffer
// headers had: in the input ring "done" means recorded and waiting to be
// read, in the output ring "done" means played and free to refill. One
// producer and one consumer; the device side never allocates, never locks.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "modem/audio_io.h"

namespace zirko {

// 50 recording buffers, filled in order by the device, read in order by the UI.
class AnilloEntrada {
 public:
  static constexpr int kBuffers = kBuffersEntrada;

  AnilloEntrada();

  // Only while the device is stopped: every buffer queued (not done), the
  // device fills buffer 1 first and the next read is buffer 1.
  void Reiniciar();

  // Device side. Appends `frames` frames of `canales` (1 or 2) interleaved
  // channels; a mono frame goes to both. Frames that find no queued buffer
  // are dropped; every 6144 dropped frames count as one lost block.
  // Returns the number of buffers that became done.
  int Escribir(const int16_t* datos, int frames, int canales);
  // Device side: the next block would find a queued buffer.
  bool HayLugar() const { return posicion_ != 0 || !hecho_[escritura_].load(std::memory_order_acquire); }

  // UI side. BufferEntradaListo: the done flag of buffer 1..50.
  bool Listo(int buffer) const;
  // When the buffer after the last one read is done: copy it out, queue it
  // again and return true; otherwise false and nothing changes.
  bool Leer(BloqueEstereo& destino);
  // The buffer after the last one read is done.
  bool Siguiente() const { return hecho_[(ultimo_ + 1) % kBuffers].load(std::memory_order_acquire); }
  int UltimoLeido() const { return ultimo_ + 1; }  // iUltimoBufferEntrada
  uint64_t Perdidos() const { return perdidos_.load(std::memory_order_relaxed); }

 private:
  std::unique_ptr<std::array<BloqueEstereo, kBuffers>> bloques_;
  std::array<std::atomic<bool>, kBuffers> hecho_{};
  // Device side.
  int escritura_ = 0;  // buffer being filled
  int posicion_ = 0;   // frames already in it
  int descartados_ = 0;
  std::atomic<uint64_t> perdidos_{0};
  // UI side.
  int ultimo_ = kBuffers - 1;
};

// 20 playing buffers, refilled in order by the UI, played in order by the device.
class AnilloSalida {
 public:
  static constexpr int kBuffers = kBuffersSalida;

  AnilloSalida();

  // Only while the device is stopped. Abrir: all 20 buffers silent and
  // queued. Vaciar: every buffer done (free), playing restarts at buffer 0.
  void Abrir();
  void Vaciar();

  // Device side. Fills `frames` interleaved stereo frames from the queued
  // buffers in order, silence where none is queued. Returns the number of
  // buffers that became done.
  int Reproducir(int16_t* destino, int frames);
  // One whole buffer at a time, for devices that play block by block: false
  // (and nothing copied) when the buffer whose turn it is is not queued.
  bool ReproducirBloque(BloqueEstereo& destino);

  // UI side. BufferSalidaListo.
  bool Libre(int i) const { return hecho_[i].load(std::memory_order_acquire); }
  // Copies the block into buffer i (which must be free) and queues it.
  void Encolar(int i, const BloqueEstereo& bloque);
  // Writes samples to both channels of buffer i (which must be free) and queues it.
  void EncolarMono(int i, const std::array<int16_t, kFramesBloque>& muestras);
  int Pendientes() const;

 private:
  std::unique_ptr<std::array<BloqueEstereo, kBuffers>> bloques_;
  std::array<std::atomic<bool>, kBuffers> hecho_{};
  // Device side.
  int lectura_ = 0;
  int posicion_ = 0;
};

}  // namespace zirko
