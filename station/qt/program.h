// The whole station put together: the main window, the receive chain on a
// sound input and the station's logic, with stand-ins for the subsystems not
// attached yet. main() builds one on PortAudio; tests build one on a WAV file
// and a fake clock.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "modem/modem.h"
#include "rig/rig.h"
#include "logbook/qt/qso_program.h"
#include "station/qt/main_window.h"
#include "modem/qt/modem_services.h"
#include "station/qt/base_view.h"
#include "station/qt/hearing.h"
#include "station/qt/logbook_host.h"
#include "station/qt/program_events.h"
#include "station/qt/level_bars.h"
#include "station/qt/url_opener.h"
#include "settings/qt/settings_services.h"
#include "station/qt/station_data_windows.h"
#include "ui/qt/alarms_program.h"
#include "settings/qt/profiles_window.h"
#include "settings/volume_store.h"
#include "radio/station_control.h"
#include "remote/qt/program_remote.h"
#include "remote/qt/remote_setup.h"
#include "spots/qt/program_spots.h"
#include "station/station.h"
#include "ui/qt/languages.h"

namespace zirko {

// The program's host: it builds the subsystems and the windows and ties
// them together; what a remote link has the station do, it carries out as
// the operator's clicks would (`StationControl`).
class Programa : private StationControl {
 public:
  struct Partes {
    TimerDriver* reloj = nullptr;
    MessageBoxes* cajas = nullptr;
    EntradaAudio* entrada = nullptr;
    SalidaAudio* salida = nullptr;
    LectorCPU* cpu = nullptr;
    const FuenteHora* hora = nullptr;
    Ajustes* ajustes = nullptr;       // empty settings when null
    InformeDecodificacion* informe = nullptr;  // the station's own report when null
    Rig* rig = nullptr;                // VOX when null
    SistemaMixer* mixer = nullptr;             // a mixer in memory when null
    const DatosOperador* datos = nullptr;      // the data window's, else none, when null
    AbridorURL* url = nullptr;                 // the desktop's browser when null
    // The box with a relabelled button (the new-version notice); MsgBoxBoton when unset.
    std::function<int32_t(const std::string& prompt, int32_t estilo, const std::string& titulo, int32_t id_boton,
                          const std::string& texto)>
        caja_boton;
    ReproductorAlarma* alarmas = nullptr;      // the alarms' player; none sounds when null
    SalidaDatagramas* psk = nullptr;           // PSK Reporter's datagrams: none sent when null
    // Looks for the sound devices there are now, whenever the sound-card
    // window opens (see frmTarjetaSonido::Partes::buscar); the lists stay as
    // the devices give them when null.
    std::function<bool(std::function<void()>)> buscar_dispositivos;
    DialogosQSO* dialogos_qso = nullptr;       // the QSO window's file dialogs: Qt's when null
    // The settings file and the key of its protected values; with no file
    // and no `ajustes`, every setting keeps its default.
    std::string archivo_ini, archivo_clave;
  };
  Programa(Partes p, RutasDatos rutas);
  ~Programa();

  int Main() {
    const int r = estacion_->Main();
    escucha_->SetCarpetaFlags(estacion_->instalacion().flags);
    HabilitarPaginas();
    return r;
  }
  MainWindow& ventana() { return ventana_; }
  Estacion& estacion() { return *estacion_; }
  ModemDelPrograma& modem() { return *audio_; }
  EscuchaDelPrograma& escucha() { return *escucha_; }
  VentanasIdioma& idiomas() { return *idiomas_; }
  AlarmasDelPrograma& alarmas() { return *alarmas_; }
  AjustesDelPrograma* ajustes() { return ajustes_.get(); }  // with a settings file
  // What the subsystems raise back; each is given it when it is built.
  EventosDelPrograma& eventos() { return *eventos_; }
  VentanasDatosEstacion* datos_estacion() { return datos_estacion_.get(); }
  frmPerfiles* perfiles() { return perfiles_.get(); }  // with a settings file
  SpotsDelPrograma& spots() { return *spots_; }
  const TablaPaises& paises() const { return log_.sTablaPaises; }
  LogDelPrograma& logbook() { return log_; }
  RemotoDelPrograma& remoto() { return *remoto_; }
  // What the subsystems publish; the remote link answers its side and follows it.
  StationState& estado() { return estado_; }
  // The I/Q settings of the transmit path (a USB SDR's), given the base ones.
  std::function<AjustesSalida(AjustesSalida)> ajustes_salida_sdr;
  ConfiguracionRemota& configuracion_remota() { return *configuracion_remota_; }

 private:
  NullAjustes ajustes_nulos_;
  LogDelPrograma log_;
  // The spot networks; built first, since the station-data windows and the
  // station are given them.
  std::unique_ptr<SpotsDelPrograma> spots_;
  std::optional<DatosOperador> datos_fijos_;
  ReproductorMudo alarmas_mudas_;
  StationState estado_;
  // Remote operation; built before the parts that are given it.
  std::unique_ptr<RemotoDelPrograma> remoto_;
  NullRig rig_nulo_;
  MixerMemoria mixer_nulo_;
  AbridorURLEscritorio url_escritorio_;
  void CrearVentanasIdioma(const Estacion::Servicios& s);
  // The menu items that open a page whose address is a setting: enabled
  // while it is set. Run at the start, when the main window becomes active
  // and before the help menu opens (the file may have been edited meanwhile).
  void HabilitarPaginas();
  Ajustes* direcciones_ = nullptr;
  void CrearAlarmas(const Partes& p);
  void CrearSpots(const Partes& p);
  void PublicarOperador(const Estacion::Servicios& s);
  void ConectarRemoto(const Estacion::Servicios& s);
  // StationControl
  void PressTransmit() override;
  void Flip(StationSwitch s, bool on) override;
  void PressTune() override;
  void TuneDial(const std::string& khz) override;
  void SetPower(int value) override;
  void Caption(const std::string& text) override;
  void DestinationChange() override;
  void ConnectCluster() override;
  void CloseCluster() override;
  void LinkColour(int32_t colour) override;
  void Serving(bool on) override;
  bool CatSelected() const override;
  bool SdrTransmits() const override;
  bool PowerInPercent() const override;
  bool ClusterRunning() const override;
  void ReleasePtt() override;
  void StopTune() override;
  void StopForSwr() override;
  Rig* rig_ = nullptr;  // the station's rig
  void CrearConfiguracionRemota(const Estacion::Servicios& s, TimerDriver& reloj);
  Modem modem_;
  MainWindow ventana_;
  std::unique_ptr<ModemDelPrograma> audio_;
  std::unique_ptr<AjustesDelPrograma> ajustes_;
  std::unique_ptr<VentanasDatosEstacion> datos_estacion_;  // with a settings file
  std::unique_ptr<frmPerfiles> perfiles_;                  // with a settings file
  std::unique_ptr<AlmacenVolumenesAjustes> almacen_volumenes_;
  std::unique_ptr<BarrasNivel> barras_;
  std::unique_ptr<Estacion> estacion_;
  std::unique_ptr<LogbookMainWindow> log_host_;
  std::unique_ptr<EscuchaDelPrograma> escucha_;
  std::unique_ptr<VentanasIdioma> idiomas_;
  std::unique_ptr<AlarmasDelPrograma> alarmas_;
  std::unique_ptr<EventosDelPrograma> eventos_;
  std::unique_ptr<ConfiguracionRemota> configuracion_remota_;  // frmRemoto and the modes
  std::unique_ptr<VistaBaseDelPrograma> vista_base_;  // what a base this station operates shows
};

}  // namespace zirko
