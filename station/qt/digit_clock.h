// The picture clock pctReloj: four digit places imgFondo(0..3), H H M M,
// each showing one of the ten digit pictures imgNumeros(0..9).
#pragma once

#include <QLabel>
#include <QPixmap>
#include <array>

#include "station/qt/registry.h"

namespace zirko {

class RelojDigital : public QWidget {
  Q_OBJECT
 public:
  RelojDigital(QWidget* padre, Registro& r);
  void Mostrar(const std::array<int, 4>& digitos);
  const std::array<int, 4>& Digitos() const { return digitos_; }

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  std::array<QPixmap, 10> imgNumeros;
  std::array<QLabel*, 4> imgFondo;
  QLabel* dos_puntos_;
  std::array<int, 4> digitos_{-1, -1, -1, -1};
};

}  // namespace zirko
