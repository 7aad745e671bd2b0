// The program's other windows by id. Each is built, hidden, and owned by the
// subsystem whose window it is; the main window's menus show them from here.
// There is no stand-in: an id whose window was never given has none, and the
// start logs it.
#pragma once

#include <QWidget>
#include <map>
#include <vector>

#include "station/main_controls.h"

namespace zirko {

class VentanasSecundarias {
 public:
  // The window of that id; null when its owner takes it back.
  void Poner(VentanaPrograma v, QWidget* ventana);
  QWidget* operator[](VentanaPrograma v) const;
  // The ids (the main window's excepted) that have no window.
  std::vector<VentanaPrograma> Faltan() const;

 private:
  std::map<VentanaPrograma, QWidget*> ventanas_;
};

}  // namespace zirko
