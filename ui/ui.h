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
  AbrirArchivoSonido,  // TxtAbrirArchivoSonido
  // The program's own texts: the notes, boxes and tool tips its windows show
  // beyond the seven above (TextoPrograma, ui/language.h). "%1" stands for a
  // name or a path the caller puts in.
  SinDireccionCluster,    // Cluster Spot's SEND with no cluster address
  SinDireccionChat,       // Zirko Chat's sends with neither address
  EscribaIndicativoChat,  // Zirko Chat's send or QSY with an empty callsign box
  LocatorNoValido,        // a base station without a valid locator
  NotaSinBase,            // a portable station with no base address or password
  SinArchivoAlarma,       // the alarm window with "Sound File" and no file
  NotaSinPassword,  // a base station chosen before its password is typed
  NotaSinIPPublica,  // a base station whose public address is unknown
  PasswordVacio,  // Connect of a base station with no password
  OsciladorFueraDeRango,  // a transverter oscillator the rig cannot take
  AjusteCAT,  // keying refused: no rig under CAT control
  AjusteUSB,  // keying refused: the SDR board is not there
  AjusteTipoSDR,  // keying refused: the SDR board type does not transmit
  AjustePuertoPTT,  // keying refused: no PTT port
  AjustePuertoPTTViaCAT,  // keying refused: no PTT port, PTT through CAT possible
  AjustePinPTT,  // keying refused: no PTT line
  AjusteOcupadoPTT,  // keying refused: the PTT port is held by another program
  AjustePuertoCW,  // keying refused: no CW keyer port
  AjustePinCW,  // keying refused: no CW keyer line
  AjusteOcupadoCW,  // keying refused: the CW keyer port is held by another program
  AjustesNoGuardados,  // the settings file cannot be written (%1: the file and the reason)
  VoacapPotenciaCero,  // a VOACAP query with no power
  VoacapLocatorPropio,  // a VOACAP query without the operator's locator
  VoacapLocatorOtro,  // a VOACAP query without the other station's locator
  VoacapBanda,  // a VOACAP query on a dial outside its bands
  TXNoArranca,  // a transmission that could not start, no reason known
  AvisoPasswordSinCifrar,  // the remote password boxes' tool tip
  IPDesconocida,  // the base station's public address when none is found
  BaseNoContesta,  // a portable station whose base did not answer (%1: address:port)
  QSONoLlegoATodos,  // the QSO form's box over the targets a contact did not reach
  MotivoNoEscrito,  // the reasons that box gives, one per target
  MotivoClusterCaido,
  MotivoSubidaNoEmpieza,
  MotivoSinPortapapeles,
  MotivoArchivoNoEncontrado,
  MotivoLogSoloLectura,
  MotivoDiscoLleno,
  MotivoLogNoEscrito,
  MotivoNoConectado,
  SinDDE,  // the QSO window's DXKeeper option's tool tip
  SinMensajesVentana,  // the QSO window's Logger32 option's tool tip
  ADIFSoloLectura,  // a contact not logged: the ADI file is read-only (%1: the file)
  ADIFDiscoLleno,  // a contact not logged: the disk is full (%1: the file)
  ADIFDanado,  // records of the log that could not be read (%1: how many)
  DireccionNoConfigurada,  // a web page's item with no address (%1: its key)
  VoacapMapaCorto,  // the VOACAP menu's short path map of a band (%1)
  VoacapMapaLargo,  // the VOACAP menu's long path map of a band (%1)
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
