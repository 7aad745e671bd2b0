// The sound-card choices of "Tarjeta Sonido" (attenuator, input and output
// device) and its level keys, which the mixer reads and writes itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "settings/profile_section.h"
#include "settings/setting_targets.h"

namespace zirko {

class SoundCardSettings : public WindowSection<SoundCardWindow> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  bool att_ = false;
  std::optional<std::string> entrada_, salida_;
  std::optional<std::string> nombre_entrada_, nombre_salida_;
};

// Keys that remember the chosen devices by name beside their index.
inline constexpr const char* kClaveNombreEntrada = "Nombre Entrada";
inline constexpr const char* kClaveNombreSalida = "Nombre Salida";

// The item a stored device selects: the stored index (by IndiceDispositivo),
// unless a stored name is not that item's text and another item carries it,
// so that a device keeps its choice when the list order changes.
int IndiceDispositivoConNombre(const std::optional<std::string>& indice, const std::optional<std::string>& nombre,
                               int items, const std::function<std::string(int)>& texto);

// The item a stored device index selects in a list of `items`: the index
// when it is one of the list's, else item 0.
int IndiceDispositivo(const std::optional<std::string>& texto, int items);

// The level keys. The " SDR" keys serve a USB SDR that transmits and
// receives (PTT by SDR, type code 2); every other case uses the plain keys,
// for reading and for writing alike.
const char* ClaveVolumenAF(const RigSettingsLink& rig);
const char* ClaveVolumenTX(const RigSettingsLink& rig);

// A stored level 0..65535, or nullopt (absent, not a number, out of range).
std::optional<int32_t> NivelGuardado(const Instantanea& archivo, const std::string& seccion, const char* clave);

}  // namespace zirko
