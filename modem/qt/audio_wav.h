// Sound devices over WAV files (libsndfile), for the harness and tests.
//
//   EntradaWav entrada(cajas, "in.wav");                  // as fast as it is read
//   EntradaWav entrada(cajas, "in.wav", RitmoWav::TiempoReal, &reloj);  // one block per 128 ms
//   entrada.Abrir(0);  while (entrada.LeerBloque(b)) { ... }  // the whole file, in order
//
//   SalidaWav salida(cajas, "out.wav");                   // as fast as the writer (SalidaSincrona::inmediato)
//   salida.Abrir(0); salida.Reiniciar(); salida.EscribirBloque(b); ... salida.Cerrar();
//
// The input takes 48 kHz files, mono (sent to both channels) or stereo, and
// any sample format libsndfile reads (converted to 16 bits); the last block
// is completed with silence. The output writes 48 kHz 16-bit stereo; the
// file is created at the first opening, every later opening of the same
// object appends, and it is complete after each closing.
#pragma once

#include <memory>
#include <string>

#include "modem/qt/audio_device.h"
#include "modem/qt/audio_memory.h"
#include "platform/timer.h"

namespace zirko {

enum class RitmoWav {
  Rapido,      // input: the ring is kept full as it is read; output: played when queued
  TiempoReal,  // one block every 128 ms, on the given TimerDriver
};

class EntradaWav : public EntradaAnillo {
 public:
  EntradaWav(MessageBoxes& cajas, std::string ruta, RitmoWav ritmo = RitmoWav::Rapido,
             TimerDriver* reloj = nullptr);
  ~EntradaWav() override;

  std::vector<DispositivoAudio> Dispositivos() const override;
  // The whole file has been put into the ring.
  bool Terminada() const { return terminada_; }

 protected:
  bool AbrirDispositivo(int dispositivo) override;
  void CerrarDispositivo() override;
  void DespuesDeLeer() override;

 private:
  struct Archivo;
  bool EntregarBloque();
  void Llenar();

  std::string ruta_;
  RitmoWav ritmo_;
  std::unique_ptr<Timer> tick_;
  std::unique_ptr<Archivo> archivo_;
  bool terminada_ = false;
};

class SalidaWav : public SalidaSincrona {
 public:
  SalidaWav(MessageBoxes& cajas, std::string ruta, RitmoWav ritmo = RitmoWav::Rapido,
            TimerDriver* reloj = nullptr);
  ~SalidaWav() override;

  std::vector<DispositivoAudio> Dispositivos() const override;

 protected:
  bool AbrirDispositivo(int dispositivo) override;
  void CerrarDispositivo() override;
  void AlReproducir(const BloqueEstereo& bloque) override;

 private:
  struct Archivo;
  std::string ruta_;
  std::unique_ptr<Timer> tick_;
  std::unique_ptr<Archivo> archivo_;
};

}  // namespace zirko
