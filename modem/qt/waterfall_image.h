// The waterfall picture's image: the core's lines are drawn into a QImage
// that the main window paints (newest line on top). The image is made (and
// painted black) at the first line or scroll, so a program whose waterfall
// stays off never holds it; until then it is a null image, shown black.
#pragma once

#include <QImage>

#include "modem/waterfall.h"

namespace zirko {

class WaterfallImage : public LienzoWaterfall {
 public:
  explicit WaterfallImage(int ancho = kColumnasWaterfall, int alto = 150) : ancho_(ancho), alto_(alto) {}

  void DesplazarFila() override;
  void DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& colores) override;

  const QImage& Imagen() const { return imagen_; }

 private:
  void Crear();

  int ancho_, alto_;
  QImage imagen_;
};

}  // namespace zirko
