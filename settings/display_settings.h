// The beacon multiplier ("BEACON"), the waterfall palette ("Fuente") and the
// display group read and written together: the last dial frequency
// ("Frecuencia"), colour and window size ("Pantalla"), language ("Idioma")
// and the main-window switches ("Conmutadores", whose "Mode" key is shared
// by every profile in the bare section).
#pragma once

#include <string>

#include "settings/profile_section.h"
#include "settings/setting_targets.h"

namespace zirko {

inline constexpr const char* kFrecuenciaInicial = "136.0";

// The "X" key's slider position: below 1 gives 1, above 12 gives 12, absent 4.
int PosicionBeacon(const std::optional<std::string>& texto);

class BeaconSettings : public WindowSection<BeaconWindow> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  int x_ = 4;
};

class WaterfallPaletteSettings : public WindowSection<MainWindowSettings> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  int tipo_ = 2;
};

// The dial's "Ultima Frecuencia": the stored text when its number is a
// frequency above 0 that fits the dial (at most 2147483.647 kHz), else "136.0".
std::string UltimaFrecuencia(const std::optional<std::string>& texto);

class DisplaySettings : public WindowSection<MainWindowSettings> {
 public:
  // sUltimaFrecuencia: the variable that receives the profile's last frequency.
  DisplaySettings(MainWindowSettings* ventana, std::string* sUltimaFrecuencia)
      : WindowSection(ventana), ultima_(sUltimaFrecuencia) {}
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  std::string* ultima_;
  std::string frecuencia_ = kFrecuenciaInicial;
  int color_ = 3, resolucion_ = 1, idioma_ = 1;
  bool alarma_ = true, waterfall_ = false, spots_ = true, auto_qso_ = false, modo_ = true;
};

}  // namespace zirko
