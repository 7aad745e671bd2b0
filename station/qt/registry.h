// The main window's widgets by control id, filled once as they are made: the
// layout pass and the window's own code reach them through it.
#pragma once

#include <QWidget>
#include <map>

#include "station/main_controls.h"

namespace zirko {

using Registro = std::map<IdControl, QWidget*>;

// The widget takes the control's object name ("imgFondo(8)").
template <typename W>
W* Registrar(Registro& r, IdControl id, W* w) {
  w->setObjectName(QString::fromStdString(NombreControl(id)));
  r[id] = w;
  return w;
}

}  // namespace zirko
