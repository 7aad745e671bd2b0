/*
 * Shows the beacon pause as a slider position and leaves the arithmetic to logica_. Entry points
 * such as showEvent and the slider's accessors first call Referencia, which lets carga_ decide
 * whether Form_Load must run. Form_Load reads the stored position through config_, then the
 * slider's value goes to logica_, whose two texts fill the labels; a slider move joins the same
 * path at sldBeacon_Scroll. OK stores the position and leaves the window loaded, while a close
 * through done unloads it.
 */
#include "settings/qt/beacon_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/qt/screen_fit.h"
#include "settings/configuration.h"

namespace zirko {

// A null interruptor is replaced by sin_interruptor_, so logica_ gets a usable pointer. That
// member must stay declared before logica_, since members are built in declaration order.
frmTemporizadorBeacon::frmTemporizadorBeacon(Configuracion* config, std::function<CicloModo()> ciclo,
                                             InterruptorBeacon* interruptor, QWidget* parent)
    : QDialog(parent),
      config_(config),
      logica_(std::move(ciclo), interruptor ? interruptor : &sin_interruptor_) {
  setObjectName(QStringLiteral("frmTemporizadorBeacon"));
  setWindowTitle(QStringLiteral("Beacon "));
  setModal(false);
  auto* principal = new QVBoxLayout(this);
  TamanoDeSuContenido(*this);
  fraBeaconTimer = new QGroupBox(QStringLiteral("Beacon Timer"), this);
  fraBeaconTimer->setObjectName(QStringLiteral("fraBeaconTimer"));
  MapearControl(ControlTemporizadorBeacon::fraBeaconTimer, fraBeaconTimer);
  auto* rejilla = new QGridLayout(fraBeaconTimer);
  sldBeaconControl = new QSlider(Qt::Horizontal, fraBeaconTimer);
  sldBeaconControl->setObjectName(QStringLiteral("sldBeacon"));
  sldBeaconControl->setRange(1, kPosicionesBeacon);
  sldBeaconControl->setPageStep(1);
  sldBeaconControl->setTickPosition(QSlider::TicksBelow);
  sldBeaconControl->setTickInterval(1);
  sldBeaconControl->setMinimumWidth(240);
  lblX = new QLabel(fraBeaconTimer);
  lblX->setObjectName(QStringLiteral("lblX"));
  lblX->setMinimumWidth(36);
  lblReloj = new QLabel(fraBeaconTimer);
  lblReloj->setObjectName(QStringLiteral("lblReloj"));
  QFont grande = lblReloj->font();
  grande.setPointSize(grande.pointSize() + 6);
  grande.setBold(true);
  lblReloj->setFont(grande);
  lblReloj->setAlignment(Qt::AlignCenter);
  rejilla->addWidget(sldBeaconControl, 0, 0);
  rejilla->addWidget(lblX, 0, 1);
  rejilla->addWidget(lblReloj, 1, 0, 1, 2);
  principal->addWidget(fraBeaconTimer);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  principal->addWidget(cmdOK, 0, Qt::AlignHCenter);
  // Connected after setRange, which lifts the slider's initial 0 to 1: connected earlier, that
  // change would run the scroll handler before lblX and lblReloj exist.
  connect(sldBeaconControl, &QSlider::valueChanged, this, [this] { sldBeacon_Scroll(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  if (config_) config_->PonerTemporizadorBeacon(this);
}

void frmTemporizadorBeacon::Referencia() {
  carga_.Usar([this] { Form_Load(); });
}

void frmTemporizadorBeacon::Form_Load() {
  carga_.Cargar([this] {
    if (config_) config_->LeerBeacon();
  });
  // PonerSldBeacon blocks the slider's signal, so a position set that way leaves the labels stale;
  // this explicit call brings them up to date.
  sldBeacon_Scroll();
}

void frmTemporizadorBeacon::CalcularTiempoBeacon() {
  // Form_Load comes back here through sldBeacon_Scroll once the position is loaded, so that nested
  // call does the computing and this one has to return.
  if (carga_.PorCargar()) {
    Form_Load();  // computes from the stored position
    return;
  }
  logica_.CalcularTiempoBeacon(sldBeaconControl->value());
  lblX->setText(QString::fromStdString(logica_.lblX()));
  lblReloj->setText(QString::fromStdString(logica_.lblReloj()));
}

void frmTemporizadorBeacon::sldBeacon_Scroll() { CalcularTiempoBeacon(); }

// Reading may trigger the load, which changes the window; hence the cast in a const method.
int frmTemporizadorBeacon::sldBeacon() const {
  const_cast<frmTemporizadorBeacon*>(this)->Referencia();
  return sldBeaconControl->value();
}

void frmTemporizadorBeacon::PonerSldBeacon(int valor) {
  Referencia();
  QSignalBlocker bloqueo(sldBeaconControl);
  // QSlider holds the value to its range, so a 0 becomes 1.
  sldBeaconControl->setValue(valor);
}

void frmTemporizadorBeacon::cmdOK_Click() {
  Referencia();
  if (config_) config_->GuardarBeacon();
  logica_.ReiniciarBeaconActivo();
  // What was stored is what the window shows: it stays loaded.
  QDialog::done(Accepted);
}

void frmTemporizadorBeacon::showEvent(QShowEvent* evento) {
  Referencia();
  QDialog::showEvent(evento);
}

// Escape and the title bar's close button get here through reject. cmdOK_Click names QDialog::done
// explicitly to bypass this override and its unload.
void frmTemporizadorBeacon::done(int resultado) {
  // Closed without OK: the moved slider is forgotten; TiempoBeacon keeps its
  // value until the next reference reloads the stored position.
  carga_.Descargar();
  QDialog::done(resultado);
}

}  // namespace zirko
