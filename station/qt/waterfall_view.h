// The waterfall picture pctWaterfall: shows the image the receive chain
// draws (newest line at the top, older lines scrolled down). It follows the
// mouse by its events (enter, move, leave), so that nothing asks the window
// system where the mouse is.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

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

  // The mouse over the picture as its last event told (inside the picture,
  // or outside it while a button drags); none once it left.
  std::optional<QPoint> Raton() const { return raton_; }
  // The mouse entered, moved over or left the picture.
  std::function<void()> AlMoverRaton;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void Raton(std::optional<QPoint> p);

  const QImage* fuente_ = nullptr;
  std::optional<QPoint> raton_;
};

}  // namespace zirko
