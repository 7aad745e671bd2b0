// Message boxes of the running program: a Qt dialog, or with --no-gui-errors a
// line on stderr (tests and scripts never wait on a dialog).
#pragma once

#include "platform/message_box.h"

class QWidget;

namespace zirko {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(bool sin_ventanas = false) : sin_ventanas_(sin_ventanas) {}
  Respuesta Mostrar(const std::string& texto, const std::string& titulo, Botones botones,
                    Icono icono) override;
  // The window a box opens over: the active one, else the visible main window.
  static QWidget* Duenno();

 private:
  bool sin_ventanas_;
};

}  // namespace zirko
