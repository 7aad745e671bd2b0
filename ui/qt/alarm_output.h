// Where the alarms sound in the program: the default sound output through
// PortAudio, fed by the player's own thread with blocking writes, and the
// alarm sound files decoded by libsndfile (WAV, and MP3 through its mpg123
// support).
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "ui/alarm_player.h"

namespace zirko {

// The default output device of the sound-card lists (ALSA's "default"), or
// the one of the name given to Dirigir. Nombre() runs on the UI thread and
// finds the device; the player's thread opens what it found last.
class SalidaPorDefecto : public SalidaBloques {
 public:
  ~SalidaPorDefecto() override { Cerrar(false); }
  // The output device of that name from now on (found by the next Nombre()).
  void Dirigir(const std::string& nombre);
  std::string Nombre() const override;
  bool Abrir(int frecuencia, int canales, std::string& error) override;
  bool Escribir(const float* muestras, int64_t frames) override;
  void Cerrar(bool drenar) override;

 private:
  void* stream_ = nullptr;
  mutable std::string nombre_;
  std::string elegido_;  // "" the default output
  mutable std::atomic<int> numero_{-1};  // PortAudio's number of the device
};

// A sound file for the player; null with libsndfile's reason when it is not
// a sound file libsndfile can read.
std::unique_ptr<FuenteBloques> AbrirArchivoSonido(const std::string& ruta, std::string& error);

// The program's alarm player.
class ReproductorDelPrograma : public ReproductorAlarma {
 public:
  ReproductorDelPrograma();
  void Tonos(const std::vector<Tono>& tonos) override {
    salida_.Nombre();
    sonidos_.Tonos(tonos);
  }
  std::string ReproducirArchivo(const std::string& ruta) override {
    salida_.Nombre();
    return sonidos_.ReproducirArchivo(ruta);
  }
  void DetenerArchivo() override { sonidos_.DetenerArchivo(); }
  std::string NombreSalida() const override { return sonidos_.NombreSalida(); }
  // Another device: the tones go through a player of their own on it.
  void TonosEn(const std::string& salida, const std::vector<Tono>& tonos) override {
    if (salida == NombreSalida()) {
      Tonos(tonos);
      return;
    }
    otra_.Dirigir(salida);
    if (otra_.Nombre() == salida) otros_.Tonos(tonos);
  }
  // On the UI thread, when the output failed while a file played.
  std::function<void()> AlFallarArchivo;

 private:
  QObject contexto_;
  SalidaPorDefecto salida_;
  ReproductorSonidos sonidos_{salida_, AbrirArchivoSonido};
  SalidaPorDefecto otra_;
  ReproductorSonidos otros_{otra_, AbrirArchivoSonido};
};

}  // namespace zirko
