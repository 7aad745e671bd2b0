/*
 * Paints small pictures in memory, each function returning a finished pixmap and keeping no state
 * between calls. Pictures that let their background show through start from Lienzo's transparent
 * canvas; digits, colon, meters and arrows fill their own. The painter is a local opened after the
 * fill. QPixmap needs a Qt GUI application to exist before these functions are called.
 */
#include "station/qt/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace zirko::arte {

namespace {
QPixmap Lienzo(int w, int h) {
  QPixmap p(w, h);
  // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn on it.
  p.fill(Qt::transparent);
  return p;
}
}  // namespace

QPixmap Interruptor(bool on) {
  QPixmap p = Lienzo(32, 18);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(60, 60, 60), 1));
  g.setBrush(on ? QColor(40, 170, 60) : QColor(150, 150, 150));
  // The half-pixel inset puts the one-pixel outline on whole pixels instead of spreading it over
  // two.
  g.drawRoundedRect(QRectF(0.5, 0.5, 31, 17), 8.5, 8.5);
  g.setBrush(QColor(250, 250, 250));
  // The knob spans 1.5 to 16.5 when off and 15.5 to 30.5 when on, one unit from the outline either
  // way.
  g.drawEllipse(QRectF(on ? 15.5 : 1.5, 1.5, 15, 15));
  return p;
}

QPixmap Digito(int d) {
  // Segments a b c d e f g of a seven-segment digit.
  static const int kSegmentos[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  QPixmap p(20, 28);
  p.fill(QColor(20, 20, 20));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The double remainder brings any number into 0 to 9: 12 gives 2, and -1 gives -1 + 10 = 9,
  // where a single remainder would index before the table.
  const int bits = kSegmentos[(d % 10 + 10) % 10];
  const QColor on(255, 90, 40), off(55, 30, 25);
  auto h = [&](int bit, qreal y) {
    g.setBrush((bits >> bit) & 1 ? on : off);
    g.drawRoundedRect(QRectF(4, y, 12, 3), 1.5, 1.5);
  };
  auto v = [&](int bit, qreal x, qreal y) {
    g.setBrush((bits >> bit) & 1 ? on : off);
    g.drawRoundedRect(QRectF(x, y, 3, 10), 1.5, 1.5);
  };
  // Must precede the segment calls: the lambdas paint with whatever pen the painter holds, and the
  // default one would outline each segment.
  g.setPen(Qt::NoPen);
  h(0, 2);
  v(1, 15, 4);
  v(2, 15, 15);
  h(3, 24);
  v(4, 2, 15);
  v(5, 2, 4);
  h(6, 13);
  return p;
}

QPixmap DosPuntos() {
  QPixmap p(8, 28);
  p.fill(QColor(20, 20, 20));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 90, 40));
  g.drawEllipse(QRectF(2.5, 8, 3, 3));
  g.drawEllipse(QRectF(2.5, 17, 3, 3));
  return p;
}

QPixmap CaraMedidor(bool vu, int w, int h) {
  QPixmap p(w, h);
  p.fill(QColor(245, 242, 228));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const qreal cx = w / 2.0, cy = h - 2.0;
  // The smaller side limits the radius: 100 x 60 gives cx 50, cy 58 and r 45, so the half circle
  // fits with a margin.
  const qreal r = std::min(cx, cy) - 5;
  const QRectF arco(cx - r, cy - r, 2 * r, 2 * r);
  // The band along the arc, in eighths of the 180-degree sweep (Qt angles run
  // anticlockwise from 3 o'clock, in 1/16 degree).
  auto banda = [&](qreal desde, qreal hasta, const QColor& c) {
    g.setPen(QPen(c, 6, Qt::SolidLine, Qt::FlatCap));
    // The start is measured from the right end, because Qt turns anticlockwise: the band 0.875 to
    // 1 starts at 0 and spans 22.5 degrees, which is 360 sixteenths.
    g.drawArc(arco.adjusted(6, 6, -6, -6), qRound((180 - hasta * 180) * 16), qRound((hasta - desde) * 180 * 16));
  };
  if (vu) {
    banda(0, 0.125, QColor(230, 200, 0));
    banda(0.125, 0.875, QColor(40, 160, 60));
  } else {
    banda(0, 0.875, QColor(40, 160, 60));
  }
  banda(0.875, 1.0, QColor(210, 30, 30));
  g.setPen(QPen(QColor(40, 40, 40), 1.5));
  g.drawArc(arco, 0, 180 * 16);
  for (int i = 0; i <= 4; ++i) {
    // Ticks run from 180 degrees at the left to 0 at the right; the sine is subtracted because y
    // grows downwards.
    const qreal a = qDegreesToRadians(180.0 - i * 45.0);
    g.drawLine(QPointF(cx + std::cos(a) * (r - 10), cy - std::sin(a) * (r - 10)),
               QPointF(cx + std::cos(a) * r, cy - std::sin(a) * r));
  }
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(12);
  g.setFont(f);
  g.drawText(QRectF(0, cy - r * 0.6, w, 16), Qt::AlignHCenter, vu ? "VU" : "CPU");
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(40, 40, 40));
  g.drawEllipse(QPointF(cx, cy), 5, 5);
  return p;
}

QPixmap Flecha(bool arriba, int w, int h, const QColor& fondo) {
  QPixmap p(w, h);
  p.fill(fondo);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(20, 20, 20));
  QPolygonF t;
  if (arriba)
    t << QPointF(w / 2.0, 1.5) << QPointF(w - 2.0, h - 1.5) << QPointF(2.0, h - 1.5);
  else
    t << QPointF(2.0, 1.5) << QPointF(w - 2.0, 1.5) << QPointF(w / 2.0, h - 1.5);
  g.drawPolygon(t);
  return p;
}

QPixmap Enlace(int lado) {
  QPixmap p = Lienzo(lado, lado);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(30, 80, 170), 2));
  // With lado 16 the two links span x 2 to 10 and 6 to 14, so they overlap by four pixels.
  g.drawRoundedRect(QRectF(2, lado / 2.0 - 3, lado / 2.0, 6), 3, 3);
  g.drawRoundedRect(QRectF(lado / 2.0 - 2, lado / 2.0 - 3, lado / 2.0, 6), 3, 3);
  return p;
}

QPixmap Borrar(int lado) {
  QPixmap p = Lienzo(lado, lado);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(190, 30, 30), 2.5));
  g.drawLine(QPointF(3, 3), QPointF(lado - 3, lado - 3));
  g.drawLine(QPointF(lado - 3, 3), QPointF(3, lado - 3));
  return p;
}

QPixmap Lupa(int lado) {
  QPixmap p = Lienzo(lado, lado);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(40, 40, 40), 2));
  g.drawEllipse(QRectF(2, 2, lado * 0.55, lado * 0.55));
  // With lado 16 the handle starts at 8.8, inside the lens, whose rim crosses the diagonal at
  // about 9.5, so no gap shows.
  g.drawLine(QPointF(lado * 0.55, lado * 0.55), QPointF(lado - 2, lado - 2));
  return p;
}

QPixmap Altavoz(int w, int h) {
  QPixmap p = Lienzo(w, h);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(40, 40, 40));
  QPolygonF s;
  s << QPointF(2, h * 0.35) << QPointF(w * 0.3, h * 0.35) << QPointF(w * 0.55, 1) << QPointF(w * 0.55, h - 1)
    << QPointF(w * 0.3, h * 0.65) << QPointF(2, h * 0.65);
  g.drawPolygon(s);
  g.setPen(QPen(QColor(200, 30, 30), 2));
  // The cross starts at 0.65 of the width, clear of the cone, which ends at 0.55.
  g.drawLine(QPointF(w * 0.65, 3), QPointF(w - 2, h - 3));
  g.drawLine(QPointF(w - 2, 3), QPointF(w * 0.65, h - 3));
  return p;
}

}  // namespace zirko::arte
