// Sound devices in memory, for tests and tools. Both work on the calling
// (UI) thread and run their aviso there, after the device call that caused
// it has returned.
//
//   CajasMensajeGrabadas cajas;
//   EntradaMemoria entrada(cajas);          // one device, "Memoria"
//   entrada.Abrir(0);
//   entrada.Empujar(bloque);                // recorded at once (inmediato)
//   entrada.LeerBloque(destino);            // -> true, destino == bloque
//
//   SalidaMemoria salida(cajas);
//   salida.Abrir(0);                        // 20 silent buffers queued
//   salida.Reiniciar();                     // all free, next refill buffer 0
//   salida.EscribirBloque(bloque);
//   salida.Reproducir();                    // the device plays one buffer
//   salida.reproducidos.back() == bloque;
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "modem/qt/audio_device.h"

namespace zirko {

std::vector<DispositivoAudio> ListaDispositivos(const std::vector<std::string>& nombres);

// The simulated devices of a memory input or output: their names, the ones
// that refuse to open, and every opening tried.
class DispositivosMemoria {
 public:
  explicit DispositivosMemoria(std::vector<std::string> nombres) : nombres_(std::move(nombres)) {}
  std::set<int> fallan;       // device numbers that refuse to open
  std::vector<int> intentos;  // every device number tried, in order

 protected:
  bool IntentarAbrir(int dispositivo);
  std::vector<DispositivoAudio> Lista() const { return ListaDispositivos(nombres_); }

 private:
  std::vector<std::string> nombres_;
};

class EntradaMemoria : public EntradaAnillo, public DispositivosMemoria {
 public:
  explicit EntradaMemoria(MessageBoxes& cajas, std::vector<std::string> nombres = {"Memoria"});
  ~EntradaMemoria() override;

  std::vector<DispositivoAudio> Dispositivos() const override { return Lista(); }

  // A block "recorded" by the device. With `inmediato` it is done at once,
  // otherwise it waits until Completar. While the input is closed the block
  // is lost, as sound played to a closed card is.
  void Empujar(const BloqueEstereo& bloque);
  // Raw frames (1 or 2 channels, any count), recorded at once.
  void EmpujarFrames(const int16_t* datos, int frames, int canales);
  // Records up to `bloques` waiting blocks; returns how many were taken.
  int Completar(int bloques = 1);
  size_t EnEspera() const { return espera_.size(); }

  bool inmediato = true;

 protected:
  bool AbrirDispositivo(int dispositivo) override { return IntentarAbrir(dispositivo); }
  // A device in memory holds no handle: closing it leaves nothing to free.
  void CerrarDispositivo() override {}
  // Blocks arrive only when pushed: a read asks for nothing more.
  void DespuesDeLeer() override {}

 private:
  std::deque<BloqueEstereo> espera_;
};

// Plays the ring block by block on demand: Reproducir(n), or (`inmediato`)
// everything queued whenever the writer comes to offer a block and right
// after it has queued one, as if the device were infinitely fast. The 20
// silent buffers of an opening are thus heard unless the ring is reset first.
class SalidaSincrona : public SalidaAnillo {
 public:
  using SalidaAnillo::SalidaAnillo;
  // Plays up to n queued buffers in ring order; returns how many.
  int Reproducir(int n = 1);
  int64_t BloquesReproducidos() const { return reproducidos_; }
  bool inmediato = false;

 protected:
  // Nothing plays between the calls, so a reset of the ring needs no pause.
  void DetenerDispositivo() override {}
  void ReanudarDispositivo() override {}
  void AntesDeEncolar() override { DespuesDeEncolar(); }
  void DespuesDeEncolar() override;
  virtual void AlReproducir(const BloqueEstereo& bloque) = 0;

 private:
  int64_t reproducidos_ = 0;
};

class SalidaMemoria : public SalidaSincrona, public DispositivosMemoria {
 public:
  explicit SalidaMemoria(MessageBoxes& cajas, std::vector<std::string> nombres = {"Memoria"});
  ~SalidaMemoria() override;

  std::vector<DispositivoAudio> Dispositivos() const override { return Lista(); }

  // Every block played, in order (kept only with `guardar`; long runs can
  // use `al_reproducir` instead).
  std::vector<BloqueEstereo> reproducidos;
  bool guardar = true;
  std::function<void(const BloqueEstereo&)> al_reproducir;

 protected:
  bool AbrirDispositivo(int dispositivo) override { return IntentarAbrir(dispositivo); }
  // A device in memory holds no handle: closing it leaves nothing to free.
  void CerrarDispositivo() override {}
  void AlReproducir(const BloqueEstereo& bloque) override;
};

}  // namespace zirko
