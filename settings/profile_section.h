// One reader/writer pair of the settings file, split so that a profile
// switch can read every section of the new profile before any of them is
// applied: Preparar takes the values out of the file without touching a
// window, Aplicar puts them into the windows (running their handlers),
// Guardar takes them back from the windows into a write batch.
#pragma once

#include "settings/settings_store.h"

namespace zirko {

class ProfileSection {
 public:
  virtual ~ProfileSection() = default;
  virtual void Preparar(const SettingsStore& store, const Instantanea& archivo) = 0;
  virtual void Aplicar() = 0;
  virtual void Guardar(const SettingsStore& store, Lote& lote) = 0;
};

// A pair whose values live in the controls of one window.
template <class Ventana>
class WindowSection : public ProfileSection {
 public:
  explicit WindowSection(Ventana* ventana) : ventana_(ventana) {}
  void PonerVentana(Ventana* ventana) { ventana_ = ventana; }

 protected:
  Ventana* ventana_;
};

// A reader procedure: one snapshot of the file, then the values applied.
inline void LeerSeccion(const SettingsStore& store, ProfileSection& s) {
  s.Preparar(store, store.Abrir());
  s.Aplicar();
}

// A writer procedure: one atomic write of the section's keys.
inline bool GuardarSeccion(SettingsStore& store, ProfileSection& s) {
  return store.Escribir([&](Lote& l) { s.Guardar(store, l); });
}

}  // namespace zirko
