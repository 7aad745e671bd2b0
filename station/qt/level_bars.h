// The main window's level bars as the sound-card mixer shows them: the
// receive AF bar vsbAF and the upside-down power bar vsbPotencia.
#pragma once

#include "modem/mixer.h"

namespace zirko {

class MainWindow;
class Operacion;
class Rig;
class Remoto;

class BarrasNivel : public VentanaNiveles {
 public:
  BarrasNivel(MainWindow& ventana, Operacion& operacion, Rig& rig, Remoto& remoto)
      : ventana_(ventana), operacion_(operacion), rig_(rig), remoto_(remoto) {}

  void RangoBarras(int minimo, int maximo) override;
  int MinimoBarraPotencia() const override;
  int MaximoBarraPotencia() const override;
  void FijarBarraAF(int valor) override;
  void FijarBarraPotencia(int valor) override;
  void CambioBarraAF() override;
  bool PotenciaRetenida() const override;
  bool RemotoServidor() const override;
  void EnviarMensaje10AlCliente(const std::string& texto, uint8_t valor) override;
  void EnviarMedidasAlCliente(const std::string& texto) override;

 private:
  MainWindow& ventana_;
  Operacion& operacion_;
  Rig& rig_;
  Remoto& remoto_;
};

}  // namespace zirko
