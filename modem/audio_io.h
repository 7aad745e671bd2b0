// The sound card as the modem sees it: a ring of recorded 0.128 s blocks
// (6144 stereo frames of 16-bit samples at 48 kHz) read in recording order.
// Backends: PortAudio (program), memory and WAV file (tests and tools).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zirko {

inline constexpr int kFramesBloque = 6144;
inline constexpr int kMuestrasBloque = 2 * kFramesBloque;  // left, right interleaved
inline constexpr int kBuffersEntrada = 50;
inline constexpr int kBuffersSalida = 20;
inline constexpr int kFrecuenciaAudio = 48000;

using BloqueEstereo = std::array<int16_t, kMuestrasBloque>;

// Device names in a stable order; the list index is the device number.
struct DispositivoAudio {
  std::string nombre;
  int indice = 0;
};

// The wave-in ring.
class EntradaAudio {
 public:
  virtual ~EntradaAudio() = default;
  // AbrirEntradaAudio: the device of the given list index, falling back to
  // device 0; on failure the message box "Audio Device Input not available"
  // and the input stays closed. Nothing happens when already open.
  // Returns the device index actually opened, -1 when none.
  virtual int Abrir(int dispositivo) = 0;
  virtual void Cerrar() = 0;  // CerrarEntradaAudio; harmless when closed
  virtual bool Abierta() const = 0;  // bEntradaAbierta
  // LeerBloqueEntrada's device half: when the buffer after the last one read
  // is done, copy it out, queue it again and return true; else false.
  virtual bool LeerBloque(BloqueEstereo& destino) = 0;
  // Whether the next LeerBloque would find a block, without reading it.
  virtual bool BloqueEsperando() const = 0;
  // Blocks the device recorded while no buffer was free (lost audio).
  virtual uint64_t BloquesPerdidos() const = 0;
  // Called on the UI thread when a block has become ready, so the receive
  // step can run without polling every millisecond.
  virtual void SetAvisoBloque(std::function<void()> aviso) = 0;
  // True when the aviso comes as an event of its own on the UI thread's loop
  // (the hand-off from a device thread), never from inside a call of the
  // reader: the receive step may then read the block in that same wake-up.
  virtual bool AvisoEnEventoPropio() const = 0;
  // The devices this input can open, in list order.
  virtual std::vector<DispositivoAudio> Dispositivos() const = 0;
};

// The wave-out ring of 20 buffers. The caller prepares a block
// (PrepararBloqueSalida, modem/sound_output.h) and offers it; a tick refills
// at most one buffer.
class SalidaAudio {
 public:
  virtual ~SalidaAudio() = default;
  // AbrirSalidaAudio: the device of the given list index, falling back to
  // device 0; 20 silent buffers queued, next refill into buffer 0. Returns
  // the device index opened, -1 when none could be opened (the message box
  // "Audio Device Output not available" has been shown).
  virtual int Abrir(int dispositivo) = 0;
  virtual void Cerrar() = 0;  // CerrarSalidaAudio; harmless when closed
  virtual bool Abierta() const = 0;  // bSalidaAbierta
  // EscribirBloqueSalida(0): when the buffer whose turn it is has finished
  // playing, copy the block into it, queue it and return true; else false.
  virtual bool EscribirBloque(const BloqueEstereo& bloque) = 0;
  // EscribirBloqueSalida(-1): every queued buffer is dropped and free at
  // once; the next refill goes into buffer 0.
  virtual void Reiniciar() = 0;
  // Buffers queued and not yet played (0 when everything has been heard).
  virtual int BuffersPendientes() const = 0;
  // MonitorSalida: 6144 mono samples to both channels of the next buffer.
  virtual void Monitor(const std::array<int16_t, kFramesBloque>& muestras) = 0;
  // Called on the UI thread when a buffer has finished playing.
  virtual void SetAvisoBuffer(std::function<void()> aviso) = 0;
  // Monitor blocks dropped because the buffer whose turn it was still played.
  virtual uint64_t MonitorDescartados() const = 0;
  // The devices this output can open, in list order.
  virtual std::vector<DispositivoAudio> Dispositivos() const = 0;
};

}  // namespace zirko
