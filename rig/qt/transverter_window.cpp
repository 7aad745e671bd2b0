/*
 * Builds a dialog with one row per transverter band, a switch and an oscillator box, and turns
 * edits into a new set of oscillators. A changed box is first normalised in Cambio; that path, the
 * switches and PonerValores all end in AplicarTodo. It reads every row through Valores, runs
 * AplicarTransverter against the oscillators held so far, marks refused boxes and passes the
 * result to al_aplicar.
 */
#include "rig/qt/transverter_window.h"

#include <QGridLayout>
#include <QSignalBlocker>

#include "platform/qt/screen_fit.h"
#include "ui/language.h"

namespace zirko {

VentanaTransverterQt::VentanaTransverterQt(QWidget* parent) : QDialog(parent) {
  setObjectName("frmTransverter");
  setWindowTitle("Transverter");
  auto* rejilla = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  etiqueta_ = new QLabel("Oscillator (Mhz)", this);
  etiqueta_->setObjectName("lblOscilador");
  MapearControl(ControlTransverter::lblOscilador, etiqueta_);
  rejilla->addWidget(etiqueta_, 0, 2);
  const AjustesTransverter inicial;
  for (int b = 0; b < kBandasTransverter; ++b) {
    auto* banda = new QLabel(EtiquetaBandaTransverter(b), this);
    banda->setObjectName(QString("txtBanda") + ClaveBandaTransverter(b));
    activo_[b] = new QCheckBox("ON", this);
    activo_[b]->setObjectName(QString("chkON") + ClaveBandaTransverter(b));
    caja_[b] = new QLineEdit(QString::fromStdString(inicial.oscilador[b]), this);
    caja_[b]->setObjectName(QString("txtOscilador") + ClaveBandaTransverter(b));
    rejilla->addWidget(banda, b + 1, 0);
    rejilla->addWidget(activo_[b], b + 1, 1);
    rejilla->addWidget(caja_[b], b + 1, 2);
    // Connected after the row has its starting values, so building the dialog applies nothing.
    // AplicarTodo reads every row and would meet null pointers while later rows are still to be
    // made.
    connect(activo_[b], &QCheckBox::toggled, this, [this] { AplicarTodo(); });
    connect(caja_[b], &QLineEdit::textChanged, this, [this, b] { Cambio(b); });
  }
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("cmdOK");
  rejilla->addWidget(ok_, kBandasTransverter + 1, 2);
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (al_aceptar) al_aceptar();
    hide();
  });
}

AjustesTransverter VentanaTransverterQt::Valores() const {
  AjustesTransverter a;
  for (int b = 0; b < kBandasTransverter; ++b) {
    a.activo[b] = activo_[b]->isChecked();
    a.oscilador[b] = caja_[b]->text().toStdString();
  }
  return a;
}

void VentanaTransverterQt::PonerValores(const AjustesTransverter& a) {
  // setChecked and setText emit the connected signals. The flag makes AplicarTodo return at once
  // meanwhile, so no half-filled set is applied; the call after the loop applies the whole.
  poniendo_ = true;
  for (int b = 0; b < kBandasTransverter; ++b) {
    activo_[b]->setChecked(a.activo[b]);
    caja_[b]->setText(QString::fromStdString(NormalizarOscilador(a.oscilador[b])));
  }
  poniendo_ = false;
  AplicarTodo();
}

void VentanaTransverterQt::Cambio(int banda) {
  QLineEdit* caja = caja_[banda];
  const QString normal = QString::fromStdString(NormalizarOscilador(caja->text().toStdString()));
  if (normal != caja->text()) {
    // Without the blocker setText would emit textChanged and enter Cambio again, applying the same
    // edit twice.
    const QSignalBlocker bloqueo(caja);
    caja->setText(normal);
    caja->setCursorPosition(static_cast<int>(normal.size()));
  }
  AplicarTodo();
}

void VentanaTransverterQt::AplicarTodo() {
  if (poniendo_) return;
  const ResultadoTransverter r = AplicarTransverter(Valores(), osciladores_);
  // Kept as the input of the next call, so each change starts from the last result.
  osciladores_ = r.osciladores;
  for (int b = 0; b < kBandasTransverter; ++b) {
    caja_[b]->setStyleSheet(r.rechazado[b] ? "color: red" : "");
    caja_[b]->setToolTip(r.rechazado[b] ? QString::fromStdString(TextoPrograma(TextoIdioma::OsciladorFueraDeRango)) : QString());
  }
  if (al_aplicar) al_aplicar(r);
}

}  // namespace zirko
