// The main window's controls by name, for the layout pass and for tests.
#pragma once

#include <QWidget>
#include <map>
#include <string>

namespace zirko {

using Registro = std::map<std::string, QWidget*>;

template <typename W>
W* Registrar(Registro& r, const std::string& nombre, W* w) {
  w->setObjectName(QString::fromStdString(nombre));
  r[nombre] = w;
  return w;
}

}  // namespace zirko
