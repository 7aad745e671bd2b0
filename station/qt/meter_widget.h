// A meter picture (pctVumetro, pctCPU): the face artwork and one needle.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "station/meters.h"

namespace zirko {

class Medidor : public QWidget {
  Q_OBJECT
 public:
  Medidor(QWidget* padre, bool vu);
  void Aguja(const zirko::Aguja& a);  // clears the previous needle, draws this one
  const zirko::Aguja& UltimaAguja() const { return aguja_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  bool vu_;
  QPixmap cara_;
  zirko::Aguja aguja_;
  bool hay_aguja_ = false;
};

}  // namespace zirko
