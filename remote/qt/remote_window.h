// frmRemoto, the remote-operation setup window: the three modes, the link's
// fields and lamps, the rates, the remote switch and the sixteen band boxes.
// The window only shows: choosing a mode, the connect button, the test
// button, a band click and a field edit are handed to its owner. Closing it
// only hides it.
#pragma once

#include <QWidget>
#include <array>
#include <vector>
#include <functional>

#include "remote/bands.h"
#include "remote/modes.h"
#include "ui/qt/window_controls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zirko {

class frmRemoto : public QWidget, public ControlMap {
 public:
  explicit frmRemoto(QWidget* padre = nullptr);

  // The mode's controls shown, the others hidden; the option checked
  // without running its handler.
  void AplicarModo(ModoRemoto m);
  ModoRemoto Modo() const;
  // The lit lamp: green &HFF00, yellow &HFFFF, red 255.
  void Lampara(int32_t color);
  int32_t LamparaEncendida() const { return lampara_; }
  void Velocidad(bool visible, const std::string& texto = {});
  // A note under the lamps (the skipped port test, the password still to
  // type); hidden when empty.
  void Nota(const std::string& texto);
  // The menu and the link box open it again: shown, and in front of the
  // main window when it had fallen behind.
  void AlFrente();
  // The band boxes: shown with the flags' colours, or hidden.
  void EncenderBandas(const std::string& flags);
  void ApagarBandas();
  bool BandasVisibles() const;

  QLineEdit* Campo(ControlRemoto c) const;
  QWidget* Control(ControlRemoto c) const { return controles_[static_cast<size_t>(c)]; }
  QLineEdit* Banda(int n) const { return bandas_[static_cast<size_t>(n - 1)]; }
  QCheckBox* chkRemote = nullptr;
  QCheckBox* chkremoteCliente = nullptr;
  QLabel* lblCOM = nullptr;
  QComboBox* cboCOM = nullptr;
  QRadioButton *optRTS = nullptr, *optDTR = nullptr, *optRTSDTR = nullptr;
  QPushButton* cmdTest = nullptr;
  QLabel* lblVelocidad = nullptr;
  QLabel* lblNota = nullptr;

  std::function<void(ModoRemoto)> AlElegirModo;   // optOFF/optRemote/optLocal_Click
  std::function<void()> AlConectar;               // cmdConectar_Click
  std::function<void(ControlRemoto)> AlEditar;    // a link field changed
  std::function<void(int)> AlPulsarBanda;         // a band box clicked (1..16)
  std::function<void()> AlProbar;                 // cmdTest_Click

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Encoger();

  std::array<QWidget*, kControlesRemoto> controles_{};
  std::array<QLineEdit*, kCajasBanda> bandas_{};
  QRadioButton *optOFF_ = nullptr, *optRemote_ = nullptr, *optLocal_ = nullptr;
  std::array<QLabel*, 3> lamparas_{};  // green, yellow, red
  std::vector<QLineEdit*> contrasenas_;  // the three password boxes
  QLabel* lblBandas_ = nullptr;
  int32_t lampara_ = 255;
};

}  // namespace zirko
