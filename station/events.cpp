#include "station/events.h"

#include "rig/rig.h"

namespace zirko {

EventosPrincipal::EventosPrincipal(TimerDriver& driver, Vecinos v)
    : v_(std::move(v)), timers_(driver, kTimers, [this](size_t) { Tick(); }), tmrLogger32(timers_[0]) {
  if (!v_.rig) v_.rig = &rig_nulo_;
}

void EventosPrincipal::Tick() {
  if (v_.ReintentarLogger32) v_.ReintentarLogger32();
}

void EventosPrincipal::txtCAT_Click() {
  if (v_.RemotoCliente && v_.RemotoCliente()) return;
  v_.rig->MostrarVentana();
}

}  // namespace zirko
