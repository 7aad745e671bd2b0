/*
 * Builds the QSO form from constant tables and passes traffic between its Qt widgets and the logic
 * object `logica_`, which holds the rules. Edits reach the logic through `Change`, mouse presses
 * through the event filter, and ticks and buttons through signals; the logic answers through the
 * view methods such as `PonerTexto` and `PonerVia`. The widgets themselves hold the form's state:
 * texts, ticks, QSL route and log paths are read back from them on demand. The constructor only
 * builds and wires the form, so `Form_Load` has to be called afterwards to read the settings and
 * run the logic's load.
 */
#include "logbook/qt/qso_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/color.h"
#include "ui/language.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/window_front.h"

namespace zirko {

namespace {

// One text box: its field, its object name, the default caption of its label and whether the user
// may type in it. A read-only box can still be filled from code.
struct DefCaja {
  CampoQSO campo;
  const char* nombre;
  const char* etiqueta;
  bool solo_lectura;
};

// Rows must stay in the order of `CampoQSO`, with none left out: `EtiquetaDe` finds a caption by
// using the enum value as the row index, so a swapped row would put the wrong label beside a box.
constexpr DefCaja kCajas[] = {
    {CampoQSO::txtCallsign, "txtCallsign", "Callsign", false},
    {CampoQSO::txtFrecuencia, "txtFrecuencia", "Frequency", false},
    {CampoQSO::txtTimeON, "txtTimeON", "Time ON (UTC)", true},
    {CampoQSO::txtNombre, "txtNombre", "Name", false},
    {CampoQSO::txtQTH, "txtQTH", "QTH", false},
    {CampoQSO::txtLocator, "txtLocator", "Locator", false},
    {CampoQSO::txtDistancia, "txtDistancia", "Distance", true},
    {CampoQSO::txtDireccion, "txtDireccion", "Bearing", true},
    {CampoQSO::txtRST, "txtRST", "RST rcvd", false},
    {CampoQSO::txtRST2, "txtRST2", "RST sent", false},
    {CampoQSO::txtPower, "txtPower", "Power (W)", false},
    {CampoQSO::txtNotas, "txtNotas", "QSL message", false},
    {CampoQSO::txtUltimaBanda, "txtUltimaBanda", "Band", true},
    {CampoQSO::txtUltimaFecha, "txtUltimaFecha", "Date", true},
};

// One export target: its enum value, object name and caption.
struct DefMarca {
  DestinoQSO destino;
  const char* nombre;
  const char* caption;
};

// The order here sets only the place in the three-column grid, because the constructor files each
// check box under its `destino`, not under its row. A tenth row would land on grid row 3, where
// `lblFile` sits.
constexpr DefMarca kMarcas[] = {
    {DestinoQSO::chkFile, "chkFile", "ADIF file"},     {DestinoQSO::chkMIXW2, "chkMIXW2", "MixW2"},
    {DestinoQSO::chkCluster, "chkCluster", "DX Cluster"}, {DestinoQSO::chkEQSL, "chkEQSL", "eQSL"},
    {DestinoQSO::chkHRDLog, "chkHRDLog", "HRDLog"},    {DestinoQSO::chkHamLog, "chkHamLog", "HAMLog"},
    {DestinoQSO::chkTolvar, "chkTolvar", "Tolvar"},    {DestinoQSO::chkDXKeeper, "chkDXKeeper", "DXKeeper"},
    {DestinoQSO::chkLogger32, "chkLogger32", "Logger32"},
};

// The labels of the boxes that the language texts address.
struct DefEtiqueta {
  CampoQSO campo;
  const char* nombre;
  ControlQSO id;
};

// Looked up by field, so the order is free. `txtQTH` has no row, which leaves its label without an
// object name and out of the control map.
constexpr DefEtiqueta kEtiquetas[] = {
    {CampoQSO::txtCallsign, "lblCall", ControlQSO::lblCall},
    {CampoQSO::txtFrecuencia, "lblFrecuencia", ControlQSO::lblFrecuencia},
    {CampoQSO::txtNombre, "lblNombre", ControlQSO::lblNombre},
    {CampoQSO::txtDistancia, "lblDistancia", ControlQSO::lblDistancia},
    {CampoQSO::txtDireccion, "lblDireccion", ControlQSO::lblDireccion},
    {CampoQSO::txtUltimaBanda, "lblBandaHistorial", ControlQSO::lblBandaHistorial},
    {CampoQSO::txtUltimaFecha, "lblFechaHistorial", ControlQSO::lblFechaHistorial},
    {CampoQSO::txtTimeON, "lblTimeON", ControlQSO::lblTimeON},
    {CampoQSO::txtLocator, "lblLocator", ControlQSO::lblLocator},
    {CampoQSO::txtRST, "lblRSTRecibido", ControlQSO::lblRSTRecibido},
    {CampoQSO::txtRST2, "lblRSTEnviado", ControlQSO::lblRSTEnviado},
    {CampoQSO::txtPower, "lblPotencia", ControlQSO::lblPotencia},
    {CampoQSO::txtNotas, "lblMensajeQSL", ControlQSO::lblMensajeQSL},
};

// Null means that the field's label has no language entry; `EtiquetaDe` then keeps the plain
// caption from `kCajas`.
const DefEtiqueta* EtiquetaIdioma(CampoQSO c) {
  for (const DefEtiqueta& d : kEtiquetas)
    if (d.campo == c) return &d;
  return nullptr;
}

// Both route arrays run parallel to `vias_` and follow `ViaQSL` less one: index 0, `optBureau`, is
// route value 1. Reordering them would change what a route value means on screen.
constexpr const char* kVias[] = {"optBureau", "optDirect", "opteQSL", "optManager", "optNOQSL"};
constexpr const char* kCaptionsVia[] = {"Bureau", "Direct", "eQSL", "Manager", "No QSL"};

// Fills in the logic's collaborators before it is built. The view is replaced whatever the caller
// passed, while dialogs and clipboard are kept if given, so a caller can supply its own.
LogicaQSO::Partes ConVentana(LogicaQSO::Partes p, frmQSO* ventana, DialogosQSO* dialogos, Portapapeles* clip) {
  p.vista = ventana;
  if (!p.dialogos) p.dialogos = dialogos;
  if (!p.portapapeles) p.portapapeles = clip;
  return p;
}

// A lamp of the spot server's state: a small filled circle.
QLabel* ImagenLampara(const char* nombre, const QColor& color, QWidget* padre) {
  // The circle takes 10 of the 12 pixels, leaving a one-pixel margin so that the smoothed outline
  // is not cut off. The fill comes first because a new pixmap's contents are undefined.
  QPixmap imagen(12, 12);
  imagen.fill(Qt::transparent);
  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(color.darker(160));
  pintor.setBrush(color);
  pintor.drawEllipse(QRectF(1, 1, 10, 10));
  pintor.end();
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setPixmap(imagen);
  return l;
}

}  // namespace

// Gives an empty string when the user cancels. Qt's overwrite question is turned off, so an
// existing ADIF file can be picked without a prompt.
std::string DialogosQSOQt::GuardarADI() {
  QString elegido = QFileDialog::getSaveFileName(duenno_, QStringLiteral("ADI File"), QDir::homePath(),
                                                 QStringLiteral("ADIF Files (*.adi);;Todos los archivos (*.*)"),
                                                 nullptr, QFileDialog::DontConfirmOverwrite);
  return elegido.toStdString();
}

// Starts in the program's own folder and gives an empty string on cancel. Unlike the save dialog,
// it accepts only a file that exists.
std::string DialogosQSOQt::AbrirMixW2() {
  QString elegido = QFileDialog::getOpenFileName(duenno_, QStringLiteral("MIXW2.Log"),
                                                 QCoreApplication::applicationDirPath(),
                                                 QStringLiteral("MIXW2 (*.log)"));
  return elegido.toStdString();
}

// Succeeds only if the text reads back equal, since setting the clipboard reports no error of its
// own. Without a clipboard it returns false and writes nothing.
bool PortapapelesQt::PonerTexto(const std::string& texto) {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c) return false;
  c->clear();
  c->setText(QString::fromStdString(texto));
  return c->text() == QString::fromStdString(texto);
}

// Empty for a target other than these two, so a target that becomes unavailable needs its reason
// added here or its tool tip will be blank.
std::string frmQSO::MotivoNoDisponible(DestinoQSO d) {
  if (d == DestinoQSO::chkDXKeeper) return TextoPrograma(TextoIdioma::SinDDE);
  if (d == DestinoQSO::chkLogger32) return TextoPrograma(TextoIdioma::SinMensajesVentana);
  return {};
}

// `dialogos_` and `portapapeles_` are declared before `logica_` in the class, so they already
// exist when their addresses go to the logic; keep that order. `partes` is passed on as a copy,
// which leaves its `GuardarLog` intact for `guardar_log_`.
frmQSO::frmQSO(LogicaQSO::Partes partes, std::function<void()> LeerLog, QWidget* parent)
    : QDialog(parent),
      logica_(ConVentana(partes, this, &dialogos_, &portapapeles_)),
      leer_log_(std::move(LeerLog)),
      guardar_log_(partes.GuardarLog) {
  setObjectName(QStringLiteral("frmQSO"));
  setWindowTitle(QStringLiteral("QSO"));
  setModal(false);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);

  // The boxes are made before any layout, as the labels, the filter and the layouts below all
  // fetch them through `Caja`. `textChanged` fires for typing and for writes from code alike, so
  // both run the same handler.
  for (const DefCaja& d : kCajas) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QString::fromLatin1(d.nombre));
    caja->setReadOnly(d.solo_lectura);
    cajas_[static_cast<size_t>(d.campo)] = caja;
    connect(caja, &QLineEdit::textChanged, this, [this, c = d.campo] { Change(c); });
  }
  // These defaults do emit `textChanged`, but `Change` has no case for the three boxes, so the
  // logic is not called while the check boxes and route buttons are still null.
  Caja(CampoQSO::txtRST)->setText(QStringLiteral("599"));
  Caja(CampoQSO::txtRST2)->setText(QStringLiteral("599"));
  Caja(CampoQSO::txtNotas)->setText(QStringLiteral("TNX For QSO TU 73!."));
  Caja(CampoQSO::txtFrecuencia)->setAutoFillBackground(true);
  // A line edit has no clicked signal, so the presses on these boxes are caught in `eventFilter`.
  // A box added there must be added here too.
  for (CampoQSO c : {CampoQSO::txtCallsign, CampoQSO::txtLocator, CampoQSO::txtNombre, CampoQSO::txtQTH,
                     CampoQSO::txtRST, CampoQSO::txtRST2})
    Caja(c)->installEventFilter(this);
  QFont grande = Caja(CampoQSO::txtCallsign)->font();
  grande.setBold(true);
  grande.setPointSizeF(grande.pointSizeF() * 1.3);
  Caja(CampoQSO::txtCallsign)->setFont(grande);

  auto* principal = new QVBoxLayout(this);
  TamanoDeSuContenido(*this);
  auto* datos = new QGridLayout;
  // Each logical column takes two grid columns, label then box: column 1 becomes grid columns 2
  // and 3. `ancho` widens only the box, so the QTH box, with 3, covers grid columns 3 to 5, and
  // the QSL message, with 5, covers 1 to 5.
  auto poner = [&](CampoQSO c, int fila, int columna, int ancho = 1) {
    datos->addWidget(EtiquetaDe(c, this), fila, columna * 2);
    datos->addWidget(Caja(c), fila, columna * 2 + 1, 1, ancho);
  };
  poner(CampoQSO::txtCallsign, 0, 0);
  poner(CampoQSO::txtFrecuencia, 0, 1);
  poner(CampoQSO::txtTimeON, 0, 2);
  poner(CampoQSO::txtNombre, 1, 0);
  poner(CampoQSO::txtQTH, 1, 1, 3);
  poner(CampoQSO::txtLocator, 2, 0);
  poner(CampoQSO::txtDistancia, 2, 1);
  poner(CampoQSO::txtDireccion, 2, 2);
  poner(CampoQSO::txtRST, 3, 0);
  poner(CampoQSO::txtRST2, 3, 1);
  poner(CampoQSO::txtPower, 3, 2);
  poner(CampoQSO::txtNotas, 4, 0, 5);
  principal->addLayout(datos);

  auto* ultimo = new QGroupBox(QStringLiteral("Last contact"), this);
  ultimo->setObjectName(QStringLiteral("fraUltimoContacto"));
  MapearControl(ControlQSO::fraUltimoContacto, ultimo);
  auto* u = new QHBoxLayout(ultimo);
  // These two boxes were created as children of the window; adding them to this layout moves them
  // into the group box.
  for (CampoQSO c : {CampoQSO::txtUltimaBanda, CampoQSO::txtUltimaFecha}) {
    u->addWidget(EtiquetaDe(c, ultimo));
    u->addWidget(Caja(c));
  }
  principal->addWidget(ultimo);

  auto* exportar = new QGroupBox(QStringLiteral("Export QSO to"), this);
  exportar->setObjectName(QStringLiteral("fraExportar"));
  MapearControl(ControlQSO::fraExportar, exportar);
  auto* e = new QGridLayout(exportar);
  for (size_t i = 0; i < std::size(kMarcas); ++i) {
    const DefMarca& d = kMarcas[i];
    auto* marca = new QCheckBox(QString::fromLatin1(d.caption), exportar);
    marca->setObjectName(QString::fromLatin1(d.nombre));
    // A target that cannot be served stays visible but disabled, with the reason as its tool tip.
    // `PonerCasilla` can still tick it, because disabling stops the user and not the code.
    if (!LogicaQSO::DestinoDisponible(d.destino)) {
      marca->setEnabled(false);
      marca->setToolTip(QString::fromStdString(MotivoNoDisponible(d.destino)));
    }
    marcas_[static_cast<size_t>(d.destino)] = marca;
    // Three to a row: index 7 goes to row 2, column 1. The nine targets fill rows 0 to 2, and the
    // path controls start at row 3.
    e->addWidget(marca, static_cast<int>(i / 3), static_cast<int>(i % 3));
  }
  // `toggled` also fires when code changes the tick through `PonerCasilla`, where `clicked` would
  // not, so a tick set by code runs the handler as well.
  connect(Marca(DestinoQSO::chkFile), &QCheckBox::toggled, this, [this] { logica_.chkFile_Click(); });
  connect(Marca(DestinoQSO::chkMIXW2), &QCheckBox::toggled, this, [this] { logica_.chkMIXW2_Click(); });
  lblDirectorioADIF = new QLabel(exportar);
  lblDirectorioADIF->setObjectName(QStringLiteral("lblDirectorioADIF"));
  cmdPathADIF = new QPushButton(QStringLiteral("ADIF file..."), exportar);
  cmdPathADIF->setObjectName(QStringLiteral("cmdPathADIF"));
  lblDirectorioMixW2 = new QLabel(exportar);
  lblDirectorioMixW2->setObjectName(QStringLiteral("lblDirectorioMixW2"));
  cmdPathMiXW2 = new QPushButton(QStringLiteral("MixW2 log..."), exportar);
  cmdPathMiXW2->setObjectName(QStringLiteral("cmdPathMiXW2"));
  for (QLabel* l : {lblDirectorioADIF, lblDirectorioMixW2}) {
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(260);
  }
  auto* lblFile = new QLabel(QStringLiteral("Export to .adi file"), exportar);
  lblFile->setObjectName(QStringLiteral("lblFile"));
  MapearControl(ControlQSO::lblFile, lblFile);
  e->addWidget(lblFile, 3, 0, 1, 3);
  e->addWidget(cmdPathADIF, 4, 0);
  e->addWidget(lblDirectorioADIF, 4, 1, 1, 2);
  e->addWidget(cmdPathMiXW2, 5, 0);
  e->addWidget(lblDirectorioMixW2, 5, 1, 1, 2);
  connect(cmdPathADIF, &QPushButton::clicked, this, [this] { logica_.cmdPathADIF_Click(); });
  connect(cmdPathMiXW2, &QPushButton::clicked, this, [this] { logica_.cmdPathMiXW2_Click(); });
  principal->addWidget(exportar);

  auto* via = new QGroupBox(QStringLiteral("QSL via"), this);
  via->setObjectName(QStringLiteral("fraVia"));
  auto* v = new QHBoxLayout(via);
  grupo_via_ = new QButtonGroup(this);
  // Group ids start at 1 to match `ViaQSL`. No button is checked here, so `Via` answers `Ninguna`
  // until a route is set.
  for (size_t i = 0; i < vias_.size(); ++i) {
    vias_[i] = new QRadioButton(QString::fromLatin1(kCaptionsVia[i]), via);
    vias_[i]->setObjectName(QString::fromLatin1(kVias[i]));
    grupo_via_->addButton(vias_[i], static_cast<int>(i) + 1);
    v->addWidget(vias_[i]);
  }
  principal->addWidget(via);

  auto* botones = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("Help"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  cmdGenerarADIF = new QPushButton(QStringLiteral("EXPORT QSO"), this);
  cmdGenerarADIF->setObjectName(QStringLiteral("cmdGenerarADIF"));
  MapearControl(ControlQSO::cmdGenerarADIF, cmdGenerarADIF);
  // Enter pressed in a text box triggers the export.
  cmdGenerarADIF->setDefault(true);
  botones->addWidget(Command1);
  botones->addStretch();
  auto* lblServidor = new QLabel(QStringLiteral("Server:"), this);
  lblServidor->setObjectName(QStringLiteral("lblServidor"));
  MapearControl(ControlQSO::lblServidor, lblServidor);
  imgLedRojo = ImagenLampara("imgLedRojo", Qt::red, this);
  imgLedAmarillo = ImagenLampara("imgLedAmarillo", Qt::yellow, this);
  imgLedVerde = ImagenLampara("imgLedVerde", Qt::green, this);
  botones->addWidget(lblServidor);
  for (QLabel* l : {imgLedRojo, imgLedAmarillo, imgLedVerde}) botones->addWidget(l);
  // All three lamps would otherwise appear together when the window is first shown.
  LedsServidor(Lampara::Roja);
  botones->addStretch();
  botones->addWidget(cmdGenerarADIF);
  principal->addLayout(botones);
  connect(Command1, &QPushButton::clicked, this, [this] { logica_.Command1_Click(); });
  connect(cmdGenerarADIF, &QPushButton::clicked, this, [this] { logica_.cmdGenerarADIF_Click(); });
}

// Makes a new label on each call and, if the field has a language entry, registers it in the
// control map, so call it once per field.
QLabel* frmQSO::EtiquetaDe(CampoQSO c, QWidget* padre) {
  auto* l = new QLabel(QString::fromLatin1(kCajas[static_cast<size_t>(c)].etiqueta), padre);
  if (const DefEtiqueta* d = EtiquetaIdioma(c)) {
    l->setObjectName(QString::fromLatin1(d->nombre));
    MapearControl(d->id, l);
  }
  return l;
}

void frmQSO::LedsServidor(Lampara l) {
  imgLedRojo->setVisible(l == Lampara::Roja);
  imgLedAmarillo->setVisible(l == Lampara::Amarilla);
  imgLedVerde->setVisible(l == Lampara::Verde);
}

// Settings are read first so that the logic's load finds the widgets already filled. An empty
// reader is skipped, which leaves the constructor's defaults.
void frmQSO::Form_Load() {
  if (leer_log_) leer_log_();
  logica_.Form_Load();
}

std::string frmQSO::Texto(CampoQSO c) const { return Caja(c)->text().toStdString(); }

// Equal text is not written again: `setText` would move the cursor to the end and drop the
// selection even with nothing changed.
void frmQSO::PonerTexto(CampoQSO c, const std::string& texto) {
  QString nuevo = QString::fromStdString(texto);
  if (Caja(c)->text() != nuevo) Caja(c)->setText(nuevo);  // runs the box's change handler
}

void frmQSO::CursorAlFinal(CampoQSO c) { Caja(c)->setCursorPosition(Caja(c)->text().size()); }

bool frmQSO::Casilla(DestinoQSO d) const { return Marca(d)->isChecked(); }

void frmQSO::PonerCasilla(DestinoQSO d, bool marcada) { Marca(d)->setChecked(marcada); }

// Button index plus one gives the route, so a checked `opteQSL` at index 2 returns value 3.
ViaQSL frmQSO::Via() const {
  for (size_t i = 0; i < vias_.size(); ++i)
    if (vias_[i]->isChecked()) return static_cast<ViaQSL>(i + 1);
  return ViaQSL::Ninguna;
}

void frmQSO::PonerVia(ViaQSL v) {
  // An exclusive group does not let its checked button be cleared, so exclusivity is lifted while
  // all are unchecked and then restored; without the restore two routes could be chosen at once.
  if (v == ViaQSL::Ninguna) {
    grupo_via_->setExclusive(false);
    for (QRadioButton* b : vias_) b->setChecked(false);
    grupo_via_->setExclusive(true);
    return;
  }
  // Value 3 checks index 2, `opteQSL`. A value past the last button makes `at` throw instead of
  // touching memory outside the array.
  vias_.at(static_cast<size_t>(v) - 1)->setChecked(true);
}

// The label is the only place this window keeps the path, so the text shown must be the exact
// path, never a shortened or decorated one.
std::string frmQSO::Ruta(RutaQSO r) const {
  return (r == RutaQSO::ADIF ? lblDirectorioADIF : lblDirectorioMixW2)->text().toStdString();
}

void frmQSO::PonerRuta(RutaQSO r, const std::string& ruta) {
  (r == RutaQSO::ADIF ? lblDirectorioADIF : lblDirectorioMixW2)->setText(QString::fromStdString(ruta));
}

// The path and the button that chooses it appear and disappear together; hiding them leaves the
// stored path as it was.
void frmQSO::MostrarRuta(RutaQSO r, bool visible) {
  (r == RutaQSO::ADIF ? lblDirectorioADIF : lblDirectorioMixW2)->setVisible(visible);
  (r == RutaQSO::ADIF ? cmdPathADIF : cmdPathMiXW2)->setVisible(visible);
}

// Changes a copy of the current font, so the bold face and larger size set in the constructor
// survive.
void frmQSO::SubrayarCallsign(bool on) {
  QFont f = Caja(CampoQSO::txtCallsign)->font();
  f.setUnderline(on);
  Caja(CampoQSO::txtCallsign)->setFont(f);
}

// `Base` is the palette role a line edit paints behind its text; the other colours of the box are
// kept.
void frmQSO::ColorFrecuencia(int32_t color) {
  QPalette p = Caja(CampoQSO::txtFrecuencia)->palette();
  p.setColor(QPalette::Base, ColorDeVB(color));
  Caja(CampoQSO::txtFrecuencia)->setPalette(p);
}

void frmQSO::Colocar(int x, int y) {
  // A stored position from a larger or another screen must not hide the window.
  QScreen* pantalla = QGuiApplication::screenAt(QPoint(x, y));
  // A point on no connected screen falls back to the primary one.
  if (!pantalla) pantalla = QGuiApplication::primaryScreen();
  if (pantalla) {
    const QRect zona = pantalla->availableGeometry();
    // Uses the size with the window's frame when it is valid, and the layout's preferred size
    // otherwise.
    const QSize tam = frameGeometry().size().isValid() ? frameGeometry().size() : sizeHint();
    // `right()` is the last pixel inside the area, hence the +1. On an area from 0 to 1919 with a
    // window 800 wide, the limit is 1920 - 800 = 1120, so x = 3000 becomes 1120 and x = -500
    // becomes 0. The inner `max` keeps the upper bound from falling below the lower one, which
    // `clamp` does not allow; a window wider than the area starts at its left edge.
    x = std::clamp(x, zona.left(), std::max(zona.left(), zona.right() + 1 - tam.width()));
    y = std::clamp(y, zona.top(), std::max(zona.top(), zona.bottom() + 1 - tam.height()));
  }
  move(x, y);
}

void frmQSO::Mostrar() { AlFrente(*this); }

// Runs before the box handles the press, and for any mouse button. The event is passed on rather
// than consumed, so the box still takes the focus and places its cursor.
bool frmQSO::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress) {
    if (objeto == Caja(CampoQSO::txtCallsign)) {
      logica_.txtCallsign_Click();
    } else {
      for (CampoQSO c : {CampoQSO::txtLocator, CampoQSO::txtNombre, CampoQSO::txtQTH, CampoQSO::txtRST,
                         CampoQSO::txtRST2})
        if (objeto == Caja(c)) logica_.Vaciar(c);
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

// Qt comes here for Esc and for the close button of a visible dialog. The settings are stored
// before the window hides. `Ocultar` calls `hide` directly and so does not store them.
void frmQSO::reject() {
  if (guardar_log_) guardar_log_();
  QDialog::reject();
}

// Common entry for each box's text change. Fields without a case, such as QTH, the reports and the
// read-only boxes, need no reaction; their text is simply read when wanted.
void frmQSO::Change(CampoQSO c) {
  switch (c) {
    case CampoQSO::txtCallsign: logica_.txtCallsign_Change(); break;
    case CampoQSO::txtLocator: logica_.txtLocator_Change(); break;
    case CampoQSO::txtNombre: logica_.txtNombre_Change(); break;
    case CampoQSO::txtPower: logica_.txtPower_Change(); break;
    case CampoQSO::txtFrecuencia: logica_.txtFrecuencia_Change(); break;
    default: break;
  }
}

}  // namespace zirko
