// The main window's own events that reach rig control and the logbook: the
// CAT box opens the rig window, and the Logger32 link's retry clock. The CAT
// port and the spot networks' sockets are rig control's and the spot
// networks' own, with their events.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/timer.h"
#include "rig/rig.h"

namespace zirko {

class EventosPrincipal {
 public:
  struct Vecinos {
    Rig* rig = nullptr;
    std::function<void()> ReintentarLogger32;
    std::function<bool()> RemotoCliente;  // bRemotoCliente = 1
  };
  EventosPrincipal(TimerDriver& driver, Vecinos v);

  void SetRig(Rig* r) { v_.rig = r ? r : &rig_nulo_; }

  void txtCAT_Click();

  static constexpr std::array<FilaTimer, 1> kTimers = {{{"tmrLogger32", 0, false}}};

 private:
  void Tick();
  Vecinos v_;
  TablaTimers timers_;

 public:
  // The retry clock of the Logger32 link (disabled, interval 0 at start);
  // the logbook arms and stops it.
  Timer& tmrLogger32;

 private:
  NullRig rig_nulo_;
};

}  // namespace zirko
