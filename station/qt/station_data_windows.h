// The station-data windows in the program: the operator window
// (frmDatosEstacion), the sound-card window (frmTarjetaSonido) and the beacon
// timer (frmTemporizadorBeacon), created once with the settings module and
// attached to the station's neighbours through their interfaces. The
// operator window is the station data the transmitter reads and the own
// station the settings façade answers with; the beacon window is the
// station's Ajustes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modem/audio_io.h"
#include "modem/modem_api.h"
#include "settings/qt/beacon_window.h"
#include "settings/qt/settings_services.h"
#include "settings/qt/sound_card_window.h"
#include "settings/qt/station_data_window.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "radio/station_state.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

class QWidget;

namespace zirko {

class Configuracion;
class Modem;

class VentanasDatosEstacion : public StationDataWindows {
 public:
  struct Partes {
    Configuracion* config = nullptr;
    TimerDriver* reloj = nullptr;
    MessageBoxes* cajas = nullptr;
    Spots* spots = nullptr;
    StationState* estado = nullptr;
    ServiciosModem* audio = nullptr;  // AbrirEntradaAudio / CerrarEntradaAudio
    Modem* modem = nullptr;           // the cycle of the sub-mode, ComponerCodigo
    QWidget* padre = nullptr;
    // The sound devices, in list order.
    std::function<std::vector<DispositivoAudio>()> entradas, salidas;
    std::function<bool(std::function<void()>)> buscar;  // a fresh device search (frmTarjetaSonido); none when null
  };
  explicit VentanasDatosEstacion(Partes p);
  ~VentanasDatosEstacion();

  // What the station attaches once its own parts exist.
  // The devices the sound input and output open, following the lists.
  std::function<void(int)> DispositivoEntrada, DispositivoSalida;
  std::function<bool()> EntradaAbierta;                      // bEntradaAbierta
  std::function<int()> EntradaAbiertaEn;                     // the device it is open on, -1 closed
  std::function<std::optional<std::string>()> lblPotencia;   // the power caption while shown
  std::function<void(bool)> ActivarPasoRX;                   // tmrRX
  std::function<void()> CargarVolumenes;                     // the mixer's levels
  std::function<bool()> optArchivoSonido;                    // frmAlarma plays a file
  std::function<void()> imgONAlarm_Click;
  // The main window's beacon switch and countdown box.
  std::function<bool()> BeaconActivo;
  std::function<void()> ApagarBeacon, EncenderBeacon;
  std::function<void(const std::string&)> CajaBeacon;

  frmDatosEstacion& datos() { return *datos_; }
  frmTarjetaSonido& tarjeta() { return *tarjeta_; }
  frmTemporizadorBeacon& beacon() { return *beacon_; }
  MixerLevels& niveles();
  // The start loads the three windows, hidden, once the settings are known.
  void Cargar();
  // The name of the output device chosen in the sound-card window.
  std::string NombreSalida() const { return tarjeta_->TextoSalida(tarjeta_->IndiceSalida()); }
  // What the main window's handlers reach in these windows: the sound-card
  // OK (disabled while transmitting) and the operator window's CAT power.
  void HabilitarTarjetaSonidoOK(bool on);
  void MostrarCATpower() { datos_->MostrarCATpower(); }
  bool CATpowerMarcado() const { return datos_->CATpowerMarcado(); }
  void PotenciaDatosEstacion(const std::string& texto) { datos_->PonerPotencia(texto); }

  // The beacon timer window, for the settings' façade.
  int TiempoBeacon() const override { return beacon_->TiempoBeacon(); }
  void MostrarTiempoBeacon(int segundos) override { beacon_->MostrarTiempoBeacon(segundos); }
  void CalcularTiempoBeacon() override { beacon_->CalcularTiempoBeacon(); }

  // The operator's data as they stand.
  DatosOperador Operador() const {
    return {datos_->Texto(CampoEstacion::txtCallsign), datos_->Texto(CampoEstacion::txtLocator),
            datos_->Casilla(CasillaEstacion::chkCWID), datos_->Casilla(CasillaEstacion::chkCWLocator)};
  }
  EstacionPropia Propia() const override {
    return {datos_->Texto(CampoEstacion::txtCallsign), datos_->Texto(CampoEstacion::txtLocator),
            datos_->Casilla(CasillaEstacion::chkMillas)};
  }

 private:
  class Entrada;
  class Niveles;
  class Interruptor;

  Partes p_;
  std::unique_ptr<Entrada> entrada_;
  std::unique_ptr<Niveles> niveles_;
  std::unique_ptr<Interruptor> interruptor_;
  std::unique_ptr<frmDatosEstacion> datos_;
  std::unique_ptr<frmTarjetaSonido> tarjeta_;
  std::unique_ptr<frmTemporizadorBeacon> beacon_;
};

}  // namespace zirko
