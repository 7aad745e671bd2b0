// The alarms in the program: the alarm window and its logic, the alarm
// section of the active profile registered for the profile switch, and the
// player on the default sound output.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "ui/alarm_settings.h"
#include "ui/alarm.h"
#include "ui/qt/alarm_window.h"

namespace zirko {

class Configuracion;

class AlarmasDelPrograma {
 public:
  struct Partes {
    TimerDriver* reloj = nullptr;
    MessageBoxes* cajas = nullptr;
    QWidget* principal = nullptr;      // the window's owner
    Configuracion* config = nullptr;   // none: the settings' defaults, never written
    ReproductorAlarma* reproductor = nullptr;  // the default sound output when null
  };
  explicit AlarmasDelPrograma(Partes p);
  ~AlarmasDelPrograma();

  Alarmas& logica() { return *logica_; }
  frmAlarma& ventana() { return *ventana_; }
  ReproductorAlarma& reproductor() { return *reproductor_; }

 private:
  Partes p_;
  std::unique_ptr<ReproductorAlarma> propio_;
  ReproductorAlarma* reproductor_ = nullptr;
  // The profile switch's pair: an unloaded window writes nothing (the file
  // holds what its next load reads) and is read at that load.
  class Par : public ProfileSection {
   public:
    explicit Par(AlarmasDelPrograma& a) : a_(a) {}
    void Preparar(const SettingsStore& s, const Instantanea& i) override { a_.seccion_.Preparar(s, i); }
    void Aplicar() override {
      if (a_.logica_->Cargada()) a_.seccion_.Aplicar();
    }
    void Guardar(const SettingsStore& s, Lote& l) override {
      if (a_.logica_->Cargada()) a_.seccion_.Guardar(s, l);
    }

   private:
    AlarmasDelPrograma& a_;
  };
  std::unique_ptr<frmAlarma> ventana_;
  AlarmSettings seccion_{nullptr};
  Par par_{*this};
  std::unique_ptr<Alarmas> logica_;
};

}  // namespace zirko
