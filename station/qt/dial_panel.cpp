#include "station/qt/dial_panel.h"

#include "station/qt/artwork.h"

namespace zirko {

PanelDial::PanelDial(QWidget* padre, Registro& r) : QObject(padre) {
  txtFrecuencia = Registrar(r, "txtFrecuencia", new QLineEdit(padre));
  pctFlechaArriba = Registrar(r, "pctFlechaArriba", new Imagen(padre));
  pctFlechaAbajo = Registrar(r, "pctFlechaAbajo", new Imagen(padre));
  QFont f = txtFrecuencia->font();
  f.setBold(true);
  f.setPixelSize(13);
  txtFrecuencia->setFont(f);
  txtFrecuencia->setAlignment(Qt::AlignCenter);
  txtFrecuencia->setToolTip("kHz");
  connect(txtFrecuencia, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (txtFrecuencia_Change) txtFrecuencia_Change(t.toStdString());
  });
  Color(0xFFFFFF);
}

void PanelDial::Escribir(const std::string& khz) {
  // setText emits textChanged only when the text differs: the hook runs then.
  txtFrecuencia->setText(QString::fromStdString(khz));
}

void PanelDial::Color(int32_t bgr) {
  QColor c = ColorDeVB(bgr);
  QPalette p = txtFrecuencia->palette();
  p.setColor(QPalette::Base, c);
  txtFrecuencia->setPalette(p);
  txtFrecuencia->setAutoFillBackground(true);
  pctFlechaArriba->setPixmap(arte::Flecha(true, 12, 10, c));
  pctFlechaAbajo->setPixmap(arte::Flecha(false, 12, 10, c));
}

}  // namespace zirko
