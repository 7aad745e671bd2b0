// The main window's level bars as the sound-card mixer shows them: the
// receive AF bar vsbAF and the upside-down power bar vsbPotencia.
#pragma once

#include "modem/mixer.h"

namespace zirko {

class MainWindow;
class Operacion;

class BarrasNivel : public VentanaNiveles {
 public:
  BarrasNivel(MainWindow& ventana, Operacion& operacion) : ventana_(ventana), operacion_(operacion) {}

  void RangoBarras(int minimo, int maximo) override;
  int MinimoBarraPotencia() const override;
  int MaximoBarraPotencia() const override;
  void FijarBarraAF(int valor) override;
  void FijarBarraPotencia(int valor) override;
  void CambioBarraAF() override;

 private:
  MainWindow& ventana_;
  Operacion& operacion_;
};

}  // namespace zirko
