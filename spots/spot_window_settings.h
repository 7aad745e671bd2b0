// The position both spot windows share, section "Cluster" of each profile.
#pragma once

#include "settings/profile_section.h"

namespace zirko {

// A window placed from the settings: its client area's top-left corner
// moved to (x, y) in screen pixels, kept on a screen and above other
// windows. PosicionX and PosicionY give back that same corner, so that a
// window closed and opened again opens where it was.
class VentanaColocable {
 public:
  virtual ~VentanaColocable() = default;
  virtual void Colocar(int x, int y) = 0;
  virtual double PosicionX() const = 0;
  virtual double PosicionY() const = 0;
};

// "Cluster": the position both spot windows share (298, 51 by default).
class SpotWindowPositionSettings : public WindowSection<VentanaColocable> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  int x_ = 0, y_ = 0;
};

}  // namespace zirko
