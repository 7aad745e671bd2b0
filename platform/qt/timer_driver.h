// Runs the station's timers on Qt's event loop: one QTimer per Timer, 1 ms
// timers precise.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/timer.h"

namespace zirko {

class QtTimerDriver : public TimerDriver {
 public:
  void Armar(Timer& t, int interval_ms) override;
  void Desarmar(Timer& t) override;
  void Olvidar(Timer& t) override;

 private:
  std::map<Timer*, std::unique_ptr<QTimer>> timers_;
};

}  // namespace zirko
