/*
 * Builds the alarm window and lets the alarm logic read and set its controls by ControlAlarma
 * value instead of by widget. Clicks go the other way: each wired button runs a handler of logica_
 * when there is one. Values and texts set by the logic are written with signals blocked, so they
 * do not come back as if the user had made them. The warning about a missing sound file is worked
 * out again whenever a text or a visibility changes and at each opening.
 */
#include "ui/qt/alarm_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "platform/qt/screen_fit.h"
#include "platform/qt/window_front.h"
#include "ui/language.h"

namespace zirko {

namespace {

// Makes a child that its parent deletes. The text is set only for widget types that have setText,
// and a null texto leaves it as the widget starts; a type without setText still compiles, its
// texto ignored.
template <typename W>
W* Nuevo(QWidget* padre, const char* nombre, const char* texto = nullptr) {
  auto* w = new W(padre);
  w->setObjectName(QString::fromLatin1(nombre));
  if constexpr (requires { w->setText(QString()); }) {
    if (texto) w->setText(QString::fromUtf8(texto));
  }
  return w;
}

QToolButton* Altavoz(QWidget* padre, const char* nombre) {
  auto* b = Nuevo<QToolButton>(padre, nombre);
  b->setIcon(padre->style()->standardIcon(QStyle::SP_MediaVolume));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

frmAlarma::frmAlarma(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAlarma"));
  // With a parent a QWidget would be drawn inside it; this flag makes it a window of its own that
  // the parent still owns.
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Alarm/Sounds"));
  CloseOnEscape(*this);

  fraSonidos = new QGroupBox(QStringLiteral("Sounds"), this);
  fraSonidos->setObjectName(QStringLiteral("fraSonidos"));
  chkClusterSpot = Nuevo<QCheckBox>(fraSonidos, "chkClusterSpot", "Cluster Spot Received");
  chkCallsign = Nuevo<QCheckBox>(fraSonidos, "chkCallsign", "New Callsign");
  chkDXCC = Nuevo<QCheckBox>(fraSonidos, "chkDXCC", "New DXCC");
  imgAltavozCluster = Altavoz(fraSonidos, "imgAltavozCluster");
  imgAltavozCallsign = Altavoz(fraSonidos, "imgAltavozCallsign");
  imgAltavozDXCC = Altavoz(fraSonidos, "imgAltavozDXCC");
  auto* s = new QGridLayout(fraSonidos);
  s->addWidget(chkClusterSpot, 0, 0);
  s->addWidget(imgAltavozCluster, 0, 1);
  s->addWidget(chkCallsign, 1, 0);
  s->addWidget(imgAltavozCallsign, 1, 1);
  s->addWidget(chkDXCC, 2, 0);
  s->addWidget(imgAltavozDXCC, 2, 1);

  fraAlarma = new QGroupBox(QStringLiteral("Alarm selection"), this);
  fraAlarma->setObjectName(QStringLiteral("fraAlarma"));
  optSpeaker = Nuevo<QRadioButton>(fraAlarma, "optSpeaker", kPCSpeaker);
  optArchivoSonido = Nuevo<QRadioButton>(fraAlarma, "optArchivoSonido", "Sound File");
  // The logic chooses the option; neither is chosen before the settings are read.
  optSpeaker->setAutoExclusive(false);
  // Opcion depends on this too: a checked auto-exclusive button stays checked when clicked, and a
  // second click could not be told from a first one.
  optArchivoSonido->setAutoExclusive(false);
  lblDeviceOutput = Nuevo<QLabel>(fraAlarma, "lblDeviceOutput", "Device Output");
  txtDeviceOutput = Nuevo<QLineEdit>(fraAlarma, "txtDeviceOutput");
  txtDeviceOutput->setReadOnly(true);
  txtArchivoSonido = Nuevo<QLineEdit>(fraAlarma, "txtArchivoSonido", kArchivoAlarmaInicial);
  cmdPathAlarma = Nuevo<QPushButton>(fraAlarma, "cmdPathAlarma", "OPEN");
  imgAltavozAlarma = Altavoz(fraAlarma, "imgAltavozAlarma");
  auto* a = new QGridLayout(fraAlarma);
  a->addWidget(optSpeaker, 0, 0);
  a->addWidget(imgAltavozAlarma, 0, 1);
  a->addWidget(optArchivoSonido, 1, 0);
  a->addWidget(lblDeviceOutput, 2, 0, 1, 2);
  a->addWidget(txtDeviceOutput, 3, 0, 1, 2);
  a->addWidget(txtArchivoSonido, 4, 0);
  a->addWidget(cmdPathAlarma, 4, 1);
  lblSinArchivo = Nuevo<QLabel>(fraAlarma, "lblSinArchivo");
  lblSinArchivo->setWordWrap(true);
  lblSinArchivo->setStyleSheet(QStringLiteral("color: #a00000"));
  lblSinArchivo->setVisible(false);
  a->addWidget(lblSinArchivo, 5, 0, 1, 2);

  cmdOK = Nuevo<QPushButton>(this, "cmdOK", "OK");
  lblNota = Nuevo<QLabel>(this, "lblNota");
  lblNota->setWordWrap(true);
  lblNota->setTextFormat(Qt::PlainText);  // a device name is shown as it is
  lblNota->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a3d00; padding: 4px; }"));
  lblNota->setVisible(false);
  // The note's texts in the current language, never shown themselves.
  for (QLabel** l : {&lblNotaModem, &lblNotaDesconocida, &lblNotaPrueba, &lblNotaSinPrueba}) {
    *l = new QLabel(this);
    (*l)->setVisible(false);
  }
  lblNotaModem->setObjectName(QStringLiteral("lblNotaModem"));
  lblNotaDesconocida->setObjectName(QStringLiteral("lblNotaDesconocida"));
  lblNotaPrueba->setObjectName(QStringLiteral("lblNotaPrueba"));
  lblNotaSinPrueba->setObjectName(QStringLiteral("lblNotaSinPrueba"));
  auto* r = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  r->addWidget(fraSonidos, 0, 0);
  r->addWidget(fraAlarma, 0, 1);
  r->addWidget(lblNota, 1, 0, 1, 2);
  r->addWidget(cmdOK, 2, 1, Qt::AlignRight);

  // Runs once all the widgets exist, since Control hands out the pointers as they are now. It
  // counts on the ControlAlarma values being contiguous from 0 with lblNotaSinPrueba last: a value
  // added after it would not be mapped, and any new value also needs its case in Control.
  for (int c = 0; c <= static_cast<int>(ControlAlarma::lblNotaSinPrueba); ++c)
    MapearControl(static_cast<ControlAlarma>(c), Control(static_cast<ControlAlarma>(c)));

  Opcion(optSpeaker, &Alarmas::optSpeaker_Click);
  Opcion(optArchivoSonido, &Alarmas::optArchivoSonido_Click);
  Al(cmdPathAlarma, &Alarmas::cmdPathAlarma_Click);
  Al(cmdOK, &Alarmas::cmdOK_Click);
  Al(imgAltavozAlarma, &Alarmas::imgAltavozAlarma_Click);
  // For what the user types; PonerTexto blocks this signal and calls NotaSinArchivo itself.
  connect(txtArchivoSonido, &QLineEdit::textChanged, this, [this] { NotaSinArchivo(); });
  Al(imgAltavozCluster, &Alarmas::imgAltavozCluster_Click);
  Al(imgAltavozCallsign, &Alarmas::imgAltavozCallsign_Click);
  Al(imgAltavozDXCC, &Alarmas::imgAltavozDXCC_Click);
}

// An empty text hides the note, so no blank coloured strip is left in the layout.
void frmAlarma::PonerNota(const std::string& texto) {
  lblNota->setText(QString::fromStdString(texto));
  lblNota->setVisible(!texto.empty());
}

// logica_ is looked at on each click, not when connecting, so the buttons can be wired in the
// constructor; with no logic a click does nothing.
void frmAlarma::Al(QAbstractButton* b, void (Alarmas::*handler)()) {
  connect(b, &QAbstractButton::clicked, this, [this, handler] {
    if (logica_) (logica_->*handler)();
  });
}

// Clicking the chosen option changes nothing; clicking the other chooses it
// and runs its handler.
void frmAlarma::Opcion(QRadioButton* elegida, void (Alarmas::*handler)()) {
  // With optSpeaker chosen, clicking it again leaves it unchecked, so ya is true, it is checked
  // again and no handler runs. Clicking optArchivoSonido instead leaves that one checked: ya is
  // false, optSpeaker is unchecked and the handler runs. The first click while neither is chosen
  // also runs it.
  connect(elegida, &QAbstractButton::clicked, this, [this, elegida, handler] {
    QRadioButton* otra = elegida == optSpeaker ? optArchivoSonido : optSpeaker;
    // The click has toggled it already: unchecked now means it was chosen.
    const bool ya = !elegida->isChecked();
    {
      const QSignalBlocker b1(elegida), b2(otra);
      elegida->setChecked(true);
      otra->setChecked(false);
    }
    // After the inner block, so the handler finds both options in their final state and signals
    // working again.
    if (!ya && logica_) (logica_->*handler)();
  });
}

QWidget* frmAlarma::Control(ControlAlarma c) const {
  using C = ControlAlarma;
  switch (c) {
    case C::chkClusterSpot: return chkClusterSpot;
    case C::chkCallsign: return chkCallsign;
    case C::chkDXCC: return chkDXCC;
    case C::optSpeaker: return optSpeaker;
    case C::optArchivoSonido: return optArchivoSonido;
    case C::txtArchivoSonido: return txtArchivoSonido;
    case C::txtDeviceOutput: return txtDeviceOutput;
    case C::cmdPathAlarma: return cmdPathAlarma;
    case C::imgAltavozAlarma: return imgAltavozAlarma;
    case C::imgAltavozCallsign: return imgAltavozCallsign;
    case C::imgAltavozDXCC: return imgAltavozDXCC;
    case C::imgAltavozCluster: return imgAltavozCluster;
    case C::fraSonidos: return fraSonidos;
    case C::fraAlarma: return fraAlarma;
    case C::lblDeviceOutput: return lblDeviceOutput;
    case C::lblNotaModem: return lblNotaModem;
    case C::lblNotaDesconocida: return lblNotaDesconocida;
    case C::lblNotaPrueba: return lblNotaPrueba;
    case C::lblNotaSinPrueba: return lblNotaSinPrueba;
  }
  // Reached by a value without a case; the accessors below take a null control as false, an empty
  // text or nothing to do.
  return nullptr;
}

// A control that is not a button reads as false.
bool frmAlarma::Valor(ControlAlarma c) const {
  auto* b = qobject_cast<QAbstractButton*>(Control(c));
  return b && b->isChecked();
}

// Setting one option does not clear the other, as they are not auto-exclusive: the logic has to
// set both.
void frmAlarma::PonerValor(ControlAlarma c, bool v) {
  if (auto* b = qobject_cast<QAbstractButton*>(Control(c))) {
    const QSignalBlocker bloqueo(b);
    b->setChecked(v);
  }
}

// Labels are tried first, then line edits; for other controls, buttons included, the text is
// empty.
std::string frmAlarma::Texto(ControlAlarma c) const {
  if (auto* l = qobject_cast<QLabel*>(Control(c))) return l->text().toStdString();
  auto* t = qobject_cast<QLineEdit*>(Control(c));
  return t ? t->text().toStdString() : std::string();
}

// Only line edits are written; a label can be read through Texto but is left unchanged here.
void frmAlarma::PonerTexto(ControlAlarma c, const std::string& texto) {
  if (auto* t = qobject_cast<QLineEdit*>(Control(c))) {
    const QSignalBlocker bloqueo(t);
    t->setText(QString::fromStdString(texto));
  }
  NotaSinArchivo();
}

// Tells whether the control itself was hidden. isVisible would say false for every control while
// the window is closed, and the logic could not read back what it had set.
bool frmAlarma::Visible(ControlAlarma c) const {
  QWidget* w = Control(c);
  return w && !w->isHidden();
}

void frmAlarma::PonerVisible(ControlAlarma c, bool v) {
  if (QWidget* w = Control(c)) w->setVisible(v);
  NotaSinArchivo();
}

// "Sound File" chosen and no file yet: the alarm has nothing to play, and
// the window says how to choose one.
void frmAlarma::NotaSinArchivo() {
  // The path box being shown stands for "Sound File" being chosen. Blanks alone count as no file:
  // "  " is trimmed to nothing and the warning appears.
  const bool falta = !txtArchivoSonido->isHidden() && txtArchivoSonido->text().trimmed().isEmpty();
  if (falta) lblSinArchivo->setText(QString::fromStdString(TextoPrograma(TextoIdioma::SinArchivoAlarma)));
  lblSinArchivo->setVisible(falta);
}

void frmAlarma::MostrarVentana() { AlFrente(*this); }

std::optional<std::string> frmAlarma::ElegirArchivo(const std::string& titulo) {
  // When dialogo is set it answers in place of the file dialog, and its result is returned as it
  // is.
  if (dialogo) return dialogo(titulo);
  const QString ruta = QFileDialog::getOpenFileName(this, QString::fromStdString(titulo), QString(),
                                                    QStringLiteral("*.wav, *.mp3 (*.wav *.mp3 *.WAV *.MP3)"));
  // A cancelled dialog gives an empty path; nullopt lets the caller tell that from a choice.
  if (ruta.isEmpty()) return std::nullopt;
  return ruta.toStdString();
}

// Each opening puts it where the program's dialogs open: on the main
// window's centre.
void frmAlarma::showEvent(QShowEvent* e) {
  // Spontaneous show events come from the window system, such as restoring a minimised window;
  // centring then would move a window the user had placed.
  if (!e->spontaneous()) CentreOnParent(*this);
  NotaSinArchivo();  // in the language of now
  QWidget::showEvent(e);
}

void frmAlarma::closeEvent(QCloseEvent* e) {
  // Closed without OK: unloaded, the changes dropped.
  if (logica_) logica_->Form_Unload();
  // Accepted with or without a logic, so closing is never refused.
  e->accept();
}

}  // namespace zirko
