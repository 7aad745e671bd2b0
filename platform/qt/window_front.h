// Windows the program opens for the user come in front of every window of
// the program. A window of the program that stays on top (the QSO window,
// the spot windows) would cover one opened later: over it a dialog is made
// its transient, which window managers keep above it, and a plain window
// stays on top itself for as long as one of the program's does. A dialog
// whose parent is itself above those windows stays its parent's.
#pragma once

class QWidget;

namespace zirko {

// The window shown, raised and made the active one, above a window of the
// program that stays on top.
void AlFrente(QWidget& ventana);

// Only the placement above such a window, for a window about to be shown by
// its own means (a message box's exec).
void PorEncimaDeLasFijas(QWidget& ventana);

}  // namespace zirko
