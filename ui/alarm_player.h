// Playing the alarm sounds without holding up the caller: queued sounds play
// one after another on a thread of the player's own, block by block, on an
// output that takes blocks of float samples (the default sound output in the
// program, memory in tests).
//
//   SalidaBloquesMemoria salida;
//   ReproductorSonidos r(salida, AbrirArchivo);
//   r.Tonos(TonosDe(SonidoAlarma::Callsign));   // returns at once
//   r.ReproducirArchivo("/home/op/alarm.wav");   // "" when it plays
//   r.DetenerArchivo();                          // no block of it after the next
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/alarm_sound.h"

namespace zirko {

// Where the blocks go.
class SalidaBloques {
 public:
  virtual ~SalidaBloques() = default;
  // The device's name as the sound-card lists show it; "" when there is none.
  virtual std::string Nombre() const = 0;
  // Ready for sound of this rate and channel count; false with the reason.
  virtual bool Abrir(int frecuencia, int canales, std::string& error) = 0;
  // Waits until the device has taken the frames; false when it failed.
  virtual bool Escribir(const float* muestras, int64_t frames) = 0;
  // drenar: what was written plays out; else it is dropped at once.
  virtual void Cerrar(bool drenar) = 0;
};

// A sound that gives its samples a block at a time.
class FuenteBloques {
 public:
  virtual ~FuenteBloques() = default;
  virtual int Frecuencia() const = 0;
  virtual int Canales() const = 0;
  // Up to `frames` frames into `destino`; 0 at the end (or on a read failure).
  virtual int64_t Leer(float* destino, int64_t frames) = 0;
};

class FuentePCM : public FuenteBloques {
 public:
  explicit FuentePCM(SonidoPCM s) : s_(std::move(s)) {}
  int Frecuencia() const override { return s_.frecuencia; }
  int Canales() const override { return s_.canales; }
  int64_t Leer(float* destino, int64_t frames) override;

 private:
  SonidoPCM s_;
  int64_t posicion_ = 0;  // frames given
};

// Records what it is given; for tests and harnesses.
class SalidaBloquesMemoria : public SalidaBloques {
 public:
  struct Sesion {
    int frecuencia = 0, canales = 0;
    std::vector<float> muestras;
    int bloques = 0;
    bool drenada = false;
  };
  std::string Nombre() const override { return nombre; }
  bool Abrir(int frecuencia, int canales, std::string& error) override;
  bool Escribir(const float* muestras, int64_t frames) override;
  void Cerrar(bool drenar) override;

  // Copies taken under the lock, so a test may look while sounds play.
  std::vector<Sesion> Sesiones() const;
  int Bloques() const;

  std::string nombre = "default";
  // Called after each block is taken, on the player's thread.
  std::function<void(int bloques)> al_escribir;

 private:
  mutable std::mutex m_;
  std::vector<Sesion> sesiones_;
  int bloques_ = 0;
};

// The queue and its thread. Sounds of the same rate and channels that follow
// each other share one opening of the output, so a sequence queued right
// after another sounds straight on.
class ReproductorBloques {
 public:
  static constexpr int64_t kFramesBloque = 1024;  // about 21 ms at 48 kHz
  explicit ReproductorBloques(SalidaBloques& salida);
  ~ReproductorBloques();  // drops what is queued, stops the output and waits for the thread
  ReproductorBloques(const ReproductorBloques&) = delete;
  ReproductorBloques& operator=(const ReproductorBloques&) = delete;

  // Returns at once; `archivo` marks the sound that DetenerArchivo stops.
  void Encolar(std::unique_ptr<FuenteBloques> f, bool archivo);
  // The file sound, playing or queued, stops: at most the block being
  // written when this is called still reaches the output.
  void DetenerArchivo();
  // Nothing queued and nothing playing.
  bool Callado() const;
  // Called on the player's thread when the output fails while a file plays.
  std::function<void(const std::string& error)> al_fallar;

 private:
  struct Pieza {
    std::unique_ptr<FuenteBloques> fuente;
    bool archivo = false;
    uint64_t turno = 0;  // the stop generation the piece was queued in
  };
  void Hilo();

  SalidaBloques& salida_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<Pieza> cola_;
  bool ocupado_ = false;
  bool fin_ = false;
  std::atomic<uint64_t> paradas_{0};  // DetenerArchivo calls so far
  std::atomic<bool> cerrando_{false};  // the player is being destroyed
  std::thread hilo_;
};

// Where an alarm would sound now, as the sound server (or ALSA, without
// one) answers, and whether the modem's output reaches the same place.
struct DestinoAlarma {
  enum class Veredicto {
    Otra,         // another output than the modem's: the alarm sounds
    Modem,        // the modem's output: a tone would be transmitted
    Desconocida,  // where one of them goes cannot be told: nothing sounds
  };
  Veredicto veredicto = Veredicto::Otra;
  std::string salida;  // where the alarm would sound, as the server or ALSA names it
  std::string motivo;  // Desconocida: what could not be told
  // An output the modem's does not reach, where the test buttons may sound
  // while the alarms are muted ("" none): its name to play on, and as shown.
  std::string otra, otra_descripcion;
  bool Suena() const { return veredicto == Veredicto::Otra; }
};

// The player of the alarms as the alarm logic sees it.
class ReproductorAlarma {
 public:
  virtual ~ReproductorAlarma() = default;
  // Queues the speaker tones after whatever sounds or waits.
  virtual void Tonos(const std::vector<Tono>& tonos) = 0;
  // Starts the sound file (WAV or MP3), played once; "" when it plays, else
  // why it cannot (missing, unreadable, not sound).
  virtual std::string ReproducirArchivo(const std::string& ruta) = 0;
  virtual void DetenerArchivo() = 0;
  // The name of the output the alarms sound on, as the sound-card lists show it.
  virtual std::string NombreSalida() const = 0;
  // Queues the tones on the output of that name (DestinoAlarma::otra) instead.
  virtual void TonosEn(const std::string& salida, const std::vector<Tono>& tonos) = 0;
  // Asks where an alarm would sound now. Every sound is asked again when it
  // opens the output, and plays only where the answer is Otra.
  virtual DestinoAlarma Destino() { return {}; }
  // Set by the alarm logic, which the player tells on the UI thread: a
  // sound not played because of where it would have sounded (the answer
  // that kept it silent), and a file whose output failed or never opened.
  // The player asks for the modem's output device (as the sound-card lists
  // name it) before each sound.
  std::function<void(const DestinoAlarma&)> al_callar;
  std::function<void()> al_fallar_archivo;
  std::function<std::string()> dispositivo_modem;
};

// Sounds nothing: files "play" silently, on an output without a name.
class ReproductorMudo : public ReproductorAlarma {
 public:
  void Tonos(const std::vector<Tono>&) override {}
  std::string ReproducirArchivo(const std::string&) override { return {}; }
  void DetenerArchivo() override {}
  std::string NombreSalida() const override { return {}; }
  void TonosEn(const std::string&, const std::vector<Tono>&) override {}
};

// Opens a sound file for playing; null with the reason when it cannot.
using AbridorArchivo = std::function<std::unique_ptr<FuenteBloques>(const std::string& ruta, std::string& error)>;

// The alarm player over a block output: tones synthesized, files opened by
// `abrir` (libsndfile in the program).
class ReproductorSonidos : public ReproductorAlarma {
 public:
  ReproductorSonidos(SalidaBloques& salida, AbridorArchivo abrir) : salida_(salida), abrir_(std::move(abrir)), cola_(salida) {}
  void Tonos(const std::vector<Tono>& tonos) override;
  std::string ReproducirArchivo(const std::string& ruta) override;
  void DetenerArchivo() override { cola_.DetenerArchivo(); }
  std::string NombreSalida() const override { return salida_.Nombre(); }
  // Only its own output: other names sound nothing.
  void TonosEn(const std::string& salida, const std::vector<Tono>& tonos) override {
    if (salida == NombreSalida()) Tonos(tonos);
  }
  ReproductorBloques& cola() { return cola_; }

 private:
  SalidaBloques& salida_;
  AbridorArchivo abrir_;
  ReproductorBloques cola_;  // last: its thread ends before the rest goes
};

}  // namespace zirko
