// A start that cannot go on says why on the terminal and in the program's
// log, and the program ends with kEstadoArranqueFallido. Qt's own fatal
// message while the application is made (no display to open a window on, a
// window-system plugin that does not load) ends the start that way too, in
// place of the abort that would end it with nothing said.
#pragma once

#include <string>

namespace zirko {

inline constexpr int kEstadoArranqueFallido = 1;

// "zirko: " + motivo on standard error; motivo and detalle (what a library
// said, one line each) in the log, origin "start".
void AvisarArranqueFallido(const std::string& motivo, const std::string& detalle = {});

// Why no window could open, told from the display variables (null when
// unset): none set, the X display named, or the Wayland one.
std::string MotivoSinPantalla(const char* display, const char* wayland);

// Watches Qt's messages while the QApplication is made: the warnings are
// kept for the log, and a fatal one ends the start as above. Made before
// the application, dropped once it exists.
class VigiliaArranqueQt {
 public:
  VigiliaArranqueQt();
  ~VigiliaArranqueQt();
  VigiliaArranqueQt(const VigiliaArranqueQt&) = delete;
  VigiliaArranqueQt& operator=(const VigiliaArranqueQt&) = delete;
};

}  // namespace zirko
