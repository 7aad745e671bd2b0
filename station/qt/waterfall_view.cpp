#include "station/qt/waterfall_view.h"

#include <QPainter>

namespace zirko {

VistaWaterfall::VistaWaterfall(QWidget* padre) : QWidget(padre) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void VistaWaterfall::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.fillRect(rect(), Qt::black);
  if (fuente_) g.drawImage(0, 0, *fuente_);
}

}  // namespace zirko
