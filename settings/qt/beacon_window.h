// frmTemporizadorBeacon, the beacon timer window: a slider that sets the
// pause between beacon transmissions as a multiple of the sub-mode's cycle,
// the multiplier and the pause as a clock, and OK. Loaded at its first
// reference (at the latest the first sub-mode configuration); OK saves and
// restarts a running beacon; any other close drops the new position, and
// the next reference reloads the stored one.
#pragma once

#include <QDialog>

#include "platform/load_on_use.h"
#include "settings/beacon_timer.h"
#include "settings/setting_targets.h"
#include "settings/settings_controls.h"
#include "ui/qt/window_controls.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zirko {

class Configuracion;

class frmTemporizadorBeacon : public QDialog, public BeaconWindow, public ControlMap {
  Q_OBJECT

 public:
  frmTemporizadorBeacon(Configuracion* config, std::function<CicloModo()> ciclo, InterruptorBeacon* interruptor,
                        QWidget* parent = nullptr);

  void Referencia();
  void Form_Load();
  bool Cargada() const { return carga_.Cargada(); }

  // The pause in seconds; keeps its value across an unload.
  int16_t TiempoBeacon() const { return logica_.TiempoBeacon(); }
  // Every sub-mode configuration; loads the window first when needed.
  void CalcularTiempoBeacon();
  // The main window's countdown box.
  void MostrarTiempoBeacon(int segundos) { logica_.MostrarTiempoBeacon(segundos); }
  void PonerInterruptor(InterruptorBeacon* i) { logica_.PonerInterruptor(i ? i : &sin_interruptor_); }

  // BeaconWindow: the slider, set without running its scroll handler.
  int sldBeacon() const override;
  void PonerSldBeacon(int valor) override;

  void sldBeacon_Scroll();

  QGroupBox* fraBeaconTimer = nullptr;
  QSlider* sldBeaconControl = nullptr;
  QLabel* lblX = nullptr;
  QLabel* lblReloj = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void done(int resultado) override;

 private:
  void cmdOK_Click();

  Configuracion* config_;
  NullInterruptorBeacon sin_interruptor_;
  TemporizadorBeacon logica_;
  CargaAlUsar carga_;
};

}  // namespace zirko
