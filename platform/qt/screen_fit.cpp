#include "platform/qt/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "platform/qt/title_width.h"

namespace zirko {

QRect DentroDe(const QRect& marco, const QRect& area) {
  QRect r = marco;
  r.moveLeft(std::max(area.left(), std::min(marco.left(), area.right() + 1 - marco.width())));
  r.moveTop(std::max(area.top(), std::min(marco.top(), area.bottom() + 1 - marco.height())));
  return r;
}

void EncajarEnPantalla(QWidget& ventana) {
  const QScreen* pantalla = ventana.screen();
  if (!pantalla || !ventana.isWindow()) return;
  const QRect marco = ventana.frameGeometry();
  const QRect dentro = DentroDe(marco, pantalla->availableGeometry());
  // move() places a window's frame.
  if (dentro.topLeft() != marco.topLeft()) ventana.move(dentro.topLeft());
}

void TamanoDeSuContenido(QWidget& ventana) {
  if (QLayout* l = ventana.layout()) l->setSizeConstraint(QLayout::SetFixedSize);
}

void CentreOnParent(QWidget& window) {
  const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  const QScreen* screen = parent ? parent->screen() : nullptr;
  if (!screen || !window.isWindow()) return;
  QRect frame = window.frameGeometry();
  if (frame == window.geometry()) {
    const QRect outer = parent->frameGeometry(), inner = parent->geometry();
    frame = frame.marginsAdded(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                        outer.right() - inner.right(), outer.bottom() - inner.bottom()));
  }
  frame.moveCenter(parent->frameGeometry().center());
  window.move(DentroDe(frame, screen->availableGeometry()).topLeft());
}

void CloseOnEscape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

EncajeEnPantalla::EncajeEnPantalla() { qApp->installEventFilter(this); }

EncajeEnPantalla::~EncajeEnPantalla() {
  if (qApp) qApp->removeEventFilter(this);
}

bool EncajeEnPantalla::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  if ((t != QEvent::Show && t != QEvent::Resize) || !o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
  if (t == QEvent::Resize && !w->isVisible()) return false;
  if (t == QEvent::Show) AnchoDelTitulo(*w);
  EncajarEnPantalla(*w);
  if (t == QEvent::Show) {
    // The window manager frames and places the window when it will, and
    // tells its frame's size in steps: again meanwhile.
    const QPointer<QWidget> ventana(w);
    for (int ms : {50, 200, 600, 1500})
      QTimer::singleShot(ms, this, [ventana] {
        if (ventana && ventana->isVisible()) EncajarEnPantalla(*ventana);
      });
  }
  return false;
}

}  // namespace zirko
