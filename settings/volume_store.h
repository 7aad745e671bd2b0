// The mixer's stored levels ("Volumen AF", "Volumen TX" and their SDR forms)
// served from the settings module.
#pragma once

#include <optional>

#include "modem/mixer.h"
#include "settings/configuration.h"

namespace zirko {

class AlmacenVolumenesAjustes : public AlmacenVolumenes {
 public:
  explicit AlmacenVolumenesAjustes(Configuracion& config) : config_(config) {}
  std::optional<uint32_t> LeerVolumenAF() override {
    int32_t v = 0;
    if (!config_.LeerVolumenAF(v)) return std::nullopt;
    return static_cast<uint32_t>(v);
  }
  std::optional<uint32_t> LeerVolumenTX() override {
    int32_t v = 0;
    if (!config_.LeerVolumenTX(v)) return std::nullopt;
    return static_cast<uint32_t>(v);
  }
  void GuardarVolumenAF(uint32_t valor) override { config_.GuardarVolumenAF(static_cast<int32_t>(valor)); }
  void GuardarVolumenTX(uint32_t valor) override { config_.GuardarVolumenTX(static_cast<int32_t>(valor)); }

 private:
  Configuracion& config_;
};

}  // namespace zirko
