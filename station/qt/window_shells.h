// The program's other windows, created once and hidden when the main window
// loads; each is filled by the subsystem that owns it.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "station/main_controls.h"

namespace zirko {

class VentanasSecundarias {
 public:
  void Crear(QWidget* principal);  // once; later calls do nothing
  // A window built by its own subsystem (and owned there) in the place of the
  // shell with that id, before or after Crear.
  void Poner(VentanaPrograma v, QWidget* ventana);
  QWidget* operator[](VentanaPrograma v) const;
  bool Creadas() const { return creadas_; }

 private:
  std::map<VentanaPrograma, std::unique_ptr<QWidget>> cascarones_;
  std::map<VentanaPrograma, QWidget*> ventanas_;
  bool creadas_ = false;
};

}  // namespace zirko
