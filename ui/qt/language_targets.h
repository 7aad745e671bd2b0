// The language texts' targets in the Qt windows: a window found by its name,
// a control by its object name inside it (a QAction for menu items). Labels,
// buttons, check and option boxes take their text, frames their title, a
// window its title.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/language.h"

namespace zirko {

class DestinosQt : public DestinosIdioma {
 public:
  // The window of that name, or null when it does not exist.
  using BuscarVentana = std::function<QWidget*(const std::string& nombre)>;
  explicit DestinosQt(BuscarVentana buscar) : buscar_(std::move(buscar)) {}

  void PonerCaption(const DestinoIdioma& destino, const std::string& texto) override;
  std::optional<std::string> Caption(const DestinoIdioma& destino) const override;

  // What a target names: the window, the control or the menu item; null when
  // the window does not exist or lacks that control.
  QObject* Objeto(const DestinoIdioma& destino) const;

 private:
  BuscarVentana buscar_;
};

}  // namespace zirko
