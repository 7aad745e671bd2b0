// The alarm section "Alarma" of a profile: the three event boxes, the path
// of the alarm sound file and the alarm's output, read into the alarm
// window's controls and written back from them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings/profile_section.h"
#include "ui/alarm.h"

namespace zirko {

class AlarmSettings : public WindowSection<VistaAlarma> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  // Choosing an option that was not chosen runs its Click handler through
  // AlElegirOpcion (true: the speaker).
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

  std::function<void(bool speaker)> AlElegirOpcion;

 private:
  bool cluster_ = true, callsign_ = false, dxcc_ = false;
  std::optional<std::string> archivo_;  // nullopt: the box keeps its text
  bool speaker_ = true;
};

}  // namespace zirko
