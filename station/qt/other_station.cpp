#include "station/qt/other_station.h"

#include <QEvent>
#include <QPixmap>

#include "station/qt/dial_panel.h"
#include "station/qt/main_window.h"

namespace zirko {

PanelOtraEstacion::PanelOtraEstacion(MainWindow& ventana, OtraEstacion::Vecinos v)
    : QObject(&ventana),
      txtDestination_(qobject_cast<QLineEdit*>(ventana.Control(ControlPrincipal::txtDestination))),
      lblPais_(qobject_cast<QLabel*>(ventana.Control(ControlPrincipal::lblPais))),
      imgBandera_(qobject_cast<QLabel*>(ventana.Control(ControlPrincipal::imgBandera))),
      imgQRZ_(ventana.Control(ControlPrincipal::imgQRZ)),
      lblDireccion_(qobject_cast<QLabel*>(ventana.Control(ControlPrincipal::lblDireccion))),
      cmdVoacapShort_(ventana.Control(ControlPrincipal::cmdVoacapShort)),
      cmdVoacapLong_(ventana.Control(ControlPrincipal::cmdVoacapLong)),
      dial_(ventana) {
  v.vista = this;
  logica_ = std::make_unique<OtraEstacion>(v);
  connect(txtDestination_, &QLineEdit::textChanged, this, [this] { logica_->txtDestination_Change(); });
  txtDestination_->installEventFilter(this);
  imgQRZ_->setVisible(false);
  lblDireccion_->setVisible(false);
}

PanelOtraEstacion::~PanelOtraEstacion() {
  if (txtDestination_) txtDestination_->removeEventFilter(this);
}

std::string PanelOtraEstacion::Texto() const { return txtDestination_->text().toStdString(); }

void PanelOtraEstacion::PonerTexto(const std::string& texto) { txtDestination_->setText(QString::fromStdString(texto)); }

void PanelOtraEstacion::CursorAlFinal() { txtDestination_->setCursorPosition(txtDestination_->text().size()); }

void PanelOtraEstacion::Subrayado(bool on) {
  QFont f = txtDestination_->font();
  f.setUnderline(on);
  txtDestination_->setFont(f);
}

void PanelOtraEstacion::Pais(const std::string& texto, int32_t color) {
  lblPais_->setText(QString::fromStdString(texto));
  QPalette p = lblPais_->palette();
  p.setColor(QPalette::WindowText, ColorDeVB(color));
  lblPais_->setPalette(p);
}

void PanelOtraEstacion::Direccion(const std::string& texto) { lblDireccion_->setText(QString::fromStdString(texto)); }

void PanelOtraEstacion::MostrarQRZ(bool visible) {
  imgQRZ_->setVisible(visible);
  lblDireccion_->setVisible(visible);
}

bool PanelOtraEstacion::Bandera(const std::string& ruta) {
  QPixmap p;
  if (!ruta.empty()) p.load(QString::fromStdString(ruta));
  if (p.isNull()) {
    imgBandera_->clear();
    return false;
  }
  imgBandera_->setPixmap(p.scaled(imgBandera_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}

void PanelOtraEstacion::OcultarVoacap() {
  cmdVoacapShort_->setVisible(false);
  cmdVoacapLong_->setVisible(false);
}

bool PanelOtraEstacion::eventFilter(QObject* o, QEvent* e) {
  if (o == txtDestination_ && e->type() == QEvent::MouseButtonRelease) logica_->txtDestination_Click();
  return QObject::eventFilter(o, e);
}

}  // namespace zirko
