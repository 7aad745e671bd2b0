// Windows as wide as their titles: the window manager writes a window's
// title in its title bar beside the icon and the buttons, and cuts a title
// that does not fit ("SoundCard…figuration", "Clu…rror").
#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace zirko {

// The width a window needs for its title bar to show `titulo` whole: the
// title in the bold face of title bars, and room for the icon and three
// buttons.
int AnchoParaTitulo(const QString& titulo);

// Widens a top-level window narrower than its title needs.
void AnchoDelTitulo(QWidget& ventana);

// The same for a message box about to show, which sizes itself to its text
// and buttons when it shows: its layout is given the room.
void AnchoDelTitulo(QMessageBox& caja);

}  // namespace zirko
