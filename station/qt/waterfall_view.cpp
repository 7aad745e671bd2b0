#include "station/qt/waterfall_view.h"

#include <QPainter>
#include <cstring>

namespace zirko {

VistaWaterfall::VistaWaterfall(QWidget* padre) : QWidget(padre) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void VistaWaterfall::resizeEvent(QResizeEvent*) {
  QImage nueva(size(), QImage::Format_RGB32);
  nueva.fill(Qt::black);
  if (!imagen_.isNull()) {
    QPainter g(&nueva);
    g.drawImage(0, 0, imagen_);
  }
  imagen_ = nueva;
}

void VistaWaterfall::AgregarLinea(const QImage& linea) {
  if (imagen_.isNull() || imagen_.height() == 0) return;
  const int bpl = imagen_.bytesPerLine();
  // Scroll down one line (the original's BitBlt), newest at the top.
  std::memmove(imagen_.scanLine(0) + bpl, imagen_.scanLine(0), static_cast<size_t>(bpl) * (imagen_.height() - 1));
  auto* fila = reinterpret_cast<QRgb*>(imagen_.scanLine(0));
  QImage l = linea.convertToFormat(QImage::Format_RGB32);
  for (int x = 0; x < imagen_.width(); ++x) fila[x] = x < l.width() ? l.pixel(x, 0) : qRgb(0, 0, 0);
  update();
}

void VistaWaterfall::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.drawImage(0, 0, imagen_);
}

}  // namespace zirko
