/*
 * Joins the decode report, the other station's panel, the cluster rows and the CAT click to one
 * window and one station. The constructor hands each part callbacks that read the station when
 * they are called, so station data and spot networks can attach later through the two setters.
 * Until then Null spot objects stand in, and the destructor takes back the callbacks placed in
 * objects that outlive this one.
 */
#include "station/qt/hearing.h"

#include <QEvent>

#include "modem/submodes.h"
#include "platform/numbers.h"
#include "rig/rig.h"
#include "settings/setting_targets.h"
#include "station/qt/main_window.h"
#include "station/qt/cluster_rows.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"
#include "station/station.h"

namespace zirko {

namespace {
// Runs a handler when the mouse button is released over the watched widget.
class FiltroClic : public QObject {
 public:
  FiltroClic(QObject* padre, std::function<void()> f) : QObject(padre), f_(std::move(f)) {}
  // The event is passed on after the handler has run, so the watched widget still gets its own
  // click.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && f_) f_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};
}  // namespace

EscuchaDelPrograma::EscuchaDelPrograma(Partes p) : p_(p), log_(*p.cajas, kDireccionContacto) {
  MainWindow& w = *p_.ventana;
  Temporizadores& t = p_.estacion->timers();
  // datos_ is read at each call, not copied here, so the callsign appears as soon as
  // SetDatosEstacion has run; before that it is empty.
  log_.PonerIndicativoPropio([this] { return datos_ ? datos_->Texto(CampoEstacion::txtCallsign) : std::string(); });

  informe_ = std::make_unique<InformeEstacion>(VecinosInforme());
  t.FinProcesarFinal = [this] { informe_->FinEspera(); };

  OtraEstacion::Vecinos o;
  o.spot = &spot_nulo_;
  o.paises = p_.paises;
  o.log = &log_;
  o.tmrBuscarQSOenLogExterno = &t[Temporizadores::tmrBuscarQSOenLogExterno];
  Estacion* e = p_.estacion;
  o.utc = [e] { return e->reloj().UTCActual; };
  otra_ = std::make_unique<PanelOtraEstacion>(w, o);

  auto poner_destino = [&w](const std::string& c) {
    if (auto* d = qobject_cast<QLineEdit*>(w.Control(ControlPrincipal::txtDestination)))
      d->setText(QString::fromStdString(c));
  };
  w.spots().PonerDestino = poner_destino;

  filas_ = w.findChild<FilasCluster*>();
  if (filas_) {
    FilasCluster::Vecinos& f = filas_->vecinos;
    f.PonerDestino = poner_destino;
    f.IndicativoPropio = [this] { return datos_ ? datos_->Texto(CampoEstacion::txtCallsign) : std::string(); };
    f.TextoDial = [this] { return TextoDial(); };
    f.DialHz = [e] { return e->dial().DialHz(); };
    f.SintonizarDial = [e](const std::string& khz) { e->dial().Sintonizar(khz); };
    // The band is looked up in MHz. The divisor is a double so that the fraction stays: 14,066,400
    // Hz gives 14.0664, not 14.
    f.ColorDial = [e] { return BandaDeFrecuencia(e->dial().DialHz() / 1'000'000.0).Color; };
    f.Transmitiendo = [e] { return e->modem().Transmitiendo(); };
    f.spot = &spot_nulo_;
  }

  EventosPrincipal::Vecinos ev;
  ev.rig = p_.rig;
  Remoto* remoto = p_.remoto;
  ev.RemotoCliente = [remoto] { return remoto && remoto->RemotoCliente(); };
  eventos_ = std::make_unique<EventosPrincipal>(*p_.reloj, ev);
  if (QWidget* cat = w.Control(ControlPrincipal::txtCAT)) {
    filtro_cat_ = new FiltroClic(cat, [this] { eventos_->txtCAT_Click(); });
    cat->installEventFilter(filtro_cat_);
  }
}

EscuchaDelPrograma::~EscuchaDelPrograma() {
  // The filter belongs to the CAT box and its handler uses this object, so it must go first. If
  // the box has already deleted it, the QPointer is null and the delete does nothing.
  delete filtro_cat_;
  p_.estacion->timers().FinProcesarFinal = nullptr;
  p_.ventana->spots().PonerDestino = nullptr;
  if (filas_) filas_->vecinos = {};
}

InformeEstacion::Vecinos EscuchaDelPrograma::VecinosInforme() {
  InformeEstacion::Vecinos v;
  Estacion* e = p_.estacion;
  v.modem = &e->modem();
  v.ventana = this;
  v.servidor = servidor_;
  v.datos = datos_;
  v.paises = p_.paises;
  v.log = &log_;
  v.rig = p_.rig;
  v.cajas = p_.cajas;
  v.tmrProcesarFinal = &e->timers()[Temporizadores::tmrProcesarFinal];
  v.utc = [e] { return e->reloj().UTCActual; };
  v.dial_hz = [e] { return e->dial().DialHz(); };
  return v;
}

void EscuchaDelPrograma::SetDatosEstacion(const StationDataWindow* d) {
  datos_ = d;
  informe_->SetDatos(d);
}

void EscuchaDelPrograma::SetServidorSpots(Spots* s) {
  // A null argument means detach and brings back the Null server, so the report, the cluster rows
  // and the other station's panel are always given a real object, the same one for all three.
  servidor_ = s ? s : &servidor_nulo_;
  informe_->SetServidor(servidor_);
  if (filas_) filas_->vecinos.spot = servidor_;
  otra_->logica().SetSpots(servidor_);
}

void EscuchaDelPrograma::InsertarLinea(int panel, const std::string& texto, int32_t color) {
  p_.ventana->spots().InsertarLinea(panel, texto, color);
}

bool EscuchaDelPrograma::AlarmaON() const { return p_.ventana->imgONAlarmVisible(); }

std::string EscuchaDelPrograma::TextoDial() const { return p_.ventana->TextoDial(); }

}  // namespace zirko
