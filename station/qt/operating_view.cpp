// The main window's operating controls: what the handlers of Operacion set
// on the widgets, and the widgets' events wired to those handlers.
#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include "platform/qt/window_front.h"

#include "station/qt/main_window.h"
#include "station/station.h"

namespace zirko {

namespace {
std::string IndiceVista(const std::string& nombre, int i) { return nombre + "(" + std::to_string(i) + ")"; }
}  // namespace

Operacion* MainWindow::Op() const { return estacion_ ? &estacion_->operacion() : nullptr; }

void MainWindow::ConectarOperacion() {
  auto op = [this](auto f) {
    return [this, f] {
      if (Operacion* o = Op()) f(*o);
    };
  };
  using C = ControlPrincipal;
  // Switches: a click on the visible picture flips the switch.
  struct Par {
    C marco;
    void (Operacion::*on)();
    void (Operacion::*off)();
  } const kPares[] = {
      {C::FraBeacon, &Operacion::imgONBeacon_Click, &Operacion::imgOFFBeacon_Click},
      {C::fraTune, &Operacion::imgTuneON_Click, &Operacion::imgTuneOFF_Click},
      {C::fraModo, &Operacion::imgONMode_Click, &Operacion::imgOFFMode_Click},
      {C::fraTuner, &Operacion::imgONTuner_Click, &Operacion::imgOFFTuner_Click},
      {C::fraAlarma, &Operacion::imgONAlarm_Click, &Operacion::imgOFFAlarm_Click},
      {C::fraWaterFall, &Operacion::imgONWaterFall_Click, &Operacion::imgOFFWaterFall_Click},
  };
  for (const Par& p : kPares) {
    InterruptorDoble* i = interruptores_.at(p.marco);
    auto on = p.on;
    auto off = p.off;
    connect(i, &InterruptorDoble::onClicked, this, op([on](Operacion& o) { (o.*on)(); }));
    connect(i, &InterruptorDoble::offClicked, this, op([off](Operacion& o) { (o.*off)(); }));
  }
  // Dial arrows and the calling frequencies.
  connect(dial_->pctFlechaArriba, &Imagen::clicked, this, op([](Operacion& o) { o.pctFlechaArriba_Click(); }));
  connect(dial_->pctFlechaAbajo, &Imagen::clicked, this, op([](Operacion& o) { o.pctFlechaAbajo_Click(); }));
  for (int i = 1; i <= 19; ++i)
    connect(Menu({C::mnuFrequenciesList, i}), &QAction::triggered, this, [this, i] {
      if (Operacion* o = Op()) {
        // A menu click ticks the item by itself; the dial hook decides the ticks.
        Menu({C::mnuFrequenciesList, i})->setChecked(false);
        o->mnuFrequenciesList_Click(i);
      }
    });
  for (int i = 1; i <= 7; ++i)
    connect(menus_[IndiceVista("mnuColour", i)], &QAction::triggered, this, [this, i] { mnuColour_Click(i); });
  for (int i = 1; i <= 2; ++i)
    connect(menus_[IndiceVista("mnuColorWaterfall", i)], &QAction::triggered, this, [this, i] { mnuColorWaterfall_Click(i); });
  for (int i = 1; i <= 15; ++i)
    connect(menus_[IndiceVista("mnuTipoIdioma", i)], &QAction::triggered, this, [this, i] { mnuTipoIdioma_Click(i); });
  for (int i = 1; i <= 8; ++i)
    connect(Menu({C::mnuListaUsuarios, i}), &QAction::triggered, this,
            op([i](Operacion& o) { o.mnuListaUsuarios_Click(i); }));
  for (int i = 1; i <= 3; ++i)
    connect(menus_[IndiceVista("mnuSkedsOpcion", i)], &QAction::triggered, this,
            op([i](Operacion& o) { o.mnuSkedsOpcion_Click(i); }));
  for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20})
    connect(menus_[IndiceVista("mnuVoacapA", i)], &QAction::triggered, this, op([i](Operacion& o) { o.mnuVoacapA_Click(i); }));
  for (int i : {1, 2, 3, 4, 6})
    connect(menus_[IndiceVista("mnuHelpA", i)], &QAction::triggered, this, op([i](Operacion& o) { o.mnuHelpA_Click(i); }));
  for (ControlPrincipal m : {C::mnuOperator, C::mnuEQSL, C::mnuHRDLog, C::mnuHAMLog, C::mnuRig, C::mnuTarjetaSonido,
                             C::mnuAlarma, C::mnuRemote, C::mnuUserProfiles, C::mnuBeacon, C::mnuDonate, C::mnuPIC,
                             C::mnuQSO, C::mnuTV})
    connect(Menu(m), &QAction::triggered, this, op([m](Operacion& o) { o.MostrarVentanaDeMenu(m); }));
  // Buttons and pictures.
  auto boton = [this](C id) { return static_cast<QAbstractButton*>(Control(id)); };
  connect(boton(C::cmdTune), &QAbstractButton::clicked, this, op([](Operacion& o) { o.cmdTune_Click(); }));
  connect(boton(C::cmdVoacapShort), &QAbstractButton::clicked, this,
          op([](Operacion& o) { o.cmdVoacapShort_Click(); }));
  connect(boton(C::cmdVoacapLong), &QAbstractButton::clicked, this, op([](Operacion& o) { o.cmdVoacapLong_Click(); }));
  connect(boton(C::cmdADIF), &QAbstractButton::clicked, this, op([](Operacion& o) { o.cmdADIF_Click(); }));
  auto* qrz = static_cast<Imagen*>(Control(C::imgQRZ));
  connect(qrz, &Imagen::clicked, this, op([](Operacion& o) { o.imgQRZ_Click(); }));
  qrz->setMouseTracking(true);
  auto* alarma = static_cast<Imagen*>(Control(C::pctDetenerAlarma));
  connect(alarma, &Imagen::clicked, this, op([](Operacion& o) { o.pctDetenerAlarma_Click(); }));
  // Level bars: Scroll while the thumb is dragged, Change for every other move
  // and once when the thumb is let go. A dragged thumb tells its move before
  // the bar takes the new value: the handlers run once the bar holds it.
  connect(vsbPotencia_, &QScrollBar::valueChanged, this, [this] {
    if (Operacion* o = Op()) vsbPotencia_->isSliderDown() ? o->vsbPotencia_Scroll() : o->vsbPotencia_Change();
  });
  connect(vsbPotencia_, &QScrollBar::sliderReleased, this, op([](Operacion& o) { o.vsbPotencia_Change(); }));
  auto* af = static_cast<QScrollBar*>(Control(C::vsbAF));
  connect(af, &QScrollBar::valueChanged, this, op([](Operacion& o) { o.vsbAF_Change(); }));
  auto* tentec = static_cast<QScrollBar*>(Control(C::vsbAFTenTec));
  connect(tentec, &QScrollBar::valueChanged, this, [this, tentec] {
    if (tentec->isSliderDown())
      if (Operacion* o = Op()) o->vsbAFTenTec_Scroll();
  });
}

// txtMute, txtRemote and txtTemporizadorBeacon act as buttons; imgQRZ's tool
// tip follows the other station.
bool MainWindow::ClickEnCaja(QObject* o, QEvent* e) {
  using C = ControlPrincipal;
  if (!o->isWidgetType() || !Op()) return false;
  if (e->type() == QEvent::MouseMove && o == Control(C::imgQRZ)) {
    static_cast<QWidget*>(o)->setToolTip(QString::fromStdString(Op()->TooltipQRZ()));
    return false;
  }
  if (e->type() != QEvent::MouseButtonPress) return false;
  if (o == Control(C::txtMute)) Op()->txtMute_Click();
  else if (o == Control(C::txtRemote)) Op()->txtRemote_Click();
  else if (o == Control(C::txtTemporizadorBeacon)) Op()->txtTemporizadorBeacon_Click();
  else return false;
  return true;
}

void MainWindow::BotonTX(const std::string& caption, int32_t color) {
  cmdTX_RX_->setText(QString::fromStdString(caption));
  QPalette p = cmdTX_RX_->palette();
  p.setColor(QPalette::Button, ColorDeVB(color));
  p.setColor(QPalette::ButtonText, Qt::white);
  cmdTX_RX_->setPalette(p);
  cmdTX_RX_->setAutoFillBackground(true);
}

void MainWindow::BotonTXHabilitar(bool on) { cmdTX_RX_->setEnabled(on); }

void MainWindow::MostrarControl(IdControl c, bool visible) {
  if (QWidget* w = Control(c))
    w->setVisible(visible);
  else if (QAction* a = Menu(c))
    a->setVisible(visible);
}

void MainWindow::Habilitar(IdControl c, bool on) {
  if (QWidget* w = Control(c))
    w->setEnabled(on);
  else if (QAction* a = Menu(c))
    a->setEnabled(on);
}

bool MainWindow::Habilitado(IdControl c) const {
  if (QWidget* w = Control(c)) return w->isEnabled();
  if (QAction* a = Menu(c)) return a->isEnabled();
  return false;
}

void MainWindow::Texto(IdControl c, const std::string& texto) {
  QWidget* w = Control(c);
  const QString t = QString::fromStdString(texto);
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(t);
  else if (auto* e = qobject_cast<QLabel*>(w)) e->setText(t);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
}

void MainWindow::Color(IdControl c, int32_t color) {
  QWidget* w = Control(c);
  if (!w) return;
  colores_[c] = color;
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ColorDeVB(color));
  p.setColor(QPalette::Window, ColorDeVB(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
  if (c == ControlPrincipal::txtRemote) PublicarFoto();
}

int32_t MainWindow::ColorDe(IdControl c) const {
  auto it = colores_.find(c);
  return it == colores_.end() ? 0 : it->second;
}

void MainWindow::Marcar(IdControl m, bool marcado) {
  if (QAction* a = Menu(m)) a->setChecked(marcado);
}

bool MainWindow::Marcado(IdControl m) const {
  QAction* a = Menu(m);
  return a && a->isChecked();
}

std::string MainWindow::CaptionDe(IdControl c) const {
  QWidget* w = Control(c);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (QAction* a = Menu(c)) return a->text().toStdString();
  return {};
}

void MainWindow::PonerCaption(IdControl c, const std::string& texto) {
  if (Control(c)) Texto(c, texto);
  else if (QAction* a = Menu(c)) a->setText(QString::fromStdString(texto));
}

void MainWindow::SubrayarDestination(bool on) {
  QWidget* d = Control(ControlPrincipal::txtDestination);
  QFont f = d->font();
  f.setUnderline(on);
  d->setFont(f);
}

void MainWindow::ValorProgreso(double valor) {
  auto* b = static_cast<QProgressBar*>(Control(ControlPrincipal::ProgressBar));
  b->setRange(0, 1000);
  b->setValue(static_cast<int>(valor * 10.0));
}

void MainWindow::BorrarWaterfall() {
  if (AlBorrarWaterfall) AlBorrarWaterfall();
  pctWaterfall_->update();
}

void MainWindow::BarraPotencia(int& minimo, int& maximo, int& valor) const {
  minimo = vsbPotencia_->minimum();
  maximo = vsbPotencia_->maximum();
  valor = vsbPotencia_->value();
}

int MainWindow::ValorBarra(ControlPrincipal barra) const {
  auto* b = qobject_cast<QScrollBar*>(Control(barra));
  return b ? b->value() : 0;
}

void MainWindow::MostrarVentana(VentanaPrograma v) {
  if (AlMostrarVentana) AlMostrarVentana(v);
  if (QWidget* w = ventanas_[v]) AlFrente(*w);
}

// The sound-card and operator data windows belong to the settings; the
// program attaches them here.
void MainWindow::HabilitarTarjetaSonidoOK(bool on) {
  if (AlHabilitarTarjetaSonidoOK) AlHabilitarTarjetaSonidoOK(on);
}
void MainWindow::MostrarCATpower() {
  if (AlMostrarCATpower) AlMostrarCATpower();
}
bool MainWindow::CATpowerMarcado() const { return AlCATpowerMarcado && AlCATpowerMarcado(); }
void MainWindow::PotenciaDatosEstacion(const std::string& texto) {
  if (AlPotenciaDatosEstacion) AlPotenciaDatosEstacion(texto);
}

}  // namespace zirko
