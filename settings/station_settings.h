// The operator's station data, section "Operador", into frmDatosEstacion.
#pragma once

#include <array>
#include <string>

#include "settings/profile_section.h"
#include "settings/setting_targets.h"

namespace zirko {

class StationSettings : public WindowSection<StationDataWindow> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  std::array<bool, 4> casillas_{};
  std::array<std::string, 10> textos_{};
};

}  // namespace zirko
