// The transverter settings: per band a switch and the oscillator in MHz as
// typed, the section "TV" of the profile, and AplicarTransverter, which turns
// them into the six oscillators in Hz (0 for a band switched off).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rig/transverter.h"
#include "settings/profile_section.h"

namespace zirko {

struct AjustesTransverter {
  std::array<bool, kBandasTransverter> activo{};
  std::array<std::string, kBandasTransverter> oscilador = {"5.000", "5.000", "22.000", "42.000", "116.000", "287.000"};
  bool operator==(const AjustesTransverter&) const = default;
};

// The band names of the keys ("ON 2M", "Oscilador 2M") and of the window.
const char* ClaveBandaTransverter(int banda);     // "LF", "MF", "6M", "4M", "2M", "70cm"
const char* EtiquetaBandaTransverter(int banda);  // "LF", "MF", "6m", "4m", "2m", "70cm"

// A box's text as it is kept: every "," becomes ".".
std::string NormalizarOscilador(std::string_view texto);

// The oscillator of a box in Hz: the text's number x 1,000,000, halves to
// even. A value that does not fit in 32 bits is refused (none).
std::optional<int32_t> OsciladorHz(std::string_view texto_mhz);

struct ResultadoTransverter {
  Osciladores osciladores{};
  std::array<bool, kBandasTransverter> rechazado{};  // the box holds a value out of range
};

// AplicarTransverter: the six oscillators; a refused box keeps its band's
// previous oscillator.
ResultadoTransverter AplicarTransverter(const AjustesTransverter& a, const Osciladores& anteriores);

// The window that holds the values while the program runs.
class VentanaTransverter {
 public:
  virtual ~VentanaTransverter() = default;
  virtual AjustesTransverter Valores() const = 0;
  virtual void PonerValores(const AjustesTransverter& a) = 0;  // runs AplicarTransverter once
};

// LeerTransverter / GuardarTransverter over the window.
class TransverterSettings : public ProfileSection {
 public:
  explicit TransverterSettings(VentanaTransverter& ventana) : ventana_(ventana) {}
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  VentanaTransverter& ventana_;
  std::array<bool, kBandasTransverter> activo_{};
  std::array<std::optional<std::string>, kBandasTransverter> oscilador_;
};

}  // namespace zirko
