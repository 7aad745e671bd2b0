#include "station/qt/meter_widget.h"

#include <QPainter>

#include "station/qt/artwork.h"

namespace zirko {

Medidor::Medidor(QWidget* padre, bool vu) : QWidget(padre), vu_(vu) {}

void Medidor::Aguja(const zirko::Aguja& a) {
  // The same needle again (a steady level): nothing to repaint.
  if (hay_aguja_ && a.cx == aguja_.cx && a.cy == aguja_.cy && a.x == aguja_.x && a.y == aguja_.y) return;
  aguja_ = a;
  hay_aguja_ = true;
  update();
}

void Medidor::resizeEvent(QResizeEvent*) { cara_ = arte::CaraMedidor(vu_, width(), height()); }

void Medidor::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (cara_.size() != size()) cara_ = arte::CaraMedidor(vu_, width(), height());
  g.drawPixmap(0, 0, cara_);
  if (!hay_aguja_) return;
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 2));
  g.drawLine(QPointF(aguja_.cx, aguja_.cy), QPointF(aguja_.x, aguja_.y));
}

}  // namespace zirko
