// The other station's group on the main window: txtDestination, lblPais,
// imgBandera, imgQRZ, lblDireccion and the VOACAP buttons, driven by
// OtraEstacion. Typing runs the change handler, a click into the box clears
// it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QWidget>
#include <memory>

#include "station/other_station.h"

namespace zirko {

class MainWindow;

class PanelOtraEstacion : public QObject, public VistaOtraEstacion {
  Q_OBJECT
 public:
  // The controls and the dial are the main window's.
  PanelOtraEstacion(MainWindow& ventana, OtraEstacion::Vecinos v);
  ~PanelOtraEstacion() override;

  OtraEstacion& logica() { return *logica_; }

  // VistaOtraEstacion
  std::string Texto() const override;
  void PonerTexto(const std::string& texto) override;
  void CursorAlFinal() override;
  void Subrayado(bool on) override;
  void Pais(const std::string& texto, int32_t color) override;
  void Direccion(const std::string& texto) override;
  void MostrarQRZ(bool visible) override;
  bool Bandera(const std::string& ruta) override;
  void OcultarVoacap() override;
  int32_t DialHz() const override { return dial_.DialHz(); }
  std::string TextoDial() const override { return dial_.TextoDial(); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* txtDestination_;
  QLabel* lblPais_;
  QLabel* imgBandera_;
  QWidget* imgQRZ_;
  QLabel* lblDireccion_;
  QWidget* cmdVoacapShort_;
  QWidget* cmdVoacapLong_;
  const VistaDial& dial_;
  std::unique_ptr<OtraEstacion> logica_;
};

}  // namespace zirko
