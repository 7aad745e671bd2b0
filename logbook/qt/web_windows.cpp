/*
 * Builds the account dialog, in one of three forms, and the dialog that lists contacts. The
 * account dialog holds no settings of its own: it calls cargar when the program shows it and
 * guardar on OK, and leaves opening pages to abrir_pagina, so its creator supplies these functions
 * and works on the public boxes. Its picture and link are plain labels, whose clicks arrive
 * through eventFilter. The list dialog keeps its lines in the text box itself, which adding,
 * reading and clearing share.
 */
#include "logbook/qt/web_windows.h"

#include <QCheckBox>
#include <QEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/screen_fit.h"

namespace zirko {

namespace {

QLineEdit* Caja(QWidget* padre, const char* nombre, bool oculta) {
  auto* c = new QLineEdit(padre);
  c->setObjectName(nombre);
  // Changes only what is drawn: text() still returns the characters typed.
  if (oculta) c->setEchoMode(QLineEdit::Password);
  return c;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(QString::fromUtf8(texto), padre);
  l->setObjectName(nombre);
  return l;
}

}  // namespace

// Creates just the boxes of the chosen type. The other pointers stay null, so code that uses
// usuario or chkOpenQSO must check them first.
VentanaCuentaWeb::VentanaCuentaWeb(Tipo tipo, Partes p, QWidget* parent) : QDialog(parent), p_(std::move(p)) {
  const char* nombre = tipo == Tipo::EQSL ? "frmEQSL" : tipo == Tipo::HRDLog ? "frmHRDLog" : "frmHAMLog";
  const char* servicio = tipo == Tipo::EQSL ? "eQSL" : tipo == Tipo::HRDLog ? "HRDLog" : "HAMLog";
  setObjectName(nombre);
  setWindowTitle(servicio);
  setModal(false);

  auto* rejilla = new QGridLayout;
  // The label is placed with fila and its box with fila++, so both share a row: for eQSL the user
  // name takes row 0 and the password row 1.
  int fila = 0;
  if (tipo == Tipo::EQSL) {
    usuario = Caja(this, "txtUsuarioEQSL", false);
    secreto = Caja(this, "txtPasswordEQSL", true);
    QLabel* lblUser = Etiqueta(this, "lblUser", "Username:");
    MapearControl(ControlEQSL::lblUser, lblUser);
    rejilla->addWidget(lblUser, fila, 0);
    rejilla->addWidget(usuario, fila++, 1);
    rejilla->addWidget(Etiqueta(this, "lblPassword", "Password:"), fila, 0);
    rejilla->addWidget(secreto, fila++, 1);
    // Without the filter, presses in these boxes do not reach eventFilter. The other two types
    // install none on secreto, so a click there keeps its text.
    usuario->installEventFilter(this);
    secreto->installEventFilter(this);
  } else if (tipo == Tipo::HRDLog) {
    secreto = Caja(this, "txtUploadCode", true);
    rejilla->addWidget(Etiqueta(this, "lblUploadCode", "Upload Code:"), fila, 0);
    rejilla->addWidget(secreto, fila++, 1);
  } else {
    secreto = Caja(this, "txtPassword", true);
    rejilla->addWidget(Etiqueta(this, "lblPassword", "Password:"), fila, 0);
    rejilla->addWidget(secreto, fila++, 1);
    chkOpenQSO = new QCheckBox("Open QSO exported", this);
    chkOpenQSO->setObjectName("chkOpenQSO");
    MapearControl(ControlHAMLog::chkOpenQSO, chkOpenQSO);
    rejilla->addWidget(chkOpenQSO, fila++, 0, 1, 2);
  }

  imagen = Etiqueta(this, tipo == Tipo::HAMLog ? "imgHAMLog" : tipo == Tipo::HRDLog ? "imgEQSL" : "imgEQSL", servicio);
  imagen->setAlignment(Qt::AlignCenter);
  imagen->setStyleSheet("font-weight: bold; font-size: 16pt; color: #1040a0");
  imagen->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so the press is caught by the event filter.
  imagen->installEventFilter(this);

  auto* enlace = new QHBoxLayout;
  enlace->addWidget(Etiqueta(this, "Label1", "Click  "));
  Label2 = Etiqueta(this, "Label2", "Here");
  Label2->setStyleSheet("color: blue; text-decoration: underline");
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->installEventFilter(this);
  enlace->addWidget(Label2);
  enlace->addWidget(Etiqueta(this, "Label3", " to create an account"));
  enlace->addStretch();

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

  auto* v = new QVBoxLayout(this);
  TamanoDeSuContenido(*this);
  v->addWidget(imagen);
  v->addLayout(rejilla);
  v->addLayout(enlace);
  v->addWidget(cmdOK);
}

void VentanaCuentaWeb::cmdOK_Click() {
  // Saves while the window is still open. An empty function is skipped, since calling an empty
  // std::function throws.
  if (p_.guardar) p_.guardar();
  hide();
}

void VentanaCuentaWeb::showEvent(QShowEvent* e) {
  // A spontaneous show event comes from the window system, for example when a minimised window is
  // restored. Loading then would overwrite text typed but not yet saved.
  if (p_.cargar && !e->spontaneous()) p_.cargar();
  QDialog::showEvent(e);
}

// Tells the controls apart by pointer. usuario is set only for eQSL, so testing it before
// comparing with secreto limits the emptying to that window.
bool VentanaCuentaWeb::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    if (o == imagen) Imagen_Click();
    else if (o == Label2) Label2_Click();
    // A click into the eQSL user or password box empties it.
    else if (o == usuario || (usuario && o == secreto)) static_cast<QLineEdit*>(o)->clear();
  }
  // The press is not swallowed here, so an emptied box still takes the focus and the cursor.
  return QDialog::eventFilter(o, e);
}

frmAutoQSO::frmAutoQSO(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAutoQSO");
  setWindowTitle("QSO List");
  setModal(false);
  lblQSO = Etiqueta(this, "lblQSO", "QSO's SENT");
  MapearControl(ControlAutoQSO::lblQSO, lblQSO);
  txtQSO = new QPlainTextEdit(this);
  txtQSO->setObjectName("txtQSO");
  txtQSO->setReadOnly(true);
  // Keeps each contact on one row; a long one is scrolled sideways.
  txtQSO->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtQSO->setMinimumSize(520, 200);
  Command1 = new QPushButton("Delete Spots", this);
  Command1->setObjectName("Command1");
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  auto* botones = new QHBoxLayout;
  botones->addWidget(Command1);
  botones->addStretch();
  botones->addWidget(cmdOK);
  auto* v = new QVBoxLayout(this);
  v->addWidget(lblQSO);
  v->addWidget(txtQSO);
  v->addLayout(botones);
}

// Line ends are stripped first, or "C\r\n" would leave a blank row above the older lines. The box
// is then rewritten with the new line on top: "B\nA" becomes "C\nB\nA".
void frmAutoQSO::AnadirLinea(const std::string& linea) {
  std::string l = linea;
  while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
  QString texto = txtQSO->toPlainText();
  txtQSO->setPlainText(texto.isEmpty() ? QString::fromStdString(l) : QString::fromStdString(l) + "\n" + texto);
}

std::string frmAutoQSO::Texto() const { return txtQSO->toPlainText().toStdString(); }

void frmAutoQSO::Command1_Click() { txtQSO->clear(); }

}  // namespace zirko
