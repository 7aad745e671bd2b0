// A picture control that reports clicks (the window's img and pct controls).
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace zirko {

class Imagen : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(e);
  }
};

}  // namespace zirko
