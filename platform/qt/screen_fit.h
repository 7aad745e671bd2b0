// Windows that open whole on their screen. A top-level window being shown is
// moved so that its frame lies inside the available area of the screen it
// appears on, again during the next moments while the window manager puts its
// frame around it (the frame is known only then), and whenever it grows while
// shown. A window the user moves later stays where he puts it.
#pragma once

#include <QObject>
#include <QWidget>

namespace zirko {

// The frame's rectangle moved inside `area`; at its top left when it is
// larger than the area.
QRect DentroDe(const QRect& marco, const QRect& area);

// Moves a shown top-level window so that its frame lies inside its screen.
void EncajarEnPantalla(QWidget& ventana);

// Escape closes a tool window that is not a dialog, as it closes a dialog
// (through close(), so the window's own close handling runs).
void CloseOnEscape(QWidget& window);

// The window keeps the size its layout asks for what it shows, growing and
// shrinking with it, and the user does not resize it: a window manager
// draws no resize handle (an empty strip under the window) and no maximise
// button on a window of fixed content. Once its layout is set.
void TamanoDeSuContenido(QWidget& ventana);

// Places a top-level window about to show as Qt places a dialog: its frame
// centred on its parent's window and inside that window's screen (before
// the window manager has framed it, its frame is taken as thick as the
// parent's). For the tool windows that are not dialogs.
void CentreOnParent(QWidget& window);

// Does it for every window of the application while it lives, each one
// widened first to its title when narrower (title_width.h).
class EncajeEnPantalla : public QObject {
 public:
  EncajeEnPantalla();
  ~EncajeEnPantalla() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace zirko
