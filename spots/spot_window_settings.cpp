/*
 * Restores and saves the position of the spot window: Preparar reads the stored pixels into x_ and
 * y_, and Aplicar then moves the window there.
 */
#include "spots/spot_window_settings.h"

#include "settings/setting_values.h"

namespace zirko {

namespace {
constexpr int kSpotX = 298, kSpotY = 51;
}  // namespace

void SpotWindowPositionSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  const std::string s = store.Seccion("Cluster");
  x_ = PixelGuardado(a.Leer(s, "PosicionVentanaX", 50), kSpotX);
  y_ = PixelGuardado(a.Leer(s, "PosicionVentanaY", 50), kSpotY);
}

void SpotWindowPositionSettings::Aplicar() { ventana_->Colocar(x_, y_); }

void SpotWindowPositionSettings::Guardar(const SettingsStore& store, Lote& l) {
  const std::string s = store.Seccion("Cluster");
  // Taken from the window itself, not from x_ and y_, so a later move is saved.
  l.Poner(s, "PosicionVentanaX", TextoPixel(ventana_->PosicionX()));
  l.Poner(s, "PosicionVentanaY", TextoPixel(ventana_->PosicionY()));
}

}  // namespace zirko
