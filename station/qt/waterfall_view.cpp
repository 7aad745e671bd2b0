/*
 * Paints the exposed part of a borrowed image and remembers the last mouse position. The image
 * must stay alive while it is set.
 */
#include "station/qt/waterfall_view.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zirko {

VistaWaterfall::VistaWaterfall(QWidget* padre) : QWidget(padre) {
  // Qt no longer clears the background, so paintEvent has to cover the exposed area itself, hence
  // its black fill.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
}

void VistaWaterfall::paintEvent(QPaintEvent* e) {
  QPainter g(this);
  const QRect zona = e->rect();
  // Black where the image does not reach (or before its first line).
  if (!fuente_ || !fuente_->rect().contains(zona)) g.fillRect(zona, Qt::black);
  if (fuente_ && !fuente_->isNull()) g.drawImage(zona.topLeft(), *fuente_, zona);
}

void VistaWaterfall::Raton(std::optional<QPoint> p) {
  // Stored before the hook runs, so its handler reads the new position.
  raton_ = p;
  if (AlMoverRaton) AlMoverRaton();
}

void VistaWaterfall::mouseMoveEvent(QMouseEvent* e) {
  Raton(e->position().toPoint());
  QWidget::mouseMoveEvent(e);
}

void VistaWaterfall::enterEvent(QEnterEvent* e) {
  Raton(e->position().toPoint());
  QWidget::enterEvent(e);
}

void VistaWaterfall::leaveEvent(QEvent* e) {
  Raton(std::nullopt);
  QWidget::leaveEvent(e);
}

}  // namespace zirko
