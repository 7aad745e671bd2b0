/*
 * Edits the profile names in a column of text boxes, handing itself to the shared profile
 * functions as their ProfileNameBoxes. Form_Load fills the boxes through PonerNombre, typing runs
 * the name check, and OK passes the names on before closing. Closing by any button only sets
 * descargada_, and the next show then reloads the names, which discards edits that were not
 * accepted.
 */
#include "settings/qt/profiles_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/qt/screen_fit.h"

namespace zirko {

frmPerfiles::frmPerfiles(Configuracion& config, ProfileMenu& menu, MessageBoxes& avisos, QWidget* parent)
    : QDialog(parent), config_(config), menu_(menu), avisos_(avisos) {
  setObjectName(QStringLiteral("frmPerfiles"));
  setWindowTitle(QStringLiteral("User Profiles"));
  setModal(false);
  auto* rejilla = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  lblUsuario = new QLabel(QStringLiteral("Username:"), this);
  lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
  MapearControl(ControlPerfiles::lblUsuario, lblUsuario);
  rejilla->addWidget(lblUsuario, 0, 1);
  // Boxes are numbered from 1, and cajas_ from 0: box 1 is cajas_[0] and sits in grid row 1, below
  // the heading in row 0.
  for (int i = 1; i <= kPerfiles; ++i) {
    auto* etiqueta = new QLabel(QString::number(i), this);
    etiqueta->setObjectName(QStringLiteral("Label%1").arg(i));
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("txtProfiles%1").arg(i));
    caja->setMaxLength(25);
    caja->installEventFilter(this);
    connect(caja, &QLineEdit::textChanged, this, [this, i] { txtProfiles_Change(i); });
    cajas_[static_cast<size_t>(i - 1)] = caja;
    rejilla->addWidget(etiqueta, i, 0);
    rejilla->addWidget(caja, i, 1);
  }
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  rejilla->addWidget(cmdOK, kPerfiles + 1, 1);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Runs last because loading writes into boxes that must already exist.
  Form_Load();
}

void frmPerfiles::Form_Load() {
  descargada_ = false;
  CargarNombresPerfiles(config_, *this);
}

std::string frmPerfiles::txtProfiles(int i) const { return Caja(i)->text().toStdString(); }

void frmPerfiles::PonerNombre(int i, const std::string& nombre) {
  // With the signal blocked, a name set by code does not run txtProfiles_Change, so neither
  // loading nor a replacement made during the check starts another check.
  QSignalBlocker bloqueo(Caja(i));
  Caja(i)->setText(QString::fromStdString(nombre));
}

void frmPerfiles::txtProfiles_Change(int i) { ComprobarNombrePerfil(config_, *this, avisos_, i); }

void frmPerfiles::txtProfiles_Click(int i) {
  // Emptying a box is a change, and the empty name passes the check.
  Caja(i)->clear();
}

void frmPerfiles::cmdOK_Click() {
  AceptarNombresPerfiles(config_, *this, menu_);
  accept();
}

// A mouse press in a box empties it for a new name. The event still goes on to the base class, so
// the box also receives the press and handles it as usual.
bool frmPerfiles::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress) {
    for (int i = 1; i <= kPerfiles; ++i)
      if (objeto == Caja(i)) txtProfiles_Click(i);
  }
  return QDialog::eventFilter(objeto, evento);
}

void frmPerfiles::showEvent(QShowEvent* evento) {
  // Closed windows come back with the stored names, as after a new load.
  if (descargada_) Form_Load();
  QDialog::showEvent(evento);
}

// OK passes here too, since accept calls done.
void frmPerfiles::done(int resultado) {
  descargada_ = true;
  QDialog::done(resultado);
}

}  // namespace zirko
