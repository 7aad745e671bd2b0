/*
 * Builds the rig set-up window and turns its controls into settings for the CAT engine and the
 * keying. Each PTT method has a click operation that drops the current link, resets the visible
 * controls and, for CAT, starts a connection; the engine's state comes back through EstadoCAT,
 * which shows what the model offers. A profile load runs AplicarAjustes, which stores the saved
 * names, fills the lists in Form_Load and then calls the same click operations. Selections set by
 * code do not start these operations, so the caller runs them itself where they are wanted.
 */
#include "rig/qt/rig_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "radio/bands.h"
#include "rig/command_slots.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/serial/port_list.h"
#include "rig/transverter.h"

namespace zirko {

namespace {

struct FilaBanda {
  const char* nombre;
  int r, g, b;
};
// The order is that of the rows and of the saved antennas: index 0, LF, is row 1 for
// optAntena_Click and antena[0] in AjustesRig. The names must match those of BandaDeFrecuencia
// apart from case, or a click on the row selects no antenna.
constexpr std::array<FilaBanda, VentanaRigQt::kFilasAntena> kBandas = {{
    {"LF", 84, 84, 84},     {"MF", 84, 84, 84},     {"160m", 102, 255, 51}, {"80m", 204, 51, 204},
    {"60m", 51, 51, 204},   {"40m", 51, 102, 204},  {"30m", 102, 204, 102}, {"20m", 255, 204, 0},
    {"17m", 255, 255, 51},  {"15m", 204, 153, 102}, {"12m", 142, 35, 35},   {"11m", 255, 102, 255},
    {"10m", 255, 102, 255}, {"6m", 255, 0, 0},
}};

std::string Mayusculas(std::string s) {
  // toupper is undefined for negative values, so the characters go in as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The length is passed because a string_view need not end in a zero.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString ColorFondo(uint32_t rgb) {
  // Six hex digits padded with zeros: 0x00FF00 gives #00ff00, where an unpadded ff00 would not
  // name that colour.
  return QString("background-color: #%1").arg(rgb, 6, 16, QChar('0'));
}

}  // namespace

// The window borrows the rig and the panel; both must outlive it, since its destructor still
// writes to them. Construir has to run first, as the mapping and the callbacks below use the
// widgets it creates.
VentanaRigQt::VentanaRigQt(RigCAT& rig, PanelSDR& sdr, QWidget* parent)
    : QDialog(parent), rig_(rig), sdr_panel_(sdr) {
  setObjectName("frmRig");
  setWindowTitle("Rig Setup");
  Construir();
  // addWidget makes the frame the panel's parent, which the destructor has to undo.
  fra_sdr_->layout()->addWidget(&sdr_panel_);
  sdr_panel_.show();
  using C = ControlRig;
  for (auto [c, w] : std::initializer_list<std::pair<C, QWidget*>>{
           {C::lblHRD, hrd_}, {C::lblCerrarDuenos, cerrar_duenos_}, {C::fraAntena, fra_antena_}, {C::lblPuerto, lbl_puerto_},
           {C::lblPuertoCW, lbl_puerto_cw_}, {C::fraSeleccionarPTT, fra_metodo_}, {C::lblCompany, lbl_marca_},
           {C::lblModel, lbl_modelo_}, {C::chkSWRProtection, swr_}, {C::lblTipoSDR, sdr_panel_.EtiquetaTipo()},
           {C::lblAyudaLineas, ayuda_lineas_}})
    MapearControl(c, w);
  sdr_panel_.sdr_seleccionado = [this] { return sdr_->isChecked(); };
  sdr_panel_.al_elegir_tipo = [this](const ControlesTipoSDR& c) { TipoSDRElegido(c); };
  rig_.al_cambiar_estado = [this](zirko::EstadoCAT e, const std::string& d) { EstadoCAT(e, d); };
  // The rig's SWR readings make the protection option available.
  rig_.al_opcion_swr = [this](bool mostrar) { swr_->setVisible(mostrar); };
  rig_.Manipulacion().SetAlCambiarLineas([this] { MostrarLineas(); });
  // Locked while a transmission runs.
  rig_.al_bloquear_controles = [this](bool bloquear, bool mensaje) {
    for (QWidget* w : std::initializer_list<QWidget*>{fra_metodo_, marcas_, fra_pin_, com_, fra_cw_, com_cw_,
                                                      fra_pin_cw_, fra_audio_, rescan_, sdr_panel_.Tipos(), qel_,
                                                      sld_offset_cat_})
      w->setDisabled(bloquear);
    for (QComboBox* c : modelos_) c->setDisabled(bloquear);
    // The SDR offset stays free under a tune tone.
    sdr_panel_.MarcoOffset()->setDisabled(bloquear && mensaje);
  };
}

VentanaRigQt::~VentanaRigQt() {
  // The panel is not the window's to delete.
  sdr_panel_.setParent(nullptr);
  // These hooks hold this window's pointer; left in place, the rig or the panel would call into a
  // destroyed object.
  sdr_panel_.sdr_seleccionado = nullptr;
  sdr_panel_.al_elegir_tipo = nullptr;
  rig_.al_cambiar_estado = nullptr;
  rig_.al_opcion_swr = nullptr;
  rig_.al_bloquear_controles = nullptr;
  rig_.Manipulacion().SetAlCambiarLineas(nullptr);
}

void VentanaRigQt::Construir() {
  // Widgets are made once here and later shown or hidden, so the operations can rely on the
  // pointers. The order of the additions to col is the order on the screen, and the last lines
  // hide what depends on the method, the model or the link.
  auto* raiz = new QHBoxLayout(this);
  auto* izquierda = new QWidget(this);
  izquierda->setFixedWidth(kAnchoNormal - 20);
  auto* col = new QVBoxLayout(izquierda);
  col->setContentsMargins(0, 0, 0, 0);
  raiz->addWidget(izquierda, 0, Qt::AlignTop);

  fra_metodo_ = new QGroupBox("Rig Control", izquierda);
  fra_metodo_->setObjectName("fraSeleccionarPTT");
  auto* fm = new QHBoxLayout(fra_metodo_);
  grupo_metodo_ = new QButtonGroup(this);
  auto metodo = [&](QRadioButton*& b, const char* texto, const char* nombre, void (VentanaRigQt::*op)()) {
    b = new QRadioButton(texto, fra_metodo_);
    b->setObjectName(nombre);
    fm->addWidget(b);
    grupo_metodo_->addButton(b);
    // clicked answers a click and not setChecked, so MarcarMetodo can mark a button without
    // starting its operation.
    connect(b, &QRadioButton::clicked, this, [this, op] { (this->*op)(); });
  };
  metodo(cat_, "CAT", "optCAT", &VentanaRigQt::optCAT_Click);
  metodo(nocat_, "COM", "optNOCAT", &VentanaRigQt::optNOCAT_Click);
  metodo(vox_, "VOX", "optVOX", &VentanaRigQt::optVOX_Click);
  metodo(sdr_, "SDR", "optSDR", &VentanaRigQt::optSDR_Click);
  col->addWidget(fra_metodo_);

  auto* rejilla = new QGridLayout();
  lbl_marca_ = new QLabel("Company", izquierda);
  lbl_marca_->setObjectName("lblCompany");
  marcas_ = new QComboBox(izquierda);
  marcas_->setObjectName("cboMarcas");
  // activated answers the user's choice and not setCurrentIndex, so code that selects a row has to
  // call the handler itself.
  connect(marcas_, &QComboBox::activated, this, [this] { cboMarcas_Click(); });
  lbl_modelo_ = new QLabel("Model", izquierda);
  lbl_modelo_->setObjectName("lblModel");
  rejilla->addWidget(lbl_marca_, 0, 0);
  rejilla->addWidget(marcas_, 0, 1);
  rejilla->addWidget(lbl_modelo_, 1, 0);
  for (int b = 0; b < 7; ++b) {
    auto* c = new QComboBox(izquierda);
    c->setObjectName(QString("cboEmisoras(%1)").arg(b));
    modelos_[static_cast<size_t>(b)] = c;
    rejilla->addWidget(c, 1, 1);  // all at the same place, at most one shown
    connect(c, &QComboBox::activated, this, [this, b] { cboEmisoras_Click(b); });
  }
  // The CAT port: a listed port, or any path typed (a virtual port, a rig
  // bridge); empty scans them all.
  lbl_puerto_cat_ = new QLabel("CAT Port", izquierda);
  lbl_puerto_cat_->setObjectName("lblPuertoCAT");
  com_cat_ = new QComboBox(izquierda);
  com_cat_->setObjectName("cboPuertoCAT");
  com_cat_->setEditable(true);
  com_cat_->setInsertPolicy(QComboBox::NoInsert);
  com_cat_->lineEdit()->setPlaceholderText("all ports");
  connect(com_cat_, &QComboBox::activated, this, [this] { cboPuertoCAT_Click(); });
  // Picking a row may end in both signals; the second finds the path unchanged in
  // cboPuertoCAT_Click and does nothing.
  connect(com_cat_->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboPuertoCAT_Click(); });
  rejilla->addWidget(lbl_puerto_cat_, 2, 0);
  rejilla->addWidget(com_cat_, 2, 1);
  col->addLayout(rejilla);

  comentario_ = new QLabel(izquierda);
  comentario_->setObjectName("lblComentario");
  comentario_->setWordWrap(true);
  comentario_->setTextFormat(Qt::PlainText);
  col->addWidget(comentario_);

  auto* enlace = new QHBoxLayout();
  estado_ = new QLabel(izquierda);
  estado_->setObjectName("lblStatus");
  estado_->setAlignment(Qt::AlignCenter);
  estado_->setMinimumWidth(130);
  estado_->setAutoFillBackground(true);
  detectado_ = new QLabel(izquierda);
  detectado_->setObjectName("lblCOMDetectado");
  detectado_->setTextFormat(Qt::PlainText);
  enlace->addWidget(estado_);
  enlace->addWidget(detectado_, 1);
  col->addLayout(enlace);
  hrd_ = new QLabel(
      "No rig answered. Another program may hold the port (another Zirko, rigctld, flrig, ModemManager): close it "
      "and press Re-Scan",
      izquierda);
  hrd_->setObjectName("lblHRD");
  hrd_->setStyleSheet("color: red");
  hrd_->setWordWrap(true);
  col->addWidget(hrd_);
  cerrar_duenos_ = new QLabel("Close what holds the port:", izquierda);
  cerrar_duenos_->setObjectName("lblCerrarDuenos");
  cerrar_duenos_->setStyleSheet("color: red");
  cerrar_duenos_->setWordWrap(true);
  col->addWidget(cerrar_duenos_);
  duenos_ = new QLabel(izquierda);
  duenos_->setObjectName("lblDuenos");
  duenos_->setStyleSheet("color: red");
  duenos_->setTextFormat(Qt::PlainText);
  duenos_->setWordWrap(true);
  col->addWidget(duenos_);

  // PTT port and line.
  auto* puerto = new QHBoxLayout();
  lbl_puerto_ = new QLabel("PTT Port", izquierda);
  lbl_puerto_->setObjectName("lblPuerto");
  com_ = new QComboBox(izquierda);
  com_->setObjectName("cboCOM");
  connect(com_, &QComboBox::activated, this, [this] { cboCOM_Click(); });
  puerto->addWidget(lbl_puerto_);
  puerto->addWidget(com_, 1);
  col->addLayout(puerto);
  // Builds the same three-button frame for PTT and for the CW keyer; cw tells Linea which group a
  // click belongs to, and sufijo keeps the object names apart.
  auto pines = [this](QGroupBox*& fra, std::array<QRadioButton*, 3>& pin, const char* nombre, const char* sufijo,
                      bool cw, QWidget* padre) {
    fra = new QGroupBox("PTT Pin", padre);
    fra->setObjectName(nombre);
    auto* l = new QHBoxLayout(fra);
    auto* g = new QButtonGroup(fra);
    const char* textos[3] = {"RTS", "DTR", "RTS+DTR"};
    const char* nombres[3] = {"optRTS", "optDTR", "optRTSDTR"};
    for (int k = 0; k < 3; ++k) {
      pin[static_cast<size_t>(k)] = new QRadioButton(textos[k], fra);
      pin[static_cast<size_t>(k)]->setObjectName(QString(nombres[k]) + sufijo);
      l->addWidget(pin[static_cast<size_t>(k)]);
      g->addButton(pin[static_cast<size_t>(k)]);
      // Lines are numbered from 1 in the settings: k = 0, 1, 2 becomes 1 for RTS, 2 for DTR and 3
      // for both.
      connect(pin[static_cast<size_t>(k)], &QRadioButton::clicked, this, [this, cw, k] { Linea(cw, k + 1); });
    }
  };
  pines(fra_pin_, pin_, "fraPin", "", false, izquierda);
  col->addWidget(fra_pin_);
  ayuda_lineas_ = new QLabel(
      "The port is opened when keying and its lines set at once: they may pulse for a moment at the open.",
      izquierda);
  ayuda_lineas_->setObjectName("lblAyudaLineas");
  ayuda_lineas_->setWordWrap(true);
  col->addWidget(ayuda_lineas_);

  fra_audio_ = new QGroupBox("PTT", izquierda);
  fra_audio_->setObjectName("fraAudioInput");
  auto* fa = new QHBoxLayout(fra_audio_);
  mic_ = new QRadioButton("Via CAT", fra_audio_);
  mic_->setObjectName("optMic");
  trasero_ = new QRadioButton("Via COM", fra_audio_);
  trasero_->setObjectName("optRearConnector");
  fa->addWidget(mic_);
  fa->addWidget(trasero_);
  connect(mic_, &QRadioButton::clicked, this, [this] { optMic_Click(); });
  connect(trasero_, &QRadioButton::clicked, this, [this] { optRearConnector_Click(); });
  col->addWidget(fra_audio_);

  // CW keyer.
  fra_cw_ = new QGroupBox("CW Keyer", izquierda);
  fra_cw_->setObjectName("frmCW");
  auto* fc = new QVBoxLayout(fra_cw_);
  auto* fila_cw = new QHBoxLayout();
  on_ = new QCheckBox("ON", fra_cw_);
  on_->setObjectName("chkON");
  connect(on_, &QCheckBox::clicked, this, [this] { chkON_Click(); });
  lbl_puerto_cw_ = new QLabel("PTT Port:", fra_cw_);
  lbl_puerto_cw_->setObjectName("lblPuertoCW");
  com_cw_ = new QComboBox(fra_cw_);
  com_cw_->setObjectName("cboCOMCW");
  connect(com_cw_, &QComboBox::activated, this, [this] { cboCOMCW_Click(); });
  fila_cw->addWidget(on_);
  fila_cw->addWidget(lbl_puerto_cw_);
  fila_cw->addWidget(com_cw_, 1);
  fc->addLayout(fila_cw);
  pines(fra_pin_cw_, pin_cw_, "fraPinCW", "CW", true, fra_cw_);
  fc->addWidget(fra_pin_cw_);
  col->addWidget(fra_cw_);

  auto* opciones = new QHBoxLayout();
  swr_ = new QCheckBox("SWR Protection", izquierda);
  swr_->setObjectName("chkSWRProtection");
  connect(swr_, &QCheckBox::clicked, this, [this] { chkSWRProtection_Click(); });
  bloqueo_ = new QCheckBox("Lock on start-up", izquierda);
  bloqueo_->setObjectName("chkLock");
  // toggled also fires when code changes the box, unlike clicked; AplicarAjustes blocks it and
  // stores the option itself.
  connect(bloqueo_, &QCheckBox::toggled, this,
          [this](bool on) { rig_.Motor().Configuracion().opciones.bloqueo = on; });
  opciones->addWidget(swr_);
  opciones->addWidget(bloqueo_);
  col->addLayout(opciones);

  // VFO compensation of a CAT rig: the imported calibration, or the slider.
  qel_ = new QCheckBox("QEL VFO Compensation (0.0 ppm)", izquierda);
  qel_->setObjectName("chkQELOffset");
  qel_->setChecked(true);
  connect(qel_, &QCheckBox::clicked, this, [this] { chkQELOffset_Click(); });
  col->addWidget(qel_);
  fra_offset_cat_ = new QGroupBox("VFO Offset (ppm)", izquierda);
  fra_offset_cat_->setObjectName("fraOffsetCAT");
  auto* fo = new QHBoxLayout(fra_offset_cat_);
  sld_offset_cat_ = new QSlider(Qt::Horizontal, fra_offset_cat_);
  sld_offset_cat_->setObjectName("sldOffsetCAT");
  sld_offset_cat_->setRange(-30, 30);
  sld_offset_cat_->setSingleStep(1);
  sld_offset_cat_->setPageStep(5);
  sld_offset_cat_->setTickInterval(5);
  sld_offset_cat_->setTickPosition(QSlider::TicksBelow);
  auto* ppm = new QLabel("0", fra_offset_cat_);
  ppm->setObjectName("lblOffsetCAT");
  ppm->setMinimumWidth(24);
  connect(sld_offset_cat_, &QSlider::valueChanged, ppm, [ppm](int v) { ppm->setNum(v); });
  connect(sld_offset_cat_, &QSlider::valueChanged, this, [this] { sldOffsetCAT_Change(); });
  fo->addWidget(sld_offset_cat_, 1);
  fo->addWidget(ppm);
  col->addWidget(fra_offset_cat_);

  // The USB SDR board's controls go here.
  fra_sdr_ = new QGroupBox("SDR", izquierda);
  fra_sdr_->setObjectName("fraSDR");
  // The constructor puts the SDR panel into this layout, so the frame must have one by then.
  new QVBoxLayout(fra_sdr_);
  col->addWidget(fra_sdr_);

  auto* botones = new QHBoxLayout();
  rescan_ = new QPushButton("Connect", izquierda);
  rescan_->setObjectName("cmdReScan");
  connect(rescan_, &QPushButton::clicked, this, [this] { cmdReScan_Click(); });
  ok_ = new QPushButton("OK", izquierda);
  ok_->setObjectName("cmdOK");
  connect(ok_, &QPushButton::clicked, this, [this] { hide(); });
  botones->addWidget(rescan_);
  botones->addStretch(1);
  botones->addWidget(ok_);
  col->addLayout(botones);
  col->addStretch(1);

  // Antenna panel, right of the normal width.
  fra_antena_ = new QGroupBox("ANTENNA SELECTION", this);
  fra_antena_->setObjectName("fraAntena");
  fra_antena_->setFixedWidth(kAnchoAntenas - kAnchoNormal - 20);
  auto* fr = new QGridLayout(fra_antena_);
  for (int mitad = 0; mitad < 2; ++mitad) {
    auto* cabeza = new QLabel("1  2  3  4", fra_antena_);
    cabeza->setObjectName(mitad == 0 ? "Label4" : "Label5");
    fr->addWidget(cabeza, 0, mitad * 2 + 1);
  }
  for (int f = 0; f < kFilasAntena; ++f) {
    // Rows 0 to 6 go in the left half and 7 to 13 in the right: f = 9, the 15m row, gives half 1
    // and grid row 3, in columns 2 and 3.
    const int mitad = f / 7, fila = f % 7 + 1;
    auto* caja = new QLineEdit(kBandas[static_cast<size_t>(f)].nombre, fra_antena_);
    caja->setObjectName(QString("txtBanda(%1)").arg(f + 1));
    caja->setReadOnly(true);
    caja->setFixedWidth(48);
    banda_[static_cast<size_t>(f)] = caja;
    auto* grupo = new QWidget(fra_antena_);  // each row its own option group
    auto* gl = new QHBoxLayout(grupo);
    gl->setContentsMargins(0, 0, 0, 0);
    auto* g = new QButtonGroup(grupo);
    for (int k = 0; k < 4; ++k) {
      auto* b = new QRadioButton(grupo);
      b->setObjectName(QString("optAntena%1(%2)").arg(k + 1).arg(f + 1));
      g->addButton(b);
      gl->addWidget(b);
      antena_[static_cast<size_t>(f)][static_cast<size_t>(k)] = b;
      connect(b, &QRadioButton::clicked, this, [this, f, k] { optAntena_Click(f + 1, k + 1); });
    }
    antena_[static_cast<size_t>(f)][0]->setChecked(true);
    fr->addWidget(caja, fila, mitad * 2);
    fr->addWidget(grupo, fila, mitad * 2 + 1);
  }
  raiz->addWidget(fra_antena_, 0, Qt::AlignTop);
  fra_antena_->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{lbl_puerto_, com_, fra_pin_, ayuda_lineas_, fra_audio_, lbl_puerto_cw_,
                                                    com_cw_, fra_pin_cw_, hrd_, cerrar_duenos_, duenos_, swr_, bloqueo_,
                                                    fra_sdr_, detectado_, qel_, fra_offset_cat_, estado_})
    w->hide();
  setFixedWidth(kAnchoNormal);
}

// A method without a button gives null, which MarcarMetodo takes as a request to unmark them all;
// MetodoElegido asks only for the four that have one.
QRadioButton* VentanaRigQt::Metodo(MetodoPTT m) const {
  switch (m) {
    case MetodoPTT::CAT: return cat_;
    case MetodoPTT::LineasSinCAT: return nocat_;
    case MetodoPTT::VOX: return vox_;
    case MetodoPTT::SDR: return sdr_;
    default: return nullptr;
  }
}

MetodoPTT VentanaRigQt::MetodoElegido() const {
  for (MetodoPTT m : {MetodoPTT::CAT, MetodoPTT::LineasSinCAT, MetodoPTT::VOX, MetodoPTT::SDR})
    if (Metodo(m)->isChecked()) return m;
  return MetodoPTT::Ninguno;
}

int VentanaRigQt::TipoSDR() const {
  return sdr_panel_.CodigoTipo();
}

// Marks the option without running its operation; the keying follows it.
void VentanaRigQt::MarcarMetodo(MetodoPTT m) {
  const QSignalBlocker b(grupo_metodo_);
  if (QRadioButton* r = Metodo(m)) {
    r->setChecked(true);
  } else {
    // An exclusive group does not let its marked button be unmarked, so the rule is lifted while
    // the buttons are cleared.
    grupo_metodo_->setExclusive(false);
    for (QAbstractButton* x : grupo_metodo_->buttons()) x->setChecked(false);
    grupo_metodo_->setExclusive(true);
  }
  // The keying is told even when no button matches, so that it and the window agree on the method.
  rig_.ElegirMetodo(m);
}

void VentanaRigQt::ElegirFila(QComboBox* c, int fila) {
  // Selects a row, or none with -1, without letting the list's signals out.
  const QSignalBlocker b(c);
  c->setCurrentIndex(fila);
}

// The model by the brand list's selection and that brand's model list.
int VentanaRigQt::BuscarModeloElegido() const {
  const int b = marcas_->currentIndex();
  // 0 stands for no model: no brand selected, or a pair the table does not know. Callers then
  // leave the configured model as it is.
  if (b < 0 || b > 6) return 0;
  const int m = modelos_[static_cast<size_t>(b)]->currentIndex();
  return Emisoras().BuscarModelo(b, m).value_or(0);
}

void VentanaRigQt::closeEvent(QCloseEvent* e) {
  // Closing only hides the window; ignoring the event keeps Qt from closing it, and the link it
  // controls goes on.
  e->ignore();
  hide();
}

bool VentanaRigQt::event(QEvent* e) {
  const bool r = QDialog::event(e);
  // A frame hidden (the SDR controls, the PTT port) leaves no empty space:
  // the height follows what the window shows; the width is the window's own.
  // Both fixed, the user does not resize it (no resize handle under it).
  if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) && layout()) {
    const int alto = layout()->totalSizeHint().height();
    // The test stops a loop: setting the height can itself cause a layout request, so it is set
    // only while it differs or is not yet fixed.
    if (alto > 0 && (alto != height() || minimumHeight() != maximumHeight())) setFixedHeight(alto);
  }
  return r;
}

// ---- Settings ----

void VentanaRigQt::AplicarAjustes(const AjustesRig& a) {
  // The order matters here: drop the link, keep the saved names, fill the engine's ports and
  // configuration, load the lists, then run the operations for the method, audio path and keyer as
  // if the user had clicked them.
  MotorCAT& motor = rig_.Motor();
  // A profile switch while the link is up first drops the rig (VOX).
  if (motor.EnLinea()) optVOX_Click();
  tipo_sdr_guardado_ = a.tipo_sdr;
  marca_guardada_ = a.marca;
  modelo_guardado_ = a.modelo;
  lineas_ptt_ = a.lineas_ptt;
  lineas_cw_ = a.lineas_cw;
  guardados_.clear();
  // Only a name with a slash is a path worth listing: /dev/ttyUSB0 goes in, while COM3 or an empty
  // name does not.
  if (a.puerto.find('/') != std::string::npos) guardados_.push_back(a.puerto);
  escrito_ = a.puerto_cat;
  // The ports go in before AplicarAjustesRig gets the configuration, because guardado.puerto is a
  // position in this list, counted from 1.
  motor.Configuracion().puertos = RutasDe(ListarPuertos(escrito_, guardados_, raiz_puertos));
  AplicarAjustesRig(a, Emisoras(), motor.Configuracion());
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  e.puerto_ptt = a.puerto_ptt;
  e.puerto_cw = a.puerto_cw;
  // puerto_ptt is the port asked for and elegido_ptt the one selected in the list; the latter
  // stays empty until a row is chosen.
  e.elegido_ptt.clear();
  e.elegido_cw.clear();
  Form_Load();
  switch (a.ptt) {
    case MetodoPTT::CAT: optCAT_Click(); break;
    case MetodoPTT::VOX: optVOX_Click(); break;
    case MetodoPTT::SDR: optSDR_Click(); break;
    // Ninguno and unknown values end up at the COM method too.
    default: optNOCAT_Click(); break;
  }
  {
    const QSignalBlocker b1(mic_), b2(trasero_);
    (a.conector_trasero ? trasero_ : mic_)->setChecked(true);
  }
  if (a.conector_trasero) {
    optRearConnector_Click();
  } else {
    optMic_Click();
  }
  {
    const QSignalBlocker b(on_);
    on_->setChecked(a.manipulador_cw);
  }
  // Run for an unticked box as well: it closes the keyer's port and hides its controls.
  chkON_Click();
  {
    const QSignalBlocker b1(swr_), b2(bloqueo_);
    swr_->setChecked(a.proteccion_swr);
    bloqueo_->setChecked(a.bloqueo);
  }
  // The blocker above kept the toggled handler from storing this.
  motor.Configuracion().opciones.bloqueo = a.bloqueo;
  chkSWRProtection_Click();
  {
    // The values only: the connection puts the compensation in force.
    const QSignalBlocker b1(qel_), b2(sld_offset_cat_);
    qel_->setChecked(a.opcion_calibracion);
    if (a.offset_cat) sld_offset_cat_->setValue(*a.offset_cat);
  }
  for (int f = 1; f <= kFilasAntena; ++f) {
    const int k = a.antena[static_cast<size_t>(f - 1)];
    // Anything outside 1 to 4 means no antenna for the band: the row's buttons are all cleared and
    // 0 is stored, which TomarAjustes gives back as 0.
    if (k >= 1 && k <= 4) {
      Antena(f, k)->setChecked(true);
      // The click handler stores the choice and, if the row is the band in use under CAT, selects
      // the antenna at once.
      optAntena_Click(f, k);
    } else {
      auto* g = Antena(f, 1)->group();
      g->setExclusive(false);
      for (QAbstractButton* x : g->buttons()) x->setChecked(false);
      g->setExclusive(true);
      motor.Configuracion().antenas[static_cast<size_t>(f - 1)] = 0;
    }
  }
}

void VentanaRigQt::TomarAjustes(AjustesRig& a) const {
  // The engine's and the keying's values come first; the widgets then overwrite the fields they
  // own, so the order of these steps decides which value is saved.
  TomarAjustesRig(rig_.Motor().Configuracion(), Emisoras(), a);
  TomarManipulacion(rig_.Manipulacion().Elecciones(), a);
  a.puerto_cat = escrito_;
  a.tipo_sdr = sdr_panel_.Tipos()->currentText().toStdString();
  a.marca = marcas_->currentText().toStdString();
  const int b = marcas_->currentIndex();
  if (b >= 0 && b < 7) a.modelo = modelos_[static_cast<size_t>(b)]->currentText().toStdString();
  a.conector_trasero = trasero_->isChecked();
  a.manipulador_cw = on_->isChecked();
  a.proteccion_swr = swr_->isChecked();
  a.bloqueo = bloqueo_->isChecked();
  a.opcion_calibracion = qel_->isChecked();
  a.offset_cat = sld_offset_cat_->value();
  for (int f = 1; f <= kFilasAntena; ++f) {
    int k = 0;
    for (int j = 1; j <= 4; ++j)
      if (Antena(f, j)->isChecked()) k = j;
    a.antena[static_cast<size_t>(f - 1)] = k;
  }
}

// ---- Load, brand and model ----

void VentanaRigQt::Form_Load() {
  // Puts the window back to its narrow form, fills the lists from the model table and selects the
  // saved brand, model and SDR type. AplicarAjustes must have set the saved names before.
  fra_antena_->hide();
  setFixedWidth(kAnchoNormal);
  for (int f = 0; f < kFilasAntena; ++f) {
    const FilaBanda& b = kBandas[static_cast<size_t>(f)];
    banda_[static_cast<size_t>(f)]->setStyleSheet(QString("background-color: rgb(%1, %2, %3)").arg(b.r).arg(b.g).arg(b.b));
  }
  const TablaEmisoras& tabla = Emisoras();
  sdr_panel_.LlenarTipos(tipo_sdr_guardado_);
  cboTipoSDR_Click();
  {
    const QSignalBlocker b(marcas_);
    marcas_->clear();
    for (int m = 0; m < 7; ++m) marcas_->addItem(Q(tabla.Marca(m)));
  }
  for (int m = 0; m < 7; ++m) {
    QComboBox* c = modelos_[static_cast<size_t>(m)];
    const QSignalBlocker b(c);
    c->clear();
    for (int k = 0; k < 57; ++k) {
      const std::string_view n = tabla.Modelo(m, k);
      // The first empty name ends a brand's list, so list rows and table rows share the same
      // numbers, which BuscarModeloElegido needs.
      if (n.empty()) break;
      c->addItem(Q(n));
    }
    c->hide();
  }
  modelos_[0]->show();
  // A brand that is not in the table falls back to row 0; the same holds for the model below.
  int marca = 0;
  for (int m = 0; m < 7; ++m)
    if (tabla.Marca(m) == marca_guardada_) {
      marca = m;
      break;
    }
  // The port list is renewed before the model is selected, because cboEmisoras_Click may start a
  // scan over the engine's ports.
  ListarPuertosCAT();
  ElegirFila(marcas_, marca);
  cboMarcas_Click();
  int modelo = 0;
  for (int k = 0; k < 57; ++k)
    if (!tabla.Modelo(marca, k).empty() && tabla.Modelo(marca, k) == modelo_guardado_) {
      modelo = k;
      break;
    }
  // cboMarcas_Click has just cleared the model, so the saved one is selected after it and not
  // before.
  ElegirFila(modelos_[static_cast<size_t>(marca)], modelo);
  cboEmisoras_Click(marca);
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  // Values other than 1 and 2 become 3: a stored 0 gives RTS+DTR.
  e.ptt.elegida = lineas_ptt_ == 1 || lineas_ptt_ == 2 ? lineas_ptt_ : 3;
  e.cw_lineas.elegida = lineas_cw_ == 1 || lineas_cw_ == 2 ? lineas_cw_ : 3;
  rig_.ComprobarLineasPuertos();
  for (QComboBox* c : modelos_) c->hide();
  if (CATElegido()) modelos_[static_cast<size_t>(marca)]->show();
}

void VentanaRigQt::cboMarcas_Click() {
  const int elegida = marcas_->currentIndex();
  for (int a = 0; a < 7; ++a) {
    QComboBox* c = modelos_[static_cast<size_t>(a)];
    if (a == elegida) {
      c->show();
      // A new brand starts without a model, so the call below returns at its index test and no
      // scan starts until a model is picked.
      ElegirFila(c, -1);
      cboEmisoras_Click(a);
    } else {
      c->hide();
    }
  }
}

void VentanaRigQt::cboEmisoras_Click(int marca) {
  rescan_->setText("Re-Scan");
  // From here on a selected CAT model is needed. Form_Load calls this under whatever method is in
  // force, and the test keeps it from starting a scan under VOX, COM or SDR.
  if (!CATElegido() || marca < 0 || marca > 6 || modelos_[static_cast<size_t>(marca)]->currentIndex() < 0) return;
  if (cat_->isVisible()) cat_->setFocus();
  if (const int n = BuscarModeloElegido()) rig_.Motor().Configuracion().modelo = n;
  comentario_->setText(Q(rig_.Motor().Registro().Nota));
  rig_.Motor().BotonReScan(false);  // a detection scan for this model
}

// ---- PTT methods ----

void VentanaRigQt::MostrarListas(bool ver) {
  for (QWidget* w : std::initializer_list<QWidget*>{marcas_, lbl_marca_, lbl_modelo_, lbl_puerto_cat_, com_cat_})
    w->setVisible(ver);
  for (QComboBox* c : modelos_) c->hide();
  // The seven lists share one place in the grid, so they are all hidden before the current brand's
  // is shown.
  const int b = marcas_->currentIndex();
  if (ver && b >= 0 && b < 7) modelos_[static_cast<size_t>(b)]->show();
}

void VentanaRigQt::MostrarPuertoPTT(bool ver) {
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_puerto_, com_, fra_pin_, ayuda_lineas_}) w->setVisible(ver);
}

void VentanaRigQt::MostrarSDR(bool ver) {
  fra_sdr_->setVisible(ver);
}

void VentanaRigQt::CerrarPuertos() {
  rig_.Manipulacion().CerrarPuerto(false);
  rig_.Manipulacion().Conmutador().CerrarConmutador();
}

void VentanaRigQt::OcultarCompensacion() {
  qel_->hide();
  fra_offset_cat_->hide();
}

// Runs when CAT is chosen, loaded or asked for by remote operation. The old link goes down and the
// controls are cleared before IniciarCAT, so the previous model's options do not stay on screen
// while the new one is sought.
void VentanaRigQt::optCAT_Click() {
  MarcarMetodo(MetodoPTT::CAT);
  comentario_->clear();
  if (al_aplicar_metodo) al_aplicar_metodo(MetodoPTT::CAT);
  OcultarCompensacion();
  on_->setEnabled(true);
  MostrarSDR(false);
  sdr_panel_.PonerCaminos(0, 0);
  bloqueo_->hide();
  MotorCAT& motor = rig_.Motor();
  motor.DesconectarEmisora();
  MostrarListas(false);
  rescan_->hide();
  rig_.Manipulacion().Conmutador().MetodoElegido(true);
  // The caption is also the state: cmdReScan_Click reads it, and Connect makes the next press a
  // connection and not a new scan.
  rescan_->setText("Connect");
  CerrarPuertos();
  rig_.ComprobarLineasPuertos();
  MostrarPuertoPTT(false);
  fra_audio_->hide();
  MostrarListas(true);
  for (QWidget* w : std::initializer_list<QWidget*>{detectado_, swr_, bloqueo_}) w->hide();
  RellenarPuertos(com_, rig_.Manipulacion().Elecciones().puerto_ptt);
  const int b = marcas_->currentIndex();
  // Without a selected model there is nothing to connect to, and the method waits for
  // cboEmisoras_Click.
  if (b >= 0 && b < 7 && modelos_[static_cast<size_t>(b)]->currentIndex() >= 0) {
    if (const int n = BuscarModeloElegido()) motor.Configuracion().modelo = n;
    motor.IniciarCAT();  // the saved candidate 200 ms from now
    comentario_->setText(Q(motor.Registro().Nota));
  }
}

void VentanaRigQt::optNOCAT_Click() {
  rig_.Motor().Configuracion().modelo = 0;
  MarcarMetodo(MetodoPTT::LineasSinCAT);
  comentario_->clear();
  OcultarCompensacion();
  on_->setEnabled(true);
  CerrarPuertos();
  bloqueo_->hide();
  OcultarAvisosPuerto();
  MostrarSDR(false);
  sdr_panel_.PonerCaminos(0, 0);
  rig_.Manipulacion().Conmutador().MetodoElegido(false);
  rig_.Motor().DesconectarEmisora();
  // After the drop, which takes the rig's readings down: the power bar the
  // operator logs the power by comes back.
  if (al_aplicar_metodo) al_aplicar_metodo(MetodoPTT::LineasSinCAT);
  MostrarListas(false);
  rescan_->hide();
  MostrarPuertoPTT(true);
  pin_[0]->setEnabled(true);
  pin_[1]->setEnabled(true);
  fra_audio_->hide();
  // Finding the saved port here also runs cboCOM_Click, and with it the check of the lines, which
  // this operation does not call itself.
  RellenarPuertos(com_, rig_.Manipulacion().Elecciones().puerto_ptt);
}

// Needs no port at all, so AplicarAjustes also uses it to drop a live link before a profile is
// loaded.
void VentanaRigQt::optVOX_Click() {
  rig_.Motor().Configuracion().modelo = 0;
  MarcarMetodo(MetodoPTT::VOX);
  comentario_->clear();
  OcultarCompensacion();
  CerrarPuertos();
  bloqueo_->hide();
  OcultarAvisosPuerto();
  MostrarSDR(false);
  sdr_panel_.PonerCaminos(0, 0);
  rig_.Manipulacion().Conmutador().MetodoElegido(false);
  rig_.ComprobarLineasPuertos();
  rig_.Motor().DesconectarEmisora();
  if (al_aplicar_metodo) al_aplicar_metodo(MetodoPTT::VOX);  // after the drop, as above
  MostrarListas(false);
  rescan_->hide();
  MostrarPuertoPTT(false);
  fra_audio_->hide();
}

void VentanaRigQt::optSDR_Click() {
  rig_.Motor().Configuracion().modelo = 0;
  MarcarMetodo(MetodoPTT::SDR);
  rig_.Manipulacion().Conmutador().MetodoElegido(true);
  comentario_->clear();
  // Told before the type choice at the end, so that the receiver already knows the SDR method when
  // al_elegir_tipo_sdr comes.
  if (al_aplicar_metodo) al_aplicar_metodo(MetodoPTT::SDR);
  OcultarCompensacion();
  CerrarPuertos();
  bloqueo_->hide();
  OcultarAvisosPuerto();
  rig_.Motor().DesconectarEmisora();
  MostrarListas(false);
  rescan_->hide();
  rig_.ComprobarLineasPuertos();
  MostrarPuertoPTT(false);
  fra_audio_->hide();
  MostrarSDR(true);
  // Last, because the chosen type may show the PTT port again through TipoSDRElegido, which
  // MostrarPuertoPTT(false) above would undo.
  cboTipoSDR_Click();
}

// The SDR type choice: the board's code for keying; the panel applies the
// type (acting only under the SDR method).
void VentanaRigQt::cboTipoSDR_Click() {
  rig_.Manipulacion().Elecciones().tipo_sdr = TipoSDR();
  sdr_panel_.cboTipoSDR_Click();
}

void VentanaRigQt::TipoSDRElegido(const ControlesTipoSDR& c) {
  rig_.Manipulacion().Elecciones().tipo_sdr = TipoSDR();
  if (al_elegir_tipo_sdr) al_elegir_tipo_sdr(c);
  // This board type leaves no room for the keyer: the box is cleared, its operation run by hand to
  // close the port, and the box locked until another type or method allows it.
  if (c.cw_desmarcado) {
    on_->setChecked(false);
    chkON_Click();
  }
  on_->setEnabled(!c.cw_desmarcado);
  MostrarPuertoPTT(c.puerto_ptt_visible);
  // The line-keyed up-converter: the ports found at load, the saved one chosen.
  if (TipoSDR() == kSDRConversorLF) RellenarPuertos(com_, rig_.Manipulacion().Elecciones().puerto_ptt);
}

void VentanaRigQt::cmdReScan_Click() {
  // The button comes back when EstadoCAT reports an answer or a failed search.
  rescan_->hide();
  OcultarAvisosPuerto();
  if (rescan_->text() == "Connect") {
    rig_.Motor().BotonReScan(true);
    rescan_->setText("Re-Scan");
  } else {
    rig_.Motor().BotonReScan(false);
    cboEmisoras_Click(marcas_->currentIndex());
  }
}

// ---- Ports, lines, options ----

void VentanaRigQt::RellenarPuertos(QComboBox* c, const std::string& guardado) {
  {
    const QSignalBlocker b(c);
    c->clear();
    for (const std::string& p : puertos_) c->addItem(Q(p));
    c->setCurrentIndex(-1);  // a saved port that is gone leaves no selection
  }
  // Cleared before the search, so a port that is gone is no longer chosen for keying while its
  // name stays saved in puerto_ptt or puerto_cw.
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  (c == com_ ? e.elegido_ptt : e.elegido_cw).clear();
  if (guardado.empty()) return;
  for (int j = 0; j < c->count(); ++j) {
    // MismoPuerto resolves links, so a saved by-id path finds its /dev row.
    if (MismoPuerto(c->itemText(j).toStdString(), guardado)) {
      ElegirFila(c, j);
      if (c == com_) {
        cboCOM_Click();
      } else {
        cboCOMCW_Click();
      }
      // Leave at once: guardado refers to the very puerto_ptt or puerto_cw that the click has just
      // rewritten with the row's text.
      return;
    }
  }
}

void VentanaRigQt::ListarPuertosCAT() {
  ConfiguracionCAT& cfg = rig_.Motor().Configuracion();
  const int g = cfg.guardado.puerto;
  // The saved port is kept by path across the renewal, because its number can change: number 2 of
  // A, B is B, which in a new list N, A, B is number 3. The test also turns 0 or a number past the
  // end into no port.
  const std::string guardado = g >= 1 && g <= static_cast<int>(cfg.puertos.size()) ? cfg.puertos[g - 1] : "";
  const std::vector<PuertoListado> lista = ListarPuertos(escrito_, guardados_, raiz_puertos);
  cfg.puertos = RutasDe(lista);
  // 0 stays when the port is no longer listed, so no neighbour is taken for it.
  cfg.guardado.puerto = 0;
  for (size_t i = 0; i < cfg.puertos.size() && !guardado.empty(); ++i)
    if (cfg.puertos[i] == guardado) cfg.guardado.puerto = static_cast<int>(i) + 1;
  // The port probe: the ports free now are the ones the keying lists offer.
  puertos_.clear();
  // Without a probe installed every port is offered. The engine keeps the full list, busy ports
  // included, so MostrarDuenos can name who holds one.
  for (const std::string& p : cfg.puertos)
    if (!puerto_disponible || puerto_disponible(p)) puertos_.push_back(p);
  const QSignalBlocker b(com_cat_);
  com_cat_->clear();
  for (const PuertoListado& p : lista) com_cat_->addItem(Q(p.nombre), Q(p.ruta));
  com_cat_->setCurrentIndex(-1);
  // clear emptied the text field as well, so the typed path is put back.
  com_cat_->setEditText(Q(escrito_));
}

std::string VentanaRigQt::RutaEscrita() const {
  const QString texto = com_cat_->currentText().trimmed();
  // A row shows a name and holds the path as data, so text that equals a row's name gives its path
  // and other text is taken as a path.
  const int i = com_cat_->findText(texto);
  return (i >= 0 ? com_cat_->itemData(i).toString() : texto).toStdString();
}

void VentanaRigQt::cboPuertoCAT_Click() {
  const std::string ruta = RutaEscrita();
  // Without this test, leaving the field untouched would renew the lists and restart the scan.
  if (ruta == escrito_) return;
  escrito_ = ruta;
  ListarPuertosCAT();
  // The engine now has another port list, so the search for the selected model starts over with
  // it.
  if (CATElegido() && marcas_->currentIndex() >= 0) cboEmisoras_Click(marcas_->currentIndex());
}

std::vector<std::string> VentanaRigQt::PuertosListados() const {
  return RutasDe(ListarPuertos(escrito_, guardados_, raiz_puertos));
}

void VentanaRigQt::OcultarAvisosPuerto() {
  for (QWidget* w : std::initializer_list<QWidget*>{hrd_, cerrar_duenos_, duenos_}) w->hide();
}

bool VentanaRigQt::MostrarDuenos() {
  std::string texto;
  int n = 0;
  for (const std::string& p : rig_.Motor().Configuracion().puertos) {
    const auto d = QuienRetiene(p);
    // n grows only for ports with a known holder, so the first three are named and later ones
    // passed over; five held ports give three lines.
    if (!d || ++n > 3) continue;
    if (!texto.empty()) texto += "\n";
    texto += TextoDueno(p, *d);
  }
  duenos_->setText(Q(texto));
  duenos_->setVisible(!texto.empty());
  cerrar_duenos_->setVisible(!texto.empty());
  // true tells EstadoCAT that a holder was named, so the general hint is not needed.
  return !texto.empty();
}

void VentanaRigQt::cboCOM_Click() {
  if (com_->currentIndex() < 0) return;
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  // A choice replaces the saved port as well as the selected one, so TomarAjustes saves it.
  e.puerto_ptt = e.elegido_ptt = com_->currentText().toStdString();
  rig_.ComprobarLineasPuertos();
}

void VentanaRigQt::cboCOMCW_Click() {
  if (com_cw_->currentIndex() < 0) return;
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  e.puerto_cw = e.elegido_cw = com_cw_->currentText().toStdString();
  rig_.ComprobarLineasPuertos();
}

void VentanaRigQt::chkON_Click() {
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  e.cw = on_->isChecked();
  if (e.cw) {
    RellenarPuertos(com_cw_, e.puerto_cw);
    rig_.ComprobarLineasPuertos();
  } else {
    rig_.Manipulacion().CerrarPuerto(true);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_puerto_cw_, com_cw_, fra_pin_cw_}) w->setVisible(e.cw);
}

void VentanaRigQt::Linea(bool cw, int linea) {
  EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  (cw ? e.cw_lineas : e.ptt).elegida = linea;
  rig_.ComprobarLineasPuertos();
}

void VentanaRigQt::MostrarLineas() {
  const EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
  auto poner = [](std::array<QRadioButton*, 3>& pin, const GrupoLineas& g) {
    QButtonGroup* grupo = pin[0]->group();
    const QSignalBlocker b(grupo);
    // Exclusivity is lifted because the loop may unmark the current button before it marks the
    // next; elegida 3 marks pin[2], and a value outside 1 to 3 marks none.
    grupo->setExclusive(false);
    for (size_t k = 0; k < 3; ++k) {
      pin[k]->setEnabled(g.habilitada[k]);
      pin[k]->setChecked(g.elegida == static_cast<int>(k) + 1);
    }
    grupo->setExclusive(true);
  };
  poner(pin_, e.ptt);
  poner(pin_cw_, e.cw_lineas);
}

void VentanaRigQt::optRearConnector_Click() { RutaAudio(true); }
void VentanaRigQt::optMic_Click() { RutaAudio(false); }

// "Via COM" (rear connector, PTT by the PTT port's lines for the models that
// need the choice) or "Via CAT"; a CI-V model with a data-mode code gets the
// frame that switches its audio input into slot 34.
void VentanaRigQt::RutaAudio(bool trasero) {
  MotorCAT& motor = rig_.Motor();
  motor.Configuracion().opciones.conector_trasero = trasero;
  if (!CATElegido()) return;
  const RegistroEmisora& r = motor.Registro();
  if (r.CapacidadPTT == 2) MostrarPuertoPTT(trasero);
  if (!r.CodigoModoDatosCIV.empty()) {
    Bytes cuerpo{0x1A};
    cuerpo += HexACadena(r.CodigoModoDatosCIV);
    // The body is 1A, the model's data-mode code, then 01 for the rear connector or 00 for Via
    // CAT.
    cuerpo.push_back(trasero ? 0x01 : 0x00);
    // A row without an address gives 0, as front on an empty string is undefined.
    const Bytes d = HexACadena(r.DireccionCIV);
    motor.PonerComando(kRanuraEntradaAudio, civ::Trama(d.empty() ? 0 : d.front(), cuerpo));
  }
  rig_.ComprobarLineasPuertos();
}

void VentanaRigQt::optAntena_Click(int fila, int antena) {
  MotorCAT& motor = rig_.Motor();
  // The choice is stored whatever the band; the rig is switched only if the row is the band in
  // use.
  motor.Configuracion().antenas[static_cast<size_t>(fila - 1)] = antena;
  if (!CATElegido()) return;
  const int64_t dial = motor.Dial();  // the dial as its hook last saw it
  const int64_t hz = FrecuenciaHaciaTransverter(dial, motor.Configuracion().osciladores);
  // The lookup wants MHz: 14074000 Hz becomes 14.074.
  const std::string banda = BandaDeFrecuencia(static_cast<float>(hz) / 1000000.0f).Nombre;
  if (Mayusculas(banda_[static_cast<size_t>(fila - 1)]->text().toStdString()) == Mayusculas(banda))
    motor.SeleccionarAntena(banda);
}

void VentanaRigQt::chkQELOffset_Click() {
  MotorCAT& motor = rig_.Motor();
  // The box is the setting; with the link up it is put in force at once.
  motor.Configuracion().usar_calibracion = qel_->isChecked();
  // Off line only the setting changes; EstadoCAT shows the slider from it when the rig comes on
  // line.
  if (!motor.EnLinea()) return;
  fra_offset_cat_->setVisible(!qel_->isChecked());
  motor.OpcionCompensacion(qel_->isChecked());
}

void VentanaRigQt::sldOffsetCAT_Change() { rig_.Motor().DeslizadorCompensacion(sld_offset_cat_->value()); }

void VentanaRigQt::chkSWRProtection_Click() {
  MotorCAT& motor = rig_.Motor();
  motor.Configuracion().opciones.proteccion_swr = swr_->isChecked();
  const RegistroEmisora& r = motor.Registro();
  // The meter command is needed only with a model that has one; unticking changes the option and
  // leaves the slot as it is.
  if (motor.Configuracion().modelo != 0 && swr_->isChecked() && !r.ComandoMedidorSWR.empty())
    motor.PonerComando(kRanuraMedidorSWR, r.ComandoMedidorSWR);
}

// ---- The link ----

void VentanaRigQt::EstadoCAT(zirko::EstadoCAT e, const std::string& detalle) {
  estado_->setText(TextoEstadoCAT(e));
  estado_->setStyleSheet(ColorFondo(ColorEstadoCAT(e)));
  // No CAT link: no status at all.
  estado_->setVisible(e != zirko::EstadoCAT::SinEnlace);
  const RegistroEmisora& r = rig_.Motor().Registro();
  switch (e) {
    case zirko::EstadoCAT::EnLinea: {
      detectado_->setText(Q(detalle));
      detectado_->show();
      OcultarAvisosPuerto();
      rescan_->setText("Re-Scan");
      rescan_->show();
      // A first antenna command means the model can switch antennas; the panel needs the wider
      // window.
      const bool antenas = !r.ComandoAntena[0].empty();
      fra_antena_->setVisible(antenas);
      setFixedWidth(antenas ? kAnchoAntenas : kAnchoNormal);
      const bool ruta = r.CapacidadPTT == 2;
      fra_audio_->setVisible(ruta);
      // Via COM keys by the port's lines, so the port has to be offered before the first
      // transmission.
      if (ruta && trasero_->isChecked()) {
        MostrarPuertoPTT(true);
        RellenarPuertos(com_, rig_.Manipulacion().Elecciones().puerto_ptt);
      }
      bloqueo_->setVisible(!r.ComandoBloqueoOn.empty());
      swr_->setVisible(!r.ComandoMedidorSWR.empty());
      // The compensation option shows the imported calibration; the engine
      // puts the chosen source in force.
      qel_->setText(Q(TextoCompensacion(rig_.Motor().Configuracion().ppm_calibracion)));
      qel_->show();
      fra_offset_cat_->setVisible(!qel_->isChecked());
      rig_.ComprobarLineasPuertos();
      break;
    }
    case zirko::EstadoCAT::NoEncontrada: {
      rescan_->show();
      // The programs found holding ports are named; when none was found
      // and no rig answered anywhere, perhaps one holds it all the same.
      const bool duenos = MostrarDuenos();
      hrd_->setVisible(!duenos && rig_.Motor().BusquedaAgotada());
      break;
    }
    case zirko::EstadoCAT::Buscando:
      OcultarAvisosPuerto();
      // Controls that depend on the found model go until it answers; the antenna panel and the
      // width are left alone here.
      for (QWidget* w : std::initializer_list<QWidget*>{swr_, detectado_, qel_, bloqueo_, fra_audio_}) w->hide();
      break;
    case zirko::EstadoCAT::SinEnlace:
      detectado_->hide();
      fra_antena_->hide();
      fra_audio_->hide();
      swr_->hide();
      setFixedWidth(kAnchoNormal);
      break;
  }
}

}  // namespace zirko
