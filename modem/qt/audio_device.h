// The common half of every sound device: the ring of blocks with its done
// flags, opening with the fall-back to device 0 and the error box, closing,
// reading and refilling in ring order, and the wake-up of the UI thread.
// A concrete device (PortAudio, memory, WAV file) only starts and stops the
// flow of samples into or out of the ring.
#pragma once

#include <functional>
#include <memory>

#include "modem/audio_io.h"
#include "modem/qt/audio_ring.h"
#include "modem/qt/audio_wakeup.h"
#include "platform/message_box.h"

namespace zirko {

// The aviso of a device and the wake-up that runs it.
class AvisoDispositivo {
 public:
  AvisoDispositivo();
  void Usar(std::unique_ptr<Despertador> d);  // only while the device is stopped
  void SetAviso(std::function<void()> aviso);
  void Senalar() { despertador_->Senalar(); }
  // The same-thread wake-up, held back during the device's own calls; null otherwise.
  DespertadorDirecto* Directo() const { return directo_; }

 private:
  std::function<void()> aviso_;
  std::unique_ptr<Despertador> despertador_;
  DespertadorDirecto* directo_ = nullptr;
};

class EntradaAnillo : public EntradaAudio {
 public:
  explicit EntradaAnillo(MessageBoxes& cajas);

  int Abrir(int dispositivo) override;
  void Cerrar() override;
  bool Abierta() const override { return abierta_; }
  bool LeerBloque(BloqueEstereo& destino) override;
  bool BloqueEsperando() const override { return abierta_ && anillo_.Siguiente(); }
  uint64_t BloquesPerdidos() const override { return anillo_.Perdidos(); }
  void SetAvisoBloque(std::function<void()> aviso) override;
  bool AvisoEnEventoPropio() const override { return aviso_.Directo() == nullptr; }

  bool BufferEntradaListo(int buffer) const { return anillo_.Listo(buffer); }  // 1..50
  int UltimoBufferEntrada() const { return anillo_.UltimoLeido(); }
  int DispositivoAbierto() const { return abierta_ ? dispositivo_ : -1; }

 protected:
  // Start delivering samples into anillo_ from this device; false when it
  // cannot be opened. The ring has just been reset.
  virtual bool AbrirDispositivo(int dispositivo) = 0;
  // Stop the device; no sample is delivered after this returns.
  virtual void CerrarDispositivo() = 0;
  // A buffer has been read and queued again.
  virtual void DespuesDeLeer() = 0;

  // The device has completed buffers (any thread when a thread wake-up is used).
  void BloquesListos() { aviso_.Senalar(); }
  // Replaces the wake-up; only while the device is stopped.
  void UsarDespertador(std::unique_ptr<Despertador> d) { aviso_.Usar(std::move(d)); }

  AnilloEntrada anillo_;

 private:
  MessageBoxes& cajas_;
  AvisoDispositivo aviso_;
  bool abierta_ = false;
  int dispositivo_ = -1;
};

class SalidaAnillo : public SalidaAudio {
 public:
  explicit SalidaAnillo(MessageBoxes& cajas);

  int Abrir(int dispositivo) override;
  void Cerrar() override;
  bool Abierta() const override { return abierta_; }
  bool EscribirBloque(const BloqueEstereo& bloque) override;
  void Reiniciar() override;
  int BuffersPendientes() const override { return abierta_ ? anillo_.Pendientes() : 0; }
  void Monitor(const std::array<int16_t, kFramesBloque>& muestras) override;
  void SetAvisoBuffer(std::function<void()> aviso) override;
  uint64_t MonitorDescartados() const override { return monitor_descartados_; }

  bool BufferSalidaListo(int i) const { return abierta_ && anillo_.Libre(i); }  // 0..19
  int IndiceSalida() const { return bIndiceSalida; }
  int DispositivoAbierto() const { return abierta_ ? dispositivo_ : -1; }

 protected:
  // Start playing from anillo_ (20 silent buffers queued); false when the
  // device cannot be opened.
  virtual bool AbrirDispositivo(int dispositivo) = 0;
  // Stop the device; nothing is taken from the ring after this returns.
  virtual void CerrarDispositivo() = 0;
  // Around a reset of the ring: the device stops taking buffers, then goes on.
  virtual void DetenerDispositivo() = 0;
  virtual void ReanudarDispositivo() = 0;
  // The writer is about to look for a free buffer / has just queued one.
  virtual void AntesDeEncolar() = 0;
  virtual void DespuesDeEncolar() = 0;

  void BuffersTerminados() { aviso_.Senalar(); }
  void UsarDespertador(std::unique_ptr<Despertador> d) { aviso_.Usar(std::move(d)); }

  AnilloSalida anillo_;

 private:
  MessageBoxes& cajas_;
  AvisoDispositivo aviso_;
  bool abierta_ = false;
  int dispositivo_ = -1;
  int bIndiceSalida = 0;
  uint64_t monitor_descartados_ = 0;
};

}  // namespace zirko
