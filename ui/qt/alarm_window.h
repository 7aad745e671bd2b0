// frmAlarma, the alarm window: the event boxes with their test icons, the
// main alarm's output (the speaker tones or a sound file) with the output's
// name and the file's path, and OK. Its logic is `Alarmas` (ui/alarm.h),
// which reaches the controls through VistaAlarma; the controls' clicks run
// the logic's handlers. Closing the window without OK unloads it.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ui/alarm.h"
#include "ui/qt/window_controls.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zirko {

class frmAlarma : public QWidget, public VistaAlarma, public ControlMap {
  Q_OBJECT
 public:
  explicit frmAlarma(QWidget* parent = nullptr);

  // The logic whose handlers the controls run; null: none.
  void SetLogica(Alarmas* a) { logica_ = a; }

  bool Valor(ControlAlarma c) const override;
  void PonerValor(ControlAlarma c, bool v) override;
  std::string Texto(ControlAlarma c) const override;
  void PonerTexto(ControlAlarma c, const std::string& t) override;
  bool Visible(ControlAlarma c) const override;
  void PonerVisible(ControlAlarma c, bool v) override;
  void MostrarVentana() override;
  void OcultarVentana() override { hide(); }
  std::optional<std::string> ElegirArchivo(const std::string& titulo) override;
  void PonerNota(const std::string& texto) override;
  // The file dialog; the platform's QFileDialog unless a test sets it.
  std::function<std::optional<std::string>(const std::string& titulo)> dialogo;

  QWidget* Control(ControlAlarma c) const;

  QGroupBox* fraSonidos = nullptr;
  QCheckBox* chkClusterSpot = nullptr;
  QCheckBox* chkCallsign = nullptr;
  QCheckBox* chkDXCC = nullptr;
  QToolButton* imgAltavozCluster = nullptr;
  QToolButton* imgAltavozCallsign = nullptr;
  QToolButton* imgAltavozDXCC = nullptr;
  QGroupBox* fraAlarma = nullptr;
  QRadioButton* optSpeaker = nullptr;
  QRadioButton* optArchivoSonido = nullptr;
  QLabel* lblDeviceOutput = nullptr;
  QLineEdit* txtDeviceOutput = nullptr;
  QLineEdit* txtArchivoSonido = nullptr;
  QPushButton* cmdPathAlarma = nullptr;
  QToolButton* imgAltavozAlarma = nullptr;
  QPushButton* cmdOK = nullptr;
  QLabel* lblNota = nullptr;  // the alarms' output, while they are muted
  // The note's texts in the current language (hidden).
  QLabel* lblNotaModem = nullptr;
  QLabel* lblNotaDesconocida = nullptr;
  QLabel* lblNotaPrueba = nullptr;
  QLabel* lblNotaSinPrueba = nullptr;
  QLabel* lblSinArchivo = nullptr;  // "Sound File" chosen and no file yet

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void NotaSinArchivo();

 private:
  void Al(QAbstractButton* b, void (Alarmas::*handler)());
  void Opcion(QRadioButton* elegida, void (Alarmas::*handler)());
  Alarmas* logica_ = nullptr;

};

}  // namespace zirko
