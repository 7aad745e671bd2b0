// frmVoacap, "VOACAP": transmitter power, the two feeder lengths and per
// band the antenna gain and SWR, with the feeder loss and EIRP each row
// works out. It reads section "VOACAP" at every load and writes it at every
// close; the area query reads a row's EIRP (loading the window, hidden,
// when it is not loaded).
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "platform/load_on_use.h"
#include "spots/voacap_settings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zirko {

class SettingsStore;

class frmVoacap : public QWidget {
  Q_OBJECT
 public:
  // Without a store the boxes keep their initial texts and nothing is saved.
  frmVoacap(QWidget* padre, SettingsStore* store);

  // Form_Load, once until the window closes.
  void Cargar();
  bool Cargada() const { return carga_.Cargada(); }
  std::string Potencia();          // txtPower
  std::string EIRP(int banda);     // lblEIRP of band 1 to 9
  void CalcularEIRP(int banda);

  QLineEdit* txtPower;
  QLineEdit* txtLongitud1;
  QLineEdit* txtLongitud2;
  std::array<QLineEdit*, 9> txtBanda, txtAntennaGain, txtSWR;
  std::array<QLabel*, 9> lblCoaxLoss, lblEIRP;
  QPushButton* cmdOK;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void LeerCajas();  // the load: the stored boxes and every row worked out
  void Entero(QLineEdit* caja);  // power and lengths
  void Decimal(QLineEdit* caja, int banda);  // SWR and gain
  // Rewrites the box by `regla` without running its handler again.
  void Ordenar(QLineEdit* caja, std::string (*regla)(const std::string&));
  TextosVoacap Textos() const;
  void Poner(const TextosVoacap& t);

  SettingsStore* store_;
  CargaAlUsar carga_;
  bool ordenando_ = false;  // a change handler rewrites its own box
};

}  // namespace zirko
