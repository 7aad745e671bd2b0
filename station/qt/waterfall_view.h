// The waterfall picture pctWaterfall: each new line goes in at the top and
// the older lines scroll down one pixel.
#pragma once

#include <QImage>
#include <QWidget>

namespace zirko {

class VistaWaterfall : public QWidget {
  Q_OBJECT
 public:
  explicit VistaWaterfall(QWidget* padre);
  // One line of colours, one per pixel column (shorter lines are padded black).
  void AgregarLinea(const QImage& linea);
  const QImage& Imagen() const { return imagen_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage imagen_;
};

}  // namespace zirko
