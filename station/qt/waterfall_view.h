// The waterfall picture pctWaterfall: shows the image the receive chain
// draws (newest line at the top, older lines scrolled down).
#pragma once

#include <QImage>
#include <QWidget>

namespace zirko {

class VistaWaterfall : public QWidget {
  Q_OBJECT
 public:
  explicit VistaWaterfall(QWidget* padre);
  void SetFuente(const QImage* imagen) {
    fuente_ = imagen;
    update();
  }
  const QImage* Fuente() const { return fuente_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const QImage* fuente_ = nullptr;
};

}  // namespace zirko
