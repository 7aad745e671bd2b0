#include "platform/qt/title_width.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QWidget>

namespace zirko {

namespace {
// The window icon, the minimise, maximise and close buttons and the space
// around them in a title bar.
constexpr int kBotonesBarra = 150;
}  // namespace

int AnchoParaTitulo(const QString& titulo) {
  QFont letra = QApplication::font();
  letra.setBold(true);
  return QFontMetrics(letra).horizontalAdvance(titulo) + kBotonesBarra;
}

void AnchoDelTitulo(QWidget& ventana) {
  if (!ventana.isWindow() || ventana.windowTitle().isEmpty()) return;
  const int ancho = AnchoParaTitulo(ventana.windowTitle());
  if (ventana.width() >= ancho) return;
  QLayout* l = ventana.layout();
  if (l && l->sizeConstraint() == QLayout::SetFixedSize) {
    // A window of its content's size: the title's width joins the content,
    // as an empty item that adds no spacing.
    const QMargins m = l->contentsMargins();
    auto* hueco = new QSpacerItem(ancho - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* rejilla = qobject_cast<QGridLayout*>(l)) {
      rejilla->addItem(hueco, rejilla->rowCount(), 0, 1, rejilla->columnCount());
    } else {
      l->addItem(hueco);
    }
    l->activate();
    return;
  }
  if (ventana.maximumWidth() < ancho) ventana.setMaximumWidth(ancho);
  ventana.setMinimumWidth(ancho);
  ventana.resize(ancho, ventana.height());
}

void AnchoDelTitulo(QMessageBox& caja) {
  auto* rejilla = qobject_cast<QGridLayout*>(caja.layout());
  if (!rejilla || caja.windowTitle().isEmpty()) return;
  const QMargins m = rejilla->contentsMargins();
  const int ancho = AnchoParaTitulo(caja.windowTitle()) - m.left() - m.right();
  rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), rejilla->rowCount(), 0, 1,
                   rejilla->columnCount());
}

}  // namespace zirko
