#include "platform/qt/timer_driver.h"

namespace zirko {

void QtTimerDriver::Armar(Timer& t, int interval_ms) {
  auto& q = timers_[&t];
  if (!q) {
    q = std::make_unique<QTimer>();
    Timer* target = &t;
    QObject::connect(q.get(), &QTimer::timeout, [target] { target->Disparar(); });
  }
  q->setTimerType(interval_ms <= 1 ? Qt::PreciseTimer : Qt::CoarseTimer);
  q->start(interval_ms);  // start() on a running QTimer restarts the count
}

void QtTimerDriver::Desarmar(Timer& t) {
  auto it = timers_.find(&t);
  if (it != timers_.end()) it->second->stop();
}

void QtTimerDriver::Olvidar(Timer& t) { timers_.erase(&t); }

}  // namespace zirko
