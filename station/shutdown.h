// The main window's unload (Form_Unload): rig to receive and its exit
// command, the settings saved (gathered into one write of the settings
// file), the sound devices and sockets closed, and a
// last wait of at most 1.5 s, in which events still run, while the rig
// still keys or has commands to send. The waits are continuations on the
// station's timers, never nested event loops, and each is bounded.
#pragma once

#include <functional>

#include "platform/timer.h"

namespace zirko {

class Modem;
class Rig;
class Ajustes;
class ServiciosModem;
class Spots;
class Remoto;
class Temporizadores;

class Cierre {
 public:
  struct Partes {
    Temporizadores* timers = nullptr;
    Rig* rig = nullptr;
    Ajustes* ajustes = nullptr;
    ServiciosModem* audio = nullptr;
    Spots* spots = nullptr;
    Remoto* remoto = nullptr;
  };
  static constexpr int kEsperaMaximaRigMs = 3000;  // a rig that never answers
  static constexpr int kPasoEsperaMs = 50;

  Cierre(TimerDriver& driver, Partes p, std::function<void(int)> terminar);

  // Runs once; later calls do nothing.
  void Form_Unload();
  bool EnCurso() const { return en_curso_; }

 private:
  void EsperarSondeos();
  void Continuar();
  void EsperarFinal();
  bool Pendiente();  // the rig still keys or has commands to send
  void LiberarPTT();

  Partes p_;
  std::function<void(int)> terminar_;
  Timer espera_;
  int esperado_ms_ = 0;
  bool en_curso_ = false;
};

}  // namespace zirko
