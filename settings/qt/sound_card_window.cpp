/*
 * Shows the dialog for choosing sound devices and passes what the user does to logica_, which
 * works on the window through the SoundCardWindow interface. Methods that read or set the lists or
 * the attenuator's value call Referencia() first, so the controls are loaded on use. A load fills
 * the lists with the devices known at that moment; if a device search is still running, its answer
 * fills them once more, matched to its load by loads_. Closing the window unloads it, and so does
 * opening it, just before the new load.
 */
#include "settings/qt/sound_card_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

#include "platform/qt/screen_fit.h"
#include "settings/configuration.h"

namespace zirko {

namespace {

// The parts come in by value, so only this copy gets the window pointer and the set kept in p_
// stays as the caller gave it.
TarjetaSonido::Partes ConVentana(TarjetaSonido::Partes p, SoundCardWindow* v) {
  p.ventana = v;
  return p;
}

// The position of a device in the vector becomes its index in the box, so nothing may be skipped
// or sorted here. Signals are blocked because clearing and filling move the current index, which
// would run the Click handlers as if the user had chosen a device. Without a source function the
// list is left empty.
void Llenar(QComboBox* lista, const frmTarjetaSonido::ListaDispositivos& dispositivos) {
  QSignalBlocker bloqueo(lista);
  lista->clear();
  if (!dispositivos) return;
  for (const DispositivoAudio& d : dispositivos()) lista->addItem(QString::fromStdString(d.nombre));
  // Qt selects item 0 when the first item enters an empty combo box; -1 undoes that, so no device
  // counts as chosen until the logic selects one.
  lista->setCurrentIndex(-1);
}

// The range test also covers -1, the index of a box with no selection. With 3 items, 0 to 2 give a
// text, while -1 and 3 give an empty string.
std::string TextoItem(const QComboBox* lista, int i) {
  return i >= 0 && i < lista->count() ? lista->itemText(i).toStdString() : std::string();
}

}  // namespace

QString ProgramaMezcladorEscritorio() { return QStandardPaths::findExecutable(QStringLiteral("pavucontrol")); }

// p_ is declared before logica_ and so is initialised first. The logic's parts must be taken from
// p_, because p has already been moved from.
frmTarjetaSonido::frmTarjetaSonido(Partes p, QWidget* parent)
    : QDialog(parent), p_(std::move(p)), logica_(ConVentana(p_.logica, this)) {
  setObjectName(QStringLiteral("frmTarjetaSonido"));
  setWindowTitle(QStringLiteral("SoundCard Configuration"));
  setModal(false);
  auto* rejilla = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  auto* lblDeviceInput = new QLabel(QStringLiteral("Device Input"), this);
  lblDeviceInput->setObjectName(QStringLiteral("lblDeviceInput"));
  auto* lblDeviceOutput = new QLabel(QStringLiteral("Device Output"), this);
  lblDeviceOutput->setObjectName(QStringLiteral("lblDeviceOutput"));
  MapearControl(ControlTarjetaSonido::lblDeviceInput, lblDeviceInput);
  MapearControl(ControlTarjetaSonido::lblDeviceOutput, lblDeviceOutput);
  cboTarjetaSonidoEntrada = new QComboBox(this);
  cboTarjetaSonidoEntrada->setObjectName(QStringLiteral("cboTarjetaSonidoEntrada"));
  cboTarjetaSonidoSalida = new QComboBox(this);
  cboTarjetaSonidoSalida->setObjectName(QStringLiteral("cboTarjetaSonidoSalida"));
  for (QComboBox* lista : {cboTarjetaSonidoEntrada, cboTarjetaSonidoSalida}) {
    lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lista->setMinimumContentsLength(24);
  }
  imgEntrada = new QToolButton(this);
  imgEntrada->setObjectName(QStringLiteral("imgEntrada"));
  imgEntrada->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  imgEntrada->setAutoRaise(true);
  imgSalida = new QToolButton(this);
  imgSalida->setObjectName(QStringLiteral("imgSalida"));
  imgSalida->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  imgSalida->setAutoRaise(true);
  chkATT10Caja = new QCheckBox(QStringLiteral("ATT 20dB"), this);
  // The object name differs from the member's name because chkATT10 is already the getter of the
  // SoundCardWindow interface.
  chkATT10Caja->setObjectName(QStringLiteral("chkATT10"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));

  rejilla->addWidget(lblDeviceInput, 0, 0);
  rejilla->addWidget(cboTarjetaSonidoEntrada, 1, 0);
  rejilla->addWidget(imgEntrada, 1, 1);
  rejilla->addWidget(lblDeviceOutput, 2, 0);
  rejilla->addWidget(cboTarjetaSonidoSalida, 3, 0);
  rejilla->addWidget(imgSalida, 3, 1);
  rejilla->addWidget(chkATT10Caja, 4, 0);
  rejilla->addWidget(cmdOK, 5, 0, 1, 2, Qt::AlignHCenter);

  // This signal comes for changes made by the program as well as by the user, so
  // PonerIndiceEntrada and PonerIndiceSalida reach the logic through it too. Setting the index a
  // box already has emits nothing.
  connect(cboTarjetaSonidoEntrada, &QComboBox::currentIndexChanged, this,
          [this] { logica_.cboTarjetaSonidoentrada_Click(); });
  connect(cboTarjetaSonidoSalida, &QComboBox::currentIndexChanged, this,
          [this] { logica_.cboTarjetaSonidoSalida_Click(); });
  connect(imgEntrada, &QToolButton::clicked, this, [this] { imgEntrada_Click(); });
  connect(imgSalida, &QToolButton::clicked, this, [this] { imgSalida_Click(); });
  // accept() must come last: it ends in done(), which unloads the window, and a later reference by
  // the logic would then load the controls again instead of seeing the user's choices.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    Referencia();
    logica_.cmdOK_Click();
    accept();
  });
  // The window is handed over last, when every control pointer is set, because the interface
  // methods dereference them without a check.
  if (p_.logica.config) p_.logica.config->PonerTarjetaSonido(this);
}

// Const because the const getters call it too; the load changes the controls, hence the cast.
void frmTarjetaSonido::Referencia() const {
  carga_.Usar([this] { const_cast<frmTarjetaSonido*>(this)->Form_Load(); });
}

void frmTarjetaSonido::Form_Load() {
  carga_.Cargar([this] { CargarControles(); });
}

void frmTarjetaSonido::CargarControles() {
  bool mezclador = !p_.mezclador.isEmpty();
  imgEntrada->setHidden(!mezclador);
  imgSalida->setHidden(!mezclador);
  // Each load takes a new number and its search carries it. If the window is reopened while search
  // 1 runs, loads_ becomes 2 and the late answer 1 is dropped by SearchEnded. The QPointer covers
  // a window destroyed before the answer.
  const int load = ++loads_;
  const QPointer<frmTarjetaSonido> self(this);
  const bool fresh = !p_.buscar || p_.buscar([self, load] {
    if (self) self->SearchEnded(load);
  });
  ShowSearching(!fresh);
  FillLists();
}

// Runs once in each load and again when a search that was still running ends. The logic comes
// last, because a stored device can only be selected once the lists hold their items.
void frmTarjetaSonido::FillLists() {
  Llenar(cboTarjetaSonidoEntrada, p_.entradas);
  Llenar(cboTarjetaSonidoSalida, p_.salidas);
  {
    QSignalBlocker bloqueo(chkATT10Caja);
    chkATT10Caja->setChecked(false);
  }
  logica_.Form_Load();
}

// An answer for an older load, or for a window closed since, is the next
// load's business.
void frmTarjetaSonido::SearchEnded(int load) {
  if (load != loads_) return;
  ShowSearching(false);
  // A window closed during the search has its boxes enabled again but is not filled; its next load
  // does that.
  if (Cargada()) FillLists();
}

void frmTarjetaSonido::ShowSearching(bool on) {
  cboTarjetaSonidoEntrada->setEnabled(!on);
  cboTarjetaSonidoSalida->setEnabled(!on);
  if (on)
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
}

bool frmTarjetaSonido::chkATT10() const {
  Referencia();
  return chkATT10Caja->isChecked();
}
void frmTarjetaSonido::MostrarATT10(bool ver) { chkATT10Caja->setVisible(ver); }

void frmTarjetaSonido::PonerATT10(bool marcada) {
  Referencia();
  chkATT10Caja->setChecked(marcada);
}
// After a close the box still holds its old items, so the reference must come before the count.
int frmTarjetaSonido::EntradasEnLista() const {
  Referencia();
  return cboTarjetaSonidoEntrada->count();
}
int frmTarjetaSonido::IndiceEntrada() const {
  Referencia();
  return cboTarjetaSonidoEntrada->currentIndex();
}
void frmTarjetaSonido::PonerIndiceEntrada(int indice) {
  Referencia();
  cboTarjetaSonidoEntrada->setCurrentIndex(indice);  // a change runs cboTarjetaSonidoentrada_Click
}
int frmTarjetaSonido::SalidasEnLista() const {
  Referencia();
  return cboTarjetaSonidoSalida->count();
}
int frmTarjetaSonido::IndiceSalida() const {
  Referencia();
  return cboTarjetaSonidoSalida->currentIndex();
}
void frmTarjetaSonido::PonerIndiceSalida(int indice) {
  Referencia();
  cboTarjetaSonidoSalida->setCurrentIndex(indice);  // a change runs cboTarjetaSonidoSalida_Click
}
std::string frmTarjetaSonido::TextoEntrada(int indice) const {
  Referencia();
  return TextoItem(cboTarjetaSonidoEntrada, indice);
}
std::string frmTarjetaSonido::TextoSalida(int indice) const {
  Referencia();
  return TextoItem(cboTarjetaSonidoSalida, indice);
}

// pavucontrol shows the levels of every card on its device tabs; it takes
// no device number, so the picture opens the tab of its kind.
void frmTarjetaSonido::imgEntrada_Click() { Lanzar({QStringLiteral("--tab=4")}); }
void frmTarjetaSonido::imgSalida_Click() { Lanzar({QStringLiteral("--tab=3")}); }

void frmTarjetaSonido::Lanzar(const QStringList& argumentos) {
  if (p_.mezclador.isEmpty()) return;
  // A program that cannot be started is ignored.
  if (p_.lanzar)
    p_.lanzar(p_.mezclador, argumentos);
  else
    QProcess::startDetached(p_.mezclador, argumentos);
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They must not unload, or choices not yet confirmed with OK would be lost.
void frmTarjetaSonido::showEvent(QShowEvent* evento) {
  // Loaded hidden at the start (or used since while hidden), its lists are
  // as old as that load: the opening loads it again, as after a close.
  if (!evento->spontaneous()) carga_.Descargar();
  Referencia();
  QDialog::showEvent(evento);
}

void frmTarjetaSonido::done(int resultado) {
  // Every close unloads: the next reference fills the lists afresh and reads
  // the stored choices.
  carga_.Descargar();
  QDialog::done(resultado);
}

}  // namespace zirko
