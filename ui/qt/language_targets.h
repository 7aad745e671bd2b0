// The language texts' targets in the Qt windows: a window found by its id, a
// control by its id from the window (ControlesDeVentana; most answer from
// the map they filled when they were built; a QAction for menu items).
// Labels, buttons, check and option boxes take their text, frames their
// title, a window its title.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/language.h"
#include "ui/qt/window_controls.h"

namespace zirko {

class DestinosQt : public DestinosIdioma {
 public:
  // The window of that id, or null when it does not exist.
  using BuscarVentana = std::function<QWidget*(VentanaPrograma)>;
  explicit DestinosQt(BuscarVentana buscar) : buscar_(std::move(buscar)) {}

  void PonerCaption(const DestinoIdioma& destino, const std::string& texto) override;
  std::optional<std::string> Caption(const DestinoIdioma& destino) const override;

  // What a target names: the window, the control or the menu item; null when
  // the window does not exist or does not map that control.
  QObject* Objeto(const DestinoIdioma& destino) const;

 private:
  BuscarVentana buscar_;
};

}  // namespace zirko
