#include "platform/qt/window_front.h"

#include <QApplication>
#include <QPoint>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace zirko {

namespace {

// Set on a window that stays on top only while one of the program's own
// stays on top, so that it is not taken for one of those.
constexpr const char* kSobreLasFijas = "zirkoSobreLasFijas";

bool Fija(const QWidget& w) { return (w.windowFlags() & Qt::WindowStaysOnTopHint) != 0; }
bool FijaPropia(const QWidget& w) { return Fija(w) && !w.property(kSobreLasFijas).toBool(); }

// The visible window of the program that stays on top, the active one first.
QWidget* VentanaFija(const QWidget& excepto) {
  QWidget* activa = QApplication::activeWindow();
  if (activa && activa != &excepto && activa->isVisible() && FijaPropia(*activa)) return activa;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &excepto && w->isWindow() && w->isVisible() && FijaPropia(*w) && w->windowType() != Qt::Popup &&
        w->windowType() != Qt::ToolTip)
      return w;
  return nullptr;
}

// Window managers read a window's transient parent and its layer when it is
// mapped: a shown window is shown again.
template <class F>
void Cambiar(QWidget& ventana, F cambio) {
  if (!ventana.isVisible()) {
    cambio();
    return;
  }
  const QPoint donde = ventana.pos();
  ventana.hide();
  cambio();
  ventana.move(donde);
  ventana.show();
}

}  // namespace

void PorEncimaDeLasFijas(QWidget& ventana) {
  if (!ventana.isWindow() || FijaPropia(ventana)) return;
  const QWidget* fija = VentanaFija(ventana);
  const Qt::WindowType tipo = ventana.windowType();
  if (tipo != Qt::Dialog && tipo != Qt::Sheet && tipo != Qt::Tool) {
    // A plain window has no transient parent for the window manager: it
    // stays on top itself while one of the program's does.
    const bool encima = fija != nullptr;
    if (Fija(ventana) == encima) return;
    Cambiar(ventana, [&] {
      ventana.setWindowFlag(Qt::WindowStaysOnTopHint, encima);
      ventana.setProperty(kSobreLasFijas, encima);
    });
    return;
  }
  // A box belongs to the window it speaks for: over a parent that is itself
  // above the windows that stay on top, the box is that window's, and the
  // window manager gives the parent back the focus when it closes. Over any
  // other parent it is the fixed window's, which would cover it.
  const QWidget* padre = ventana.parentWidget() ? ventana.parentWidget()->window() : nullptr;
  const bool padre_encima = padre && padre->isVisible() && Fija(*padre);
  const QWidget* encima = fija && !padre_encima ? fija : padre;
  QWindow* destino = encima ? encima->windowHandle() : nullptr;
  if (encima && !destino) return;  // a parent not shown yet: Qt sets it when it makes the window
  ventana.winId();  // the native window, whose transient parent is set
  QWindow* propia = ventana.windowHandle();
  if (!propia || propia->transientParent() == destino) return;
  Cambiar(ventana, [&] { propia->setTransientParent(destino); });
}

void AlFrente(QWidget& ventana) {
  PorEncimaDeLasFijas(ventana);
  ventana.show();
  ventana.raise();
  ventana.activateWindow();
}

}  // namespace zirko
