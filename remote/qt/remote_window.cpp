/*
 * Builds the remote setup window and shows what it is told, leaving every decision to the
 * functions its owner sets in the `Al...` members. A click or a typed character goes out through
 * them; modes, lamp, notes and band boxes come in through the public methods. The controls a mode
 * shows or hides sit in `controles_`, indexed by `ControlRemoto`, so one loop can apply a mode.
 * The band boxes are outside that table and have their own pair of methods. Closing the window
 * hides it and keeps its contents.
 */
#include "remote/qt/remote_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt/screen_fit.h"
#include "ui/language.h"

namespace zirko {

namespace {
// The colour has red in its low byte and blue in the third: 0xC0E0FF gives rgb(255,224,192), and
// 0xFFFF gives red plus green, yellow.
QString Fondo(int32_t bgr) {
  const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  return QString("background-color: rgb(%1,%2,%3);").arg(r).arg(g).arg(b);
}
}  // namespace

// The last lines apply the OFF mode over the whole control table, so every widget has to be
// created and entered in it before them.
frmRemoto::frmRemoto(QWidget* padre) : QWidget(padre, Qt::Window) {
  setObjectName("frmRemoto");
  setWindowTitle("Remote Operation");
  CloseOnEscape(*this);
  auto* raiz = new QVBoxLayout(this);
  TamanoDeSuContenido(*this);

  auto* fraRemote = new QGroupBox("Remote Mode", this);
  fraRemote->setObjectName("fraRemote");
  auto* modos = new QHBoxLayout(fraRemote);
  optOFF_ = new QRadioButton("OFF", fraRemote);
  optRemote_ = new QRadioButton("Base Station", fraRemote);
  optLocal_ = new QRadioButton("Portable Station", fraRemote);
  optOFF_->setObjectName("optOFF");
  optRemote_->setObjectName("optRemote");
  optLocal_->setObjectName("optLocal");
  optOFF_->setChecked(true);
  for (auto [b, m] : {std::pair{optOFF_, ModoRemoto::Apagado}, std::pair{optRemote_, ModoRemoto::Servidor},
                      std::pair{optLocal_, ModoRemoto::Cliente}}) {
    modos->addWidget(b);
    // `clicked` comes from the operator, also when the mode already selected is clicked again;
    // `setChecked` in `AplicarModo` doesn't raise it.
    connect(b, &QRadioButton::clicked, this, [this, m = m] {
      if (AlElegirModo) AlElegirModo(m);
    });
  }
  raiz->addWidget(fraRemote);

  auto* fraConexion = new QGroupBox("Connection", this);
  controles_[static_cast<size_t>(ControlRemoto::fraConexion)] = fraConexion;
  auto* rejilla = new QGridLayout(fraConexion);
  struct Fila {
    ControlRemoto etiqueta, campo;
    const char* texto;
    const char* valor;
    bool password, bloqueado;
  };
  // One row makes a label and its field and enters both in the control table. Locked rows are
  // filled by the program: they are read-only, tinted, and not connected to `AlEditar`.
  const Fila filas[] = {
      {ControlRemoto::lblIPPublica, ControlRemoto::txtIPPublica, "Public IP:", "", false, true},
      {ControlRemoto::lblIPPrivada, ControlRemoto::txtIPPrivada, "Private IP:", "", false, true},
      {ControlRemoto::lblPuertoServidor, ControlRemoto::txtPuertoServidor, "Port:", "7800", false, false},
      {ControlRemoto::lblPasswordServidor1, ControlRemoto::txtPasswordServidor1, "Password:", "", true, false},
      {ControlRemoto::lblPasswordServidor2, ControlRemoto::txtPasswordServidor2, "Re-type Password:", "", true, false},
      {ControlRemoto::lblIPCliente, ControlRemoto::txtIPCliente, "Remote IP:", "", false, false},
      {ControlRemoto::lblPuertoCliente, ControlRemoto::txtPuertoCliente, "Port:", "7800", false, false},
      {ControlRemoto::lblPasswordCliente, ControlRemoto::txtPasswordCliente, "Password:", "", true, false},
  };
  int fila = 0;
  for (const Fila& f : filas) {
    auto* l = new QLabel(f.texto, fraConexion);
    auto* e = new QLineEdit(f.valor, fraConexion);
    if (f.password) {
      e->setEchoMode(QLineEdit::Password);
      // The limit also cuts a longer text put in by `setText`, such as a stored password.
      e->setMaxLength(static_cast<int>(kLargoPassword));
      // The protocol carries it as it is typed: the tool tip (set with the
      // mode, in the language of then) says so where it is set.
      contrasenas_.push_back(e);
    }
    if (f.bloqueado) {
      e->setReadOnly(true);
      e->setStyleSheet(Fondo(0xC0E0FF));
    }
    controles_[static_cast<size_t>(f.etiqueta)] = l;
    controles_[static_cast<size_t>(f.campo)] = e;
    rejilla->addWidget(l, fila, 0);
    rejilla->addWidget(e, fila++, 1);
    // `textEdited` and not `textChanged`: the owner drops the link on an edit, and filling the
    // fields from the settings must not do that.
    if (!f.bloqueado)
      connect(e, &QLineEdit::textEdited, this, [this, c = f.campo] {
        if (AlEditar) AlEditar(c);
      });
  }
  auto* cmdConectar = new QPushButton("Connect", fraConexion);
  controles_[static_cast<size_t>(ControlRemoto::cmdConectar)] = cmdConectar;
  connect(cmdConectar, &QPushButton::clicked, this, [this] {
    if (AlConectar) AlConectar();
  });
  auto* lamparas = new QHBoxLayout();
  const char* nombres[] = {"imgLedVerde", "imgLedAmarillo", "imgLedRojo"};
  // Green, yellow, red: the same order and values that `Lampara` compares with.
  const int32_t colores[] = {0xFF00, 0xFFFF, 255};
  for (size_t i = 0; i < 3; ++i) {
    lamparas_[i] = new QLabel(fraConexion);
    lamparas_[i]->setObjectName(nombres[i]);
    lamparas_[i]->setFixedSize(14, 14);
    lamparas_[i]->setStyleSheet(Fondo(colores[i]) + "border-radius: 7px;");
    lamparas->addWidget(lamparas_[i]);
  }
  lamparas->addWidget(cmdConectar);
  rejilla->addLayout(lamparas, fila++, 0, 1, 2);
  lblVelocidad = new QLabel(fraConexion);
  lblVelocidad->setObjectName("lblVelocidad");
  lblVelocidad->hide();
  rejilla->addWidget(lblVelocidad, fila++, 0, 1, 2);
  lblNota = new QLabel(fraConexion);
  lblNota->setObjectName("lblNota");
  lblNota->hide();
  rejilla->addWidget(lblNota, fila++, 0, 1, 2);
  raiz->addWidget(fraConexion);

  auto* fraRemoteSwitch = new QGroupBox("Remote Switch", this);
  controles_[static_cast<size_t>(ControlRemoto::fraRemoteSwitch)] = fraRemoteSwitch;
  auto* conm = new QGridLayout(fraRemoteSwitch);
  chkRemote = new QCheckBox("Enable", fraRemoteSwitch);
  chkRemote->setObjectName("chkRemote");
  lblCOM = new QLabel("Port:", fraRemoteSwitch);
  lblCOM->setObjectName("lblCOM");
  cboCOM = new QComboBox(fraRemoteSwitch);
  cboCOM->setObjectName("cboCOM");
  // Radio buttons exclude each other within one parent. These three belong to the switch's frame,
  // so choosing a line doesn't clear the mode chosen in the other frame.
  optRTS = new QRadioButton("RTS", fraRemoteSwitch);
  optDTR = new QRadioButton("DTR", fraRemoteSwitch);
  optRTSDTR = new QRadioButton("RTS+DTR", fraRemoteSwitch);
  optRTS->setObjectName("optRTS");
  optDTR->setObjectName("optDTR");
  optRTSDTR->setObjectName("optRTSDTR");
  optRTS->setChecked(true);
  cmdTest = new QPushButton("TEST", fraRemoteSwitch);
  cmdTest->setObjectName("cmdTest");
  connect(cmdTest, &QPushButton::clicked, this, [this] {
    if (AlProbar) AlProbar();
  });
  conm->addWidget(chkRemote, 0, 0);
  conm->addWidget(lblCOM, 0, 1);
  conm->addWidget(cboCOM, 0, 2);
  conm->addWidget(optRTS, 1, 0);
  conm->addWidget(optDTR, 1, 1);
  conm->addWidget(optRTSDTR, 1, 2);
  conm->addWidget(cmdTest, 1, 3);
  raiz->addWidget(fraRemoteSwitch);

  auto* fraCliente = new QGroupBox("Remote Switch", this);
  controles_[static_cast<size_t>(ControlRemoto::fraRemoteSwitchCliente)] = fraCliente;
  chkremoteCliente = new QCheckBox("Enable", fraCliente);
  chkremoteCliente->setObjectName("chkremoteCliente");
  (new QVBoxLayout(fraCliente))->addWidget(chkremoteCliente);
  raiz->addWidget(fraCliente);

  lblBandas_ = new QLabel("OPERATING BANDS", this);
  lblBandas_->setObjectName("lblBandas");
  raiz->addWidget(lblBandas_);
  auto* cajas = new QGridLayout();
  // Boxes are numbered from 1 and stored from 0, eight to a row: box 9 lands in row 1, column 0.
  for (int n = 1; n <= kCajasBanda; ++n) {
    auto* b = new QLineEdit(CajasBanda()[static_cast<size_t>(n - 1)].texto, this);
    b->setObjectName(QString("txtBanda(%1)").arg(n));
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignCenter);
    b->setFixedWidth(44);
    // A line edit has no clicked signal, so `eventFilter` catches the mouse press.
    b->installEventFilter(this);
    bandas_[static_cast<size_t>(n - 1)] = b;
    cajas->addWidget(b, (n - 1) / 8, (n - 1) % 8);
  }
  raiz->addLayout(cajas);

  // Each entry is used without a null check, here and in `AplicarModo`: a control added to the
  // range below `kControlesRemoto` needs its widget made above.
  for (int i = 0; i < kControlesRemoto; ++i) {
    controles_[static_cast<size_t>(i)]->setObjectName(NombreControlRemoto(static_cast<ControlRemoto>(i)));
    MapearControl(static_cast<ControlRemoto>(i), controles_[static_cast<size_t>(i)]);
  }
  using C = ControlRemoto;
  // These get a mapping but no place in the table, so `AplicarModo` doesn't touch them. The
  // switch's controls still vanish with the frame that holds them.
  for (auto [c, w] : {std::pair<C, QWidget*>{C::fraRemote, fraRemote}, {C::chkRemote, chkRemote},
                      {C::optRemote, optRemote_}, {C::optLocal, optLocal_}, {C::lblBandas, lblBandas_},
                      {C::lblCOM, lblCOM}, {C::chkremoteCliente, chkremoteCliente}})
    MapearControl(c, w);
  ApagarBandas();
  AplicarModo(ModoRemoto::Apagado);
  Lampara(255);
}

// Null when the control isn't a line edit.
QLineEdit* frmRemoto::Campo(ControlRemoto c) const { return qobject_cast<QLineEdit*>(Control(c)); }

// Changes what is seen and never calls `AlElegirModo`, so the owner can use it while handling a
// mode change without starting another.
void frmRemoto::AplicarModo(ModoRemoto m) {
  for (QLineEdit* e : contrasenas_) e->setToolTip(QString::fromStdString(TextoPrograma(TextoIdioma::AvisoPasswordSinCifrar)));
  {
    QRadioButton* b = m == ModoRemoto::Servidor ? optRemote_ : m == ModoRemoto::Cliente ? optLocal_ : optOFF_;
    QSignalBlocker bloqueo(b);
    b->setChecked(true);
  }
  for (int i = 0; i < kControlesRemoto; ++i) {
    const auto c = static_cast<ControlRemoto>(i);
    controles_[static_cast<size_t>(i)]->setVisible(VisibleEnModo(m, c));
  }
  Encoger();
}

ModoRemoto frmRemoto::Modo() const {
  return optRemote_->isChecked() ? ModoRemoto::Servidor : optLocal_->isChecked() ? ModoRemoto::Cliente : ModoRemoto::Apagado;
}

// Lights exactly one lamp: any value but green and yellow shows red. The colour is kept because
// the owner reads it back to learn whether the port test passed.
void frmRemoto::Lampara(int32_t color) {
  lampara_ = color;
  lamparas_[0]->setVisible(color == 0xFF00);
  lamparas_[1]->setVisible(color == 0xFFFF);
  lamparas_[2]->setVisible(color != 0xFF00 && color != 0xFFFF);
}

void frmRemoto::Velocidad(bool visible, const std::string& texto) {
  lblVelocidad->setText(QString::fromStdString(texto));
  lblVelocidad->setVisible(visible);
}

// An empty text hides the label, which is how the owner clears a note.
void frmRemoto::Nota(const std::string& texto) {
  lblNota->setText(QString::fromStdString(texto));
  lblNota->setVisible(!texto.empty());
  Encoger();
}

void frmRemoto::AlFrente() {
  // A hidden window stays hidden: this raises it but doesn't open it.
  if (!isVisible()) return;
  raise();
  activateWindow();
}

// The window takes the size of what it shows: a mode with fewer fields, or
// the bands hidden, leave no empty frame behind.
void frmRemoto::Encoger() {
  // Showing or hiding a child updates the layout later, through an event. Activating it now makes
  // `adjustSize` measure the present contents and not the former ones.
  if (QLayout* l = layout()) l->activate();
  adjustSize();
}

// `flags` gives each box its colour by number. The owner calls this again after each band click,
// which then just recolours the boxes.
void frmRemoto::EncenderBandas(const std::string& flags) {
  lblBandas_->show();
  for (int n = 1; n <= kCajasBanda; ++n) {
    QLineEdit* b = Banda(n);
    b->setStyleSheet(Fondo(ColorCajaBanda(flags, n)));
    b->show();
  }
}

void frmRemoto::ApagarBandas() {
  lblBandas_->hide();
  for (QLineEdit* b : bandas_) b->hide();
  Encoger();
}

// The label stands for all the boxes, which are shown and hidden with it. `isHidden` tells whether
// it was hidden on purpose; `isVisible` would also be false whenever the whole window is closed.
bool frmRemoto::BandasVisibles() const { return !lblBandas_->isHidden(); }

void frmRemoto::closeEvent(QCloseEvent* e) {
  // The close is refused and the window hidden, since its fields are where
  // `ConfiguracionRemota::Ajustes` reads the settings from.
  e->ignore();
  hide();
}

// Each opening puts it where the program's dialogs open: on the main
// window's centre.
void frmRemoto::showEvent(QShowEvent* e) {
  // Spontaneous events come from the window system, as when a minimised window is restored; a
  // window the operator has moved then stays where it was.
  if (!e->spontaneous()) CentreOnParent(*this);
  QWidget::showEvent(e);
}

bool frmRemoto::eventFilter(QObject* o, QEvent* e) {
  // Any mouse button counts, and the number passed on starts at 1. The event still goes to the
  // base class, so the box handles the press as usual.
  if (e->type() == QEvent::MouseButtonPress)
    for (int n = 1; n <= kCajasBanda; ++n)
      if (o == Banda(n) && AlPulsarBanda) AlPulsarBanda(n);
  return QWidget::eventFilter(o, e);
}

}  // namespace zirko
