/*
 * Builds the SDR panel and links its widgets to the board (placa_) and the I/Q corrections (iq_).
 * Operator moves go through the handlers into those two objects and end in Avisar, while the
 * setters that load stored values mostly block signals or call the handler themselves. Choosing a
 * type applies the visibility rules, then sets up, opens and tunes the board. The rules and the
 * monitor report run only while the sdr_seleccionado callback is set and returns true.
 */
#include "rig/sdr/qt/sdr_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace zirko {

namespace {

// Positions in ControlesTipoSDR are in twips; 3960 becomes 264 pixels and 2400 becomes 160.
constexpr int kTwipsPorPixel = 15;

// The parent widget owns the label, so nobody deletes it by hand.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, QRect g) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  l->setGeometry(g);
  return l;
}

QSlider* Deslizador(QWidget* padre, const char* nombre, int min, int max, int paso, int pagina, int marca,
                    const char* tip, QRect g) {
  auto* s = new QSlider(Qt::Horizontal, padre);
  s->setObjectName(nombre);
  s->setRange(min, max);
  s->setSingleStep(paso);
  s->setPageStep(pagina);
  s->setTickInterval(marca);
  s->setTickPosition(QSlider::TicksBelow);
  s->setToolTip(tip);
  s->setGeometry(g);
  return s;
}

// One adjustment frame: phase, gain and delay sliders, "Fine" and the swap button.
QGroupBox* Marco(QWidget* padre, bool rx, QSlider*& fase, QSlider*& ganancia, QSlider*& retardo, QCheckBox*& fino,
                 QPushButton*& lr) {
  auto* f = new QGroupBox(padre);
  f->setObjectName(rx ? "fraSDRRX" : "fraSDRTX");
  f->setGeometry(0, 0, 392, 100);
  const char* sufijo = rx ? "RX" : "TX";
  Etiqueta(f, "", "Phase", {8, 20, 50, 20});
  Etiqueta(f, "", "Gain", {8, 44, 50, 20});
  Etiqueta(f, "", "Delay", {8, 68, 50, 20});
  // The joined name is a temporary that lives until the call ends, which is enough because
  // setObjectName keeps its own copy.
  fase = Deslizador(f, (std::string("sldPhase") + sufijo).c_str(), -800, 800, 1, 10, 160,
                    "Phase Adjustment to Tune to Null Opposite Sideband Image", {60, 18, 236, 22});
  ganancia = Deslizador(f, (std::string("sldGain") + sufijo).c_str(), -500, 500, 1, 10, 100,
                        "Amplitude Adjustment to Tune to Null Opposite Sideband Image", {60, 42, 236, 22});
  retardo = Deslizador(f, (std::string("sldDelay") + sufijo).c_str(), -4, 4, 1, 1, 1,
                       "Delay Adjustment to Tune to Null Opposite Sideband Image", {60, 66, 236, 22});
  fino = new QCheckBox("Fine", f);
  fino->setObjectName((std::string("chkFine") + sufijo).c_str());
  fino->setGeometry(304, 18, 80, 22);
  lr = new QPushButton("L<-->R", f);
  lr->setObjectName(rx ? "cmdLRInput" : "cmdLROutput");
  lr->setToolTip(rx ? "Swap inputs" : "Swap outputs");
  lr->setGeometry(304, 50, 80, 26);
  return f;
}

}  // namespace

// Keeps references to the board and the corrections, so both must outlive the panel. Signals are
// connected last, so filling the list and setting ranges runs no handler.
PanelSDR::PanelSDR(PlacaSDR& placa, CorreccionesIQ& iq, QWidget* parent)
    : QWidget(parent), placa_(placa), iq_(iq) {
  setObjectName("PanelSDR");
  setMinimumSize(396, 372);
  lblTipoSDR_ = Etiqueta(this, "lblTipoSDR", "SDR:", {8, 10, 40, 20});
  cboTipoSDR_ = new QComboBox(this);
  cboTipoSDR_->setObjectName("cboTipoSDR");
  cboTipoSDR_->setGeometry(50, 8, 170, 24);
  for (const EntradaTipoSDR& e : kTiposSDR) cboTipoSDR_->addItem(e.texto);
  lblStatusSDR_ = Etiqueta(this, "lblStatusSDR", "", {230, 8, 110, 24});
  lblStatusSDR_->setAlignment(Qt::AlignCenter);
  lblStatusSDR_->setAutoFillBackground(true);
  lblMensajePMSDR_ =
      Etiqueta(this, "lblMensajePMSDR", "Firmware version 2.2.1 or higher required", {8, 36, 330, 18});
  lblMensajePMSDR_->hide();
  lblVFO_ = Etiqueta(this, "lblVFO", "VFO =", {8, 60, 44, 20});
  txtLO_ = new QLineEdit("14.318", this);
  txtLO_->setObjectName("txtLO");
  txtLO_->setGeometry(54, 58, 70, 22);
  lbl4_ = Etiqueta(this, "lbl4", "/ 4", {128, 60, 30, 20});
  lblMhz_ = Etiqueta(this, "lblMhz", "Mhz", {160, 60, 40, 20});
  fraOffset_ = new QGroupBox("Offset (Hz)", this);
  fraOffset_->setObjectName("fraOffset");
  fraOffset_->setGeometry(8, 86, 240, 64);
  sldOffset_ = Deslizador(fraOffset_, "sldOffset", -200, 200, 10, 80, 20, "Freq Offset Adjustment", {8, 24, 224, 28});
  chkMonitor_ = new QCheckBox("AF Monitor", this);
  chkMonitor_->setObjectName("chkMonitor");
  chkMonitor_->setGeometry(260, 110, 120, 22);
  fraSDRRX_ = Marco(this, true, sldPhaseRX_, sldGainRX_, sldDelayRX_, chkFineRX_, cmdLRInput_);
  fraSDRTX_ = Marco(this, false, sldPhaseTX_, sldGainTX_, sldDelayTX_, chkFineTX_, cmdLROutput_);
  // Both frames begin at the same top, 264 pixels, which works because the transmit frame starts
  // hidden; a type that shows both moves the receive frame up.
  fraSDRRX_->move(4, 3960 / kTwipsPorPixel);
  fraSDRTX_->move(4, 3960 / kTwipsPorPixel);
  fraSDRTX_->hide();
  fraSDRRX_->setTitle(QString::fromStdString(iq_.sTextoAjusteRX));
  fraSDRTX_->setTitle(QString::fromStdString(iq_.sTextoAjusteTX));
  MostrarEstado(false, {});

  // activated fires only for the operator's choice, not for setCurrentIndex, so ElegirTipo has to
  // call the handler itself.
  connect(cboTipoSDR_, qOverload<int>(&QComboBox::activated), this, [this](int) { cboTipoSDR_Click(); });
  // textChanged also fires when the program changes the text, so PonerLO recalculates the offset
  // through this same path.
  connect(txtLO_, &QLineEdit::textChanged, this, [this] {
    placa_.CalcularOffsetSDR();
    Avisar();
  });
  // valueChanged fires for setValue too, which is why setters that only display a value block the
  // slider's signals first.
  connect(sldOffset_, &QSlider::valueChanged, this, [this] {
    placa_.sldOffset_Scroll();
    Avisar();
  });
  // clicked is not emitted by setChecked, so PonerMonitor and PonerFino run their handlers
  // explicitly.
  connect(chkMonitor_, &QCheckBox::clicked, this, [this] { chkMonitor_Click(); });
  connect(chkFineRX_, &QCheckBox::clicked, this, [this] { Fino(true); });
  connect(chkFineTX_, &QCheckBox::clicked, this, [this] { Fino(false); });
  connect(sldPhaseRX_, &QSlider::valueChanged, this, [this](int v) { MoverCorreccion(CampoIQ::FaseRX, v); });
  connect(sldGainRX_, &QSlider::valueChanged, this, [this](int v) { MoverCorreccion(CampoIQ::GananciaRX, v); });
  connect(sldPhaseTX_, &QSlider::valueChanged, this, [this](int v) { MoverCorreccion(CampoIQ::FaseTX, v); });
  connect(sldGainTX_, &QSlider::valueChanged, this, [this](int v) { MoverCorreccion(CampoIQ::GananciaTX, v); });
  // Delays go straight into the corrections object: there is one per path, not one per band, so no
  // record or title changes.
  connect(sldDelayRX_, &QSlider::valueChanged, this, [this](int v) {
    iq_.iRetardoRX = v;
    Avisar();
  });
  connect(sldDelayTX_, &QSlider::valueChanged, this, [this](int v) {
    iq_.iRetardoTX = v;
    Avisar();
  });
  connect(cmdLRInput_, &QPushButton::clicked, this, [this] {
    cmdLRInput_->setText(QString::fromStdString(iq_.CambiarLR(true)));
    Avisar();
  });
  connect(cmdLROutput_, &QPushButton::clicked, this, [this] {
    cmdLROutput_->setText(QString::fromStdString(iq_.CambiarLR(false)));
    Avisar();
  });
}

int PanelSDR::IndiceTipo() const { return cboTipoSDR_->currentIndex(); }

// A text not in the list gives index -1, which clears the choice; the handler then returns early
// and the panel and board keep their previous state.
void PanelSDR::ElegirTipo(const std::string& texto) {
  cboTipoSDR_->setCurrentIndex(cboTipoSDR_->findText(QString::fromStdString(texto), Qt::MatchExactly));
  cboTipoSDR_Click();
}

// Only refills the list: the type rules do not run and the board is not touched. An unknown text
// falls back to the first entry, where ElegirTipo would clear the choice.
void PanelSDR::LlenarTipos(const std::string& texto) {
  const QSignalBlocker b(cboTipoSDR_);
  cboTipoSDR_->clear();
  for (const EntradaTipoSDR& e : kTiposSDR) cboTipoSDR_->addItem(e.texto);
  cboTipoSDR_->setCurrentIndex(std::max(0, cboTipoSDR_->findText(QString::fromStdString(texto), Qt::MatchExactly)));
}

void PanelSDR::PonerCaminos(uint8_t rx, uint8_t tx) {
  rx_activo_ = rx;
  tx_activo_ = tx;
  Avisar();
}

void PanelSDR::cboTipoSDR_Click() {
  // Without a chosen SDR method or a valid entry nothing changes, including the active paths.
  if (!sdr_seleccionado || !sdr_seleccionado() || IndiceTipo() < 0) return;
  const ControlesTipoSDR c = ControlesDeTipoSDR(IndiceTipo());
  // The owner's callback gets the rules before the panel applies its own part, since some of them
  // concern controls outside this panel.
  if (al_elegir_tipo) al_elegir_tipo(c);
  lblMensajePMSDR_->setVisible(c.nota_pmsdr);
  fraSDRRX_->setVisible(c.rx_visible);
  // For the type with both paths, 2400 / 15 puts the receive frame at 160; being 100 high, it ends
  // just above the transmit frame at 264. With no top given, the frame does not move.
  if (c.rx_arriba) fraSDRRX_->move(fraSDRRX_->x(), *c.rx_arriba / kTwipsPorPixel);
  fraSDRTX_->setVisible(c.tx_visible);
  chkMonitor_->setVisible(c.monitor_visible);
  for (QWidget* w : {static_cast<QWidget*>(txtLO_), static_cast<QWidget*>(lblVFO_), static_cast<QWidget*>(lblMhz_)})
    w->setVisible(c.lo_visible);
  lbl4_->setVisible(c.cuarto_visible);
  lblStatusSDR_->setVisible(c.estado_visible);
  fraOffset_->setVisible(c.offset_visible);
  rx_activo_ = c.rx_activo;
  tx_activo_ = c.tx_activo;
  // The board must know its type before it is opened, and it is tuned only after both. Types
  // without abrir_placa skip the opening but are still tuned.
  placa_.SetTipo(CodigoTipo());
  if (c.abrir_placa) {
    placa_.AbrirSDRUSB();
  }
  placa_.FrecuenciaSDR(dial ? dial() : 0, 1);
  // Reports the monitor box again, so the owner gets its state for the newly chosen type.
  chkMonitor_Click();
  Avisar();
}

void PanelSDR::chkMonitor_Click() {
  if (!sdr_seleccionado || !sdr_seleccionado()) return;
  if (al_monitor) al_monitor(chkMonitor_->isChecked());
}

// The colour shows only because the constructor turned on autoFillBackground for this label. An
// empty detail clears the previous tooltip.
void PanelSDR::MostrarEstado(bool en_linea, const std::string& detalle) {
  lblStatusSDR_->setText(en_linea ? "SDR ON LINE" : "USB ERROR");
  QPalette p = lblStatusSDR_->palette();
  p.setColor(QPalette::Window, en_linea ? QColor(0, 255, 0) : QColor(255, 0, 0));
  lblStatusSDR_->setPalette(p);
  lblStatusSDR_->setToolTip(QString::fromStdString(detalle));
}

// The sliders are set with their signals blocked, so the whole band change ends in a single Avisar
// instead of one per slider.
void PanelSDR::CargarCorreccionesBanda(int32_t hz) {
  MostrarVista(iq_.CargarCorreccionesBanda(hz));
  Avisar();
}

void PanelSDR::MostrarVista(const VistaIQ& v) {
  fraSDRRX_->setTitle(QString::fromStdString(v.titulo_rx));
  fraSDRTX_->setTitle(QString::fromStdString(v.titulo_tx));
  // Shown, not moved: the correction handlers do not run.
  const std::pair<QSlider*, int> valores[] = {{sldPhaseRX_, v.fase_rx},     {sldGainRX_, v.ganancia_rx},
                                              {sldPhaseTX_, v.fase_tx},     {sldGainTX_, v.ganancia_tx},
                                              {sldDelayRX_, v.retardo_rx},  {sldDelayTX_, v.retardo_tx}};
  for (const auto& [s, valor] : valores) {
    const QSignalBlocker b(s);
    s->setValue(valor);
  }
}

// Refreshes only the title of the path that moved. The slider is already in place, and values
// copied to other bands appear when those bands are loaded.
void PanelSDR::MoverCorreccion(CampoIQ campo, int valor) {
  const VistaIQ v = iq_.MoverDeslizador(campo, valor, dial ? dial() : 0);
  const bool rx = campo == CampoIQ::FaseRX || campo == CampoIQ::GananciaRX;
  (rx ? fraSDRRX_ : fraSDRTX_)->setTitle(QString::fromStdString(rx ? v.titulo_rx : v.titulo_tx));
  Avisar();
}

void PanelSDR::Fino(bool rx) {
  QSlider* fase = rx ? sldPhaseRX_ : sldPhaseTX_;
  QSlider* ganancia = rx ? sldGainRX_ : sldGainTX_;
  // The values are read before the range changes, so the fine range is centred on them: a phase of
  // 100 gets 80 to 120. Running this again with "Fine" ticked centres it anew.
  const RangoIQ r = RangoDeslizadoresIQ((rx ? chkFineRX_ : chkFineTX_)->isChecked(), fase->value(), ganancia->value());
  // A range change that moves a value is not an operator's move.
  const QSignalBlocker bf(fase), bg(ganancia);
  fase->setRange(r.fase_min, r.fase_max);
  fase->setTickInterval(r.fase_marca);
  ganancia->setRange(r.ganancia_min, r.ganancia_max);
  ganancia->setTickInterval(r.ganancia_marca);
}

// Load the slider values before calling this, because the fine range is built around them. At 0
// the phase range is -20 to 20, and a value of 300 set later would be cut to 20.
void PanelSDR::PonerFino(bool rx, bool tx) {
  chkFineRX_->setChecked(rx);
  Fino(true);
  chkFineTX_->setChecked(tx);
  Fino(false);
}

void PanelSDR::PonerMonitor(bool on) {
  chkMonitor_->setChecked(on);
  chkMonitor_Click();
}

// With the slider's signal blocked, the offset is recalculated once here, without the scroll
// handler or Avisar.
void PanelSDR::PonerOffset(int hz) {
  const QSignalBlocker b(sldOffset_);
  sldOffset_->setValue(hz);
  placa_.CalcularOffsetSDR();
}

// Changes the captions only; the swap flags in the corrections object are not touched. The mapping
// must match CambiarLR, where 1 is "L<-->R".
void PanelSDR::PonerLR(uint8_t entrada, uint8_t salida) {
  cmdLRInput_->setText(entrada == 1 ? "L<-->R" : "R<-->L");
  cmdLROutput_->setText(salida == 1 ? "L<-->R" : "R<-->L");
}

bool PanelSDR::FinoMarcado(bool rx) const { return (rx ? chkFineRX_ : chkFineTX_)->isChecked(); }
bool PanelSDR::MonitorMarcado() const { return chkMonitor_->isChecked(); }

// A text equal to the present one emits no textChanged, so nothing is recalculated then.
void PanelSDR::PonerLO(const std::string& texto) { txtLO_->setText(QString::fromStdString(texto)); }
std::string PanelSDR::LO() const { return txtLO_->text().toStdString(); }
int PanelSDR::Offset() const { return sldOffset_->value(); }

void PanelSDR::PonerIdioma(const std::string& rx, const std::string& tx) {
  // The band and the values shown after the text stay.
  auto poner = [](QGroupBox* marco, std::string& texto, const std::string& nuevo) {
    // The old text is copied before it is overwritten, since it marks where the kept part begins:
    // in "RX Adjust   20m Band" only "RX Adjust" is replaced. A title that does not start with it
    // becomes just the new text.
    const QString antes = QString::fromStdString(texto), titulo = marco->title();
    const QString resto = titulo.startsWith(antes) ? titulo.mid(antes.size()) : QString();
    texto = nuevo;
    marco->setTitle(QString::fromStdString(nuevo) + resto);
  };
  // An empty translation keeps the present one. The new text is stored in the corrections object,
  // so titles built later use it too.
  if (!rx.empty()) poner(fraSDRRX_, iq_.sTextoAjusteRX, rx);
  if (!tx.empty()) poner(fraSDRTX_, iq_.sTextoAjusteTX, tx);
}

}  // namespace zirko
