// The two send-spot windows: frmSpotInterno (a chat line to one station or
// to all, through the spot server or, with only the cluster up, as a cluster
// chat line; and the QSY request written into the comment) and frmSpotCluster
// (a DX spot on the cluster). Both are modeless, always on top, at the one
// position of section "Cluster", and stay loaded so that they follow the dial
// while hidden.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/load_on_use.h"
#include "spots/spot_window_settings.h"
#include "spots/spots_controls.h"
#include "ui/qt/window_controls.h"

namespace zirko {

class MessageBoxes;

// What the windows reach of the spot networks and the main window.
struct VecinosVentanasSpot {
  std::function<bool()> servidor_conectado;  // WinsockIndicativos connected
  std::function<bool()> cluster_conectado;   // WinsockCluster connected
  // Whether the settings give the spot server's and the cluster's address,
  // and the settings file, for a box that says where to set them.
  std::function<bool()> servidor_con_direccion, cluster_con_direccion;
  std::function<std::string()> archivo_ajustes;
  // EnviarChat (frequency, comment, target).
  std::function<void(const std::string&, const std::string&, const std::string&)> enviar_chat;
  // EnviarSpotCluster (callsign, frequency, comment); false when not sent.
  std::function<bool(const std::string&, const std::string&, const std::string&)> enviar_spot_cluster;
  std::function<int32_t()> color_dial;  // the main dial's back colour (&HBBGGRR)
  // The stored position read into, and written from, a window.
  std::function<void(VentanaColocable&)> leer_posicion, guardar_posicion;
  // The main window, whose menu bar the windows keep clear of.
  std::function<QWidget*()> principal;
};

// What both windows share: the three boxes, the position and the handlers
// of the callsign and frequency boxes.
class VentanaSpot : public QWidget, public VentanaColocable {
 public:
  VentanaSpot(const char* nombre, const char* titulo, int largo_comentario, MessageBoxes& cajas,
              const VecinosVentanasSpot& v);

  // Shown modeless with the frequency and, when given, the callsign; loaded
  // first when it was closed.
  void Mostrar(const std::string& khz, const std::string& indicativo);
  void Form_Load();
  void Form_Unload();
  void txtCallsign_Change();
  void txtCallsign_Click();
  virtual void txtFrecuencia_Change();

  // VentanaColocable
  void Colocar(int x, int y) override;
  // The client area's top-left corner, where Colocar puts it back.
  double PosicionX() const override { return geometry().x(); }
  double PosicionY() const override { return geometry().y(); }

  QLineEdit* txtCallsign;
  QLineEdit* txtFrecuencia;
  QLineEdit* txtComentario;
  QLabel* lblCall;
  QLabel* lblFrecuencia;
  QLabel* lblComentario;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  std::string Texto(const QLineEdit* e) const { return e->text().toStdString(); }
  std::string ArchivoAjustes() const { return v_.archivo_ajustes ? v_.archivo_ajustes() : std::string(); }

  MessageBoxes& cajas_;
  const VecinosVentanasSpot& v_;

 private:
  int largo_comentario_;
  CargaAlUsar carga_;
};

class frmSpotInterno : public VentanaSpot, public ControlMap {
 public:
  frmSpotInterno(MessageBoxes& cajas, const VecinosVentanasSpot& v);

  void cmdEnviar_Click();
  void cmdEnviarATodos_Click();
  void cmdQSY_Click();
  void txtFrecuencia_Change() override;

  QPushButton* cmdEnviar;
  QPushButton* cmdEnviarATodos;
  QPushButton* cmdQSY;

 private:
  void Enviar(const std::string& destino);
};

class frmSpotCluster : public VentanaSpot {
 public:
  frmSpotCluster(MessageBoxes& cajas, const VecinosVentanasSpot& v);

  void cmdEnviar_Click();

  QPushButton* cmdEnviar;
};

// The frequency of a QSY request: the text up to its first ".".
std::string TextoQSY(const std::string& indicativo, const std::string& khz);

}  // namespace zirko
