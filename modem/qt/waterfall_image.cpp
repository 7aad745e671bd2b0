/*
 * Keeps a scrolling picture: a new line is painted over the top two rows, and a scroll moves
 * everything down by one.
 */
#include "modem/qt/waterfall_image.h"

#include <cstring>

namespace zirko {

void WaterfallImage::Crear() {
  if (!imagen_.isNull()) return;
  imagen_ = QImage(ancho_, alto_, QImage::Format_RGB32);
  imagen_.fill(Qt::black);
}

void WaterfallImage::DesplazarFila() {
  Crear();
  const int alto = imagen_.height();
  const qsizetype linea = imagen_.bytesPerLine();
  // From the bottom up, so each row is copied before it is overwritten; downwards, row 0 would
  // fill the picture.
  for (int y = alto - 1; y >= 1; --y) std::memcpy(imagen_.scanLine(y), imagen_.constScanLine(y - 1), static_cast<size_t>(linea));
}

void WaterfallImage::DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& colores) {
  Crear();
  const int ancho = imagen_.width();
  const int filas = imagen_.height() < 2 ? imagen_.height() : 2;
  for (int x = 1; x <= kColumnasWaterfall; ++x) {
    const uint32_t c = colores[static_cast<size_t>(x)];
    // The colours carry red in the low byte: 0x0000FF is pure red.
    const QRgb rgb = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    // Column x of 768 spans the picture's width; points are 2 pixels wide.
    const int px = (x - 1) * ancho / kColumnasWaterfall;
    // At a width of 1001, column 768 starts at 999 and fills 999 and 1000.
    for (int dy = 0; dy < filas; ++dy)
      for (int dx = 0; dx < 2 && px + dx < ancho; ++dx) imagen_.setPixel(px + dx, dy, rgb);
  }
}

}  // namespace zirko
