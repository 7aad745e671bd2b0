// The station's timers: a small wrapper with the semantics its handlers rely on.
//  - interval 0 never ticks, even when enabled;
//  - enabling a timer that already runs keeps its remaining time;
//  - setting the interval of a running timer starts the count again;
//  - Reiniciar(ms) = disable, set the interval, enable: the full interval
//    counts from that moment.
// A Timer is driven by a TimerDriver: QtTimerDriver in the program, RelojFalso
// in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zirko {

class Timer;

class TimerDriver {
 public:
  virtual ~TimerDriver() = default;
  // Arm the timer to tick every `interval_ms` from now (replacing any arming).
  virtual void Armar(Timer& t, int interval_ms) = 0;
  virtual void Desarmar(Timer& t) = 0;
  virtual void Olvidar(Timer& t) = 0;  // the timer is being destroyed
  // Milliseconds on a clock that only moves forward (the timers' own time).
  virtual int64_t Ahora() const;
};

class Timer {
 public:
  Timer(TimerDriver& driver, std::string name, std::function<void()> on_tick = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetOnTick(std::function<void()> f) { on_tick_ = std::move(f); }

  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  void Reiniciar(int ms) { SetEnabled(false); SetInterval(ms); SetEnabled(true); }

  // True while the timer is enabled with a non-zero interval: the
  // "is the delay still running" question of one-shot delay flags.
  bool Corriendo() const { return enabled_ && interval_ > 0; }

  const std::string& Name() const { return name_; }

  // Called by the driver when the interval has elapsed.
  void Disparar();

 private:
  void Aplicar();

  TimerDriver& driver_;
  std::string name_;
  std::function<void()> on_tick_;
  bool enabled_ = false;
  int interval_ = 0;
};

// One timer of an owner's table: its name, interval in ms and whether it runs
// from the start.
struct FilaTimer {
  const char* nombre;
  int intervalo;
  bool activo;
};

// The timers an object owns, declared as a table: they are made in the
// table's order, each tick calls `tick(index of its row)`, and every timer
// takes its row's interval and enabled state once all of them exist.
class TablaTimers {
 public:
  TablaTimers(TimerDriver& driver, std::span<const FilaTimer> filas, std::function<void(size_t)> tick);
  Timer& operator[](size_t i) { return *t_[i]; }
  const Timer& operator[](size_t i) const { return *t_[i]; }
  size_t size() const { return t_.size(); }

 private:
  std::vector<std::unique_ptr<Timer>> t_;
};

// Test clock: time stands still until Avanzar() moves it; due timers tick in
// time order (equal times in arming order), each at most as often as its
// interval allows.
class RelojFalso : public TimerDriver {
 public:
  void Armar(Timer& t, int interval_ms) override;
  void Desarmar(Timer& t) override;
  void Olvidar(Timer& t) override { Desarmar(t); }

  void Avanzar(int64_t ms);
  int64_t Ahora() const override { return now_; }

 private:
  struct Armado {
    int64_t due;
    int interval;
    uint64_t seq;
  };
  std::map<Timer*, Armado> armed_;
  int64_t now_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace zirko
