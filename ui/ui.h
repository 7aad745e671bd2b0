// The interface languages and the alarms as the rest of the station sees them.
// The ui subsystem implements `Ui` and raises `EventosUi` (given to it when it
// is built) back to the station; `NullUi` (no language chosen, no alarm
// switched on) stands in where none is given.
#pragma once

#include <string>

namespace zirko {

// The public message texts other windows build their texts from.
enum class TextoIdioma {
  Volumen,            // sTextoVolumen
  UsoCPU,             // sTextoUsoCPU
  CPUNoDisponible,    // sTextoCPUNoDisponible
  PuertoNoExiste,     // sTextoPuertoNoExiste
  AjusteRX,           // sTextoAjusteRX
  AjusteTX,           // sTextoAjusteTX
  AbrirArchivoSonido  // TxtAbrirArchivoSonido
};

class Ui {
 public:
  virtual ~Ui() = default;

  // --- languages ---
  // AplicarIdioma: the current language's texts into every target.
  virtual void AplicarIdioma() = 0;
  // "" until a language has been applied.
  virtual std::string Texto(TextoIdioma t) const = 0;

  // --- alarms (frmAlarma) ---
  // The event boxes: callers test them before sounding their tone. Each
  // sound returns at once: it is queued and plays while the caller goes on.
  virtual bool chkCallsign() const = 0;
  virtual bool chkDXCC() const = 0;
  virtual bool chkClusterSpot() const = 0;
  virtual void AlarmaCallsign() = 0;
  virtual void AlarmaDXCC() = 0;
  virtual void AlarmaClusterSpot() = 0;  // a message to this station arrived
  virtual void ActivarAlarma() = 0;
  virtual void AlarmaHiSWR() = 0;
};

// What the languages and alarms tell the station.
struct EstadoAlarma {
  bool sonando = false;
};

class EventosUi {
 public:
  virtual ~EventosUi() = default;
  // An alarm started or stopped sounding (the stop picture on the main window).
  virtual void AlarmaCambiada(const EstadoAlarma& e) = 0;
};

class NullUi : public Ui {
 public:
  void AplicarIdioma() override {}
  std::string Texto(TextoIdioma) const override { return {}; }
  bool chkCallsign() const override { return false; }
  bool chkDXCC() const override { return false; }
  bool chkClusterSpot() const override { return false; }
  void AlarmaCallsign() override {}
  void AlarmaDXCC() override {}
  void AlarmaClusterSpot() override {}
  void ActivarAlarma() override {}
  void AlarmaHiSWR() override {}
};

}  // namespace zirko
