#include "platform/timer.h"

#include <chrono>
#include <limits>

namespace zirko {

int64_t TimerDriver::Ahora() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Timer::Timer(TimerDriver& driver, std::string name, std::function<void()> on_tick)
    : driver_(driver), name_(std::move(name)), on_tick_(std::move(on_tick)) {}

Timer::~Timer() { driver_.Olvidar(*this); }

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;  // enabling a running timer keeps its remaining time
  enabled_ = on;
  Aplicar();
}

void Timer::SetInterval(int ms) {
  if (ms < 0) ms = 0;
  interval_ = ms;
  Aplicar();
}

void Timer::Aplicar() {
  if (enabled_ && interval_ > 0)
    driver_.Armar(*this, interval_);
  else
    driver_.Desarmar(*this);
}

void Timer::Disparar() {
  if (!Corriendo()) return;
  if (on_tick_) on_tick_();
}

void RelojFalso::Armar(Timer& t, int interval_ms) {
  armed_[&t] = Armado{now_ + interval_ms, interval_ms, seq_++};
}

void RelojFalso::Desarmar(Timer& t) { armed_.erase(&t); }

void RelojFalso::Avanzar(int64_t ms) {
  const int64_t end = now_ + ms;
  for (;;) {
    Timer* next = nullptr;
    Armado best{std::numeric_limits<int64_t>::max(), 0, 0};
    for (auto& [t, a] : armed_) {
      if (a.due < best.due || (a.due == best.due && a.seq < best.seq)) {
        best = a;
        next = t;
      }
    }
    if (next == nullptr || best.due > end) break;
    now_ = best.due;
    // Periodic: the next tick is one interval after this one, unless the
    // handler re-arms or stops the timer.
    auto& a = armed_[next];
    a.due = now_ + a.interval;
    a.seq = seq_++;
    next->Disparar();
  }
  now_ = end;
}

TablaTimers::TablaTimers(TimerDriver& driver, std::span<const FilaTimer> filas, std::function<void(size_t)> tick) {
  t_.reserve(filas.size());
  for (size_t i = 0; i < filas.size(); ++i)
    t_.push_back(std::make_unique<Timer>(driver, filas[i].nombre, [tick, i] {
      if (tick) tick(i);
    }));
  for (size_t i = 0; i < filas.size(); ++i) {
    t_[i]->SetInterval(filas[i].intervalo);
    t_[i]->SetEnabled(filas[i].activo);
  }
}

}  // namespace zirko
