// The SDR corrections of a profile: for each band record 1 to 19 "Fase TX",
// "Fase RX", "Ganancia TX", "Ganancia RX" and "Modificado" followed by the
// record's number, in the section "RIG"; the channel order "LRInput" and
// "LROutput" in "Tarjeta Sonido" (1 or missing: as wired, any other value:
// exchanged). Values out of their slider's range are held to it.
#pragma once

#include <functional>
#include <optional>

#include "rig/sdr/iq_corrections.h"
#include "settings/profile_section.h"

namespace zirko {

class SDRSettings : public ProfileSection {
 public:
  // `aplicado` runs once the read values are in place (the sliders and the
  // swap captions show them).
  SDRSettings(CorreccionesIQ& iq, std::function<void()> aplicado = {})
      : iq_(iq), aplicado_(std::move(aplicado)) {}
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  CorreccionesIQ& iq_;
  std::function<void()> aplicado_;
  struct Leido {
    std::array<TipoCorreccionSDR, 20> registros{};
    uint8_t lr_entrada = 1, lr_salida = 1;
  };
  std::optional<Leido> leido_;
};

}  // namespace zirko
