// The transverter window: per band a switch "ON" and the oscillator in MHz.
// Every change turns a "," into "." and applies the six oscillators; a box
// whose value does not fit is shown in red and leaves its band as it was.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>

#include "rig/rig_controls.h"
#include "rig/transverter_settings.h"
#include "ui/qt/window_controls.h"

namespace zirko {

class VentanaTransverterQt : public QDialog, public VentanaTransverter, public ControlMap {
  Q_OBJECT
 public:
  explicit VentanaTransverterQt(QWidget* parent = nullptr);

  AjustesTransverter Valores() const override;
  void PonerValores(const AjustesTransverter& a) override;

  // The oscillators after each change; OK (GuardarTransverter, then close).
  std::function<void(const ResultadoTransverter&)> al_aplicar;
  std::function<void()> al_aceptar;

  const Osciladores& OsciladoresActuales() const { return osciladores_; }
  QCheckBox* Interruptor(int banda) const { return activo_[banda]; }
  QLineEdit* Caja(int banda) const { return caja_[banda]; }
  QLabel* EtiquetaOscilador() const { return etiqueta_; }
  QPushButton* BotonOK() const { return ok_; }

 private:
  void Cambio(int banda);
  void AplicarTodo();

  std::array<QCheckBox*, kBandasTransverter> activo_{};
  std::array<QLineEdit*, kBandasTransverter> caja_{};
  QLabel* etiqueta_ = nullptr;
  QPushButton* ok_ = nullptr;
  Osciladores osciladores_{};
  bool poniendo_ = false;
};

}  // namespace zirko
