// The waterfall picture's image: the core's lines are drawn into a QImage
// that the main window paints (newest line on top).
#pragma once

#include <QImage>

#include "modem/waterfall.h"

namespace zirko {

class WaterfallImage : public LienzoWaterfall {
 public:
  explicit WaterfallImage(int ancho = kColumnasWaterfall, int alto = 150);

  void DesplazarFila() override;
  void DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& colores) override;

  const QImage& Imagen() const { return imagen_; }

 private:
  QImage imagen_;
};

}  // namespace zirko
