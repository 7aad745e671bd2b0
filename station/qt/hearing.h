// What the station hears, put together on the main window: the report of a
// decoded station into the spot panes, the word picking of the panes and
// cluster rows, the other station's group and the window's sockets and CAT
// port. The spot networks, the alarms, the automatic QSO and the QSO form
// stand in as Null objects until their owners attach.
#pragma once

#include <QPointer>
#include <memory>

#include "logbook/adif_log.h"
#include "spots/spots.h"
#include "station/decode_report.h"
#include "station/events.h"
#include "station/events.h"
#include "station/qt/other_station.h"

namespace zirko {

class Estacion;
class MainWindow;
class MessageBoxes;
class Rig;
class Remoto;
class StationDataWindow;
class TablaPaises;
class FilasCluster;

class EscuchaDelPrograma : public VentanaInforme {
 public:
  struct Partes {
    MainWindow* ventana = nullptr;
    Estacion* estacion = nullptr;
    MessageBoxes* cajas = nullptr;
    Rig* rig = nullptr;
    const TablaPaises* paises = nullptr;
    TimerDriver* reloj = nullptr;
    Remoto* remoto = nullptr;  // a local station when null
  };
  explicit EscuchaDelPrograma(Partes p);
  ~EscuchaDelPrograma() override;

  InformeEstacion& informe() { return *informe_; }
  PanelOtraEstacion& otra_estacion() { return *otra_; }
  EventosPrincipal& eventos() { return *eventos_; }
  FilasCluster& filas() { return *filas_; }
  // The log the worked-before tests read.
  LogADIF& log() { return log_; }

  // The Flags folder found by the start-up check.
  void SetCarpetaFlags(const std::string& c) { otra_->logica().SetCarpetaFlags(c); }
  // The operator's station data (frmDatosEstacion), once it exists.
  void SetDatosEstacion(const StationDataWindow* d);
  // The spot networks, once attached (the Null server answers nothing).
  void SetServidorSpots(Spots* s);
  // Runs when the report queue has emptied.
  void SetAlTerminarInforme(std::function<void()> f) { informe_->AlTerminar = std::move(f); }

  // VentanaInforme
  void InsertarLinea(int panel, const std::string& texto, int32_t color) override;
  bool AlarmaON() const override;
  // The dial as the main window shows it (kHz).
  std::string TextoDial() const;

 private:
  InformeEstacion::Vecinos VecinosInforme();

  Partes p_;
  NullSpots servidor_nulo_;
  Spots* servidor_ = &servidor_nulo_;
  NullSpots spot_nulo_;
  LogADIF log_;
  const StationDataWindow* datos_ = nullptr;
  std::unique_ptr<InformeEstacion> informe_;
  std::unique_ptr<PanelOtraEstacion> otra_;
  std::unique_ptr<EventosPrincipal> eventos_;
  QPointer<QObject> filtro_cat_;
  FilasCluster* filas_ = nullptr;
};

}  // namespace zirko
