// Where the alarms sound in the program: a stream of their own on the sound
// server (PulseAudio, or PipeWire's PulseAudio server), else ALSA's default
// output through PortAudio; each opening first asks where the sound would
// go (alarm_destination.h) and opens nothing where the modem's output
// reaches or where that cannot be told. Fed by the player's own thread
// with blocking writes; the alarm sound files are decoded by libsndfile
// (WAV, and MP3 through its mpg123 support).
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ui/alarm_player.h"

namespace zirko {

class ClientePulse;

// The default output (the server's choice for the alarm's stream, or ALSA's
// "default"), or the sink of the name given to Dirigir. Nombre() runs on the
// UI thread and finds the PortAudio device; the player's thread opens.
class SalidaAlarma : public SalidaBloques {
 public:
  SalidaAlarma();
  ~SalidaAlarma() override;
  // The sound server's sink of that name from now on ("" the default output).
  void Dirigir(const std::string& nombre);
  // The modem's output device, as the sound-card lists name it.
  void PonerModem(const std::string& nombre);
  std::string Nombre() const override;
  bool Abrir(int frecuencia, int canales, std::string& error) override;
  bool Escribir(const float* muestras, int64_t frames) override;
  void Cerrar(bool drenar) override;
  // Where a sound would go now (on the calling thread).
  DestinoAlarma Destino() const;
  // A sound was not played, or was cut, because of where it would sound:
  // called on the player's thread.
  std::function<void(const DestinoAlarma&)> al_callar;

 private:
  // The check on an open connection with a corked stream; true when the
  // stream may sound.
  bool Permitida(ClientePulse& c, DestinoAlarma& d) const;
  // The names both threads read, taken together under the lock.
  struct Nombres {
    std::string salida, elegido, modem;
  };
  Nombres Leer() const;
  std::string Modem() const;

  void* stream_ = nullptr;
  std::unique_ptr<ClientePulse> pulse_;  // the server's stream while open
  int bloques_ = 0;                      // written since the last check
  mutable std::atomic<int> numero_{-1};  // PortAudio's number of the device
  mutable std::mutex m_;
  mutable std::string nombre_;  // the default output's name, found last
  std::string elegido_;         // "" the default output
  std::string modem_;
};

// A sound file for the player; null with libsndfile's reason when it is not
// a sound file libsndfile can read.
std::unique_ptr<FuenteBloques> AbrirArchivoSonido(const std::string& ruta, std::string& error);

// The program's alarm player.
class ReproductorDelPrograma : public ReproductorAlarma {
 public:
  ReproductorDelPrograma();
  void Tonos(const std::vector<Tono>& tonos) override {
    Preparar(salida_);
    sonidos_.Tonos(tonos);
  }
  std::string ReproducirArchivo(const std::string& ruta) override {
    Preparar(salida_);
    return sonidos_.ReproducirArchivo(ruta);
  }
  void DetenerArchivo() override { sonidos_.DetenerArchivo(); }
  std::string NombreSalida() const override { return sonidos_.NombreSalida(); }
  // Another sink of the sound server: the tones go through a player of
  // their own on it, checked as every alarm is.
  void TonosEn(const std::string& salida, const std::vector<Tono>& tonos) override {
    otra_.Dirigir(salida);
    Preparar(otra_);
    otros_.Tonos(tonos);
  }
  DestinoAlarma Destino() override {
    Preparar(salida_);
    return salida_.Destino();
  }
 private:
  void Preparar(SalidaAlarma& s) {
    s.Nombre();
    s.PonerModem(dispositivo_modem ? dispositivo_modem() : std::string());
  }
  QObject contexto_;
  SalidaAlarma salida_;
  ReproductorSonidos sonidos_{salida_, AbrirArchivoSonido};
  SalidaAlarma otra_;
  ReproductorSonidos otros_{otra_, AbrirArchivoSonido};
};

}  // namespace zirko
