/*
 * Implements the two small always-on-top windows that send a chat line or a cluster spot. Their
 * shared base holds the callsign, frequency and comment boxes, the load and unload steps and the
 * placing on screen; each window adds its buttons and its sending. Mostrar loads the window, fills
 * the boxes and brings it to the front; a send button checks the link and the callsign, hands the
 * texts to a function in v_ and closes the window. When a check fails a message appears and the
 * window stays open with its texts.
 */
#include "spots/qt/spot_forms.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <exception>

#include "platform/qt/screen_fit.h"
#include "platform/message_box.h"
#include "platform/qt/color.h"
#include "platform/qt/window_front.h"
#include "ui/language.h"

namespace zirko {

namespace {
constexpr const char* kConexion = "Connection error";
constexpr const char* kEscribaIndicativo = "Write the Seen Callsign";
constexpr const char* kNoEnviado = "Spot could not be sent";

// An unset function counts as "no", so a window without its neighbours reports no connection
// instead of throwing std::bad_function_call.
bool Llamar(const std::function<bool()>& f) { return f && f(); }

// The parent given to this and the next two helpers owns the control and deletes it. The object
// name lets the control be found by name.
QLineEdit* Caja(QWidget* padre, const char* nombre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(nombre);
  return e;
}
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  return l;
}
QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(nombre);
  return b;
}
}  // namespace

// Drops the decimals: "7074.5" gives "...QSY to 7074". Without a point, find returns npos and
// substr keeps the whole text.
std::string TextoQSY(const std::string& indicativo, const std::string& khz) {
  return indicativo + ": Please, QSY to " + khz.substr(0, khz.find('.'));
}

// The window has no parent widget, so whoever creates it must also delete it. The comment's
// maximum length is only kept here; Form_Load applies it.
VentanaSpot::VentanaSpot(const char* nombre, const char* titulo, int largo_comentario, MessageBoxes& cajas,
                         const VecinosVentanasSpot& v)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      cajas_(cajas),
      v_(v),
      largo_comentario_(largo_comentario) {
  setObjectName(nombre);
  setWindowTitle(titulo);
  CloseOnEscape(*this);
  txtCallsign = Caja(this, "txtCallsign");
  txtFrecuencia = Caja(this, "txtFrecuencia");
  txtComentario = Caja(this, "txtComentario");
  lblCall = Etiqueta(this, "lblCall", "Callsign");
  lblFrecuencia = Etiqueta(this, "lblFrecuencia", "Frequency");
  lblComentario = Etiqueta(this, "lblComentario", "Comment");
  auto* rejilla = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  rejilla->addWidget(lblCall, 0, 0);
  rejilla->addWidget(lblFrecuencia, 0, 1);
  rejilla->addWidget(lblComentario, 0, 2);
  rejilla->addWidget(txtCallsign, 1, 0);
  rejilla->addWidget(txtFrecuencia, 1, 1);
  rejilla->addWidget(txtComentario, 1, 2);
  rejilla->setColumnStretch(2, 1);
  // textChanged also fires for setText, so values written by the program pass through the same
  // handlers as typed ones.
  connect(txtCallsign, &QLineEdit::textChanged, this, [this] { txtCallsign_Change(); });
  connect(txtFrecuencia, &QLineEdit::textChanged, this, [this] { txtFrecuencia_Change(); });
  // QLineEdit has no clicked signal, so the click is picked up in eventFilter.
  txtCallsign->installEventFilter(this);
}

void VentanaSpot::Form_Load() {
  carga_.Cargar([this] {
    if (v_.leer_posicion) v_.leer_posicion(*this);
    txtComentario->setMaxLength(largo_comentario_);
  });
}

// Stores the position on the way out, the counterpart of the reading in Form_Load.
void VentanaSpot::Form_Unload() {
  carga_.Descargar();
  if (v_.guardar_posicion) v_.guardar_posicion(*this);
}

// Loading comes first, so the stored position and the comment limit are in place before the window
// appears. The comment box is not touched: a comment left from before is still there.
void VentanaSpot::Mostrar(const std::string& khz, const std::string& indicativo) {
  carga_.Usar([this] { Form_Load(); });
  txtFrecuencia->setText(QString::fromStdString(khz));
  txtCallsign->setText(QString::fromStdString(indicativo));
  AlFrente(*this);
}

void VentanaSpot::Colocar(int x, int y) {
  // (x, y) is the client area's top-left corner, as PosicionX and PosicionY
  // give it: the one corner a window manager keeps where it is asked to,
  // framed or not yet (a frame's size is known only once it is shown).
  // Always on top, over the main window's menu bar the window would take
  // the next menu click: a position whose frame would cover the menu bar
  // opens the window just below it instead.
  QRect cliente(QPoint(x, y), isVisible() ? size() : sizeHint());
  // qobject_cast gives null for a null pointer and for a window that is not a QMainWindow; in both
  // cases the position is used as asked.
  auto* principal = qobject_cast<QMainWindow*>(v_.principal ? v_.principal() : nullptr);
  if (principal && principal->isVisible() && principal->menuWidget()) {
    const QWidget* barra = principal->menuWidget();
    // The bar is converted to screen coordinates, the ones cliente is in.
    const QRect zona(barra->mapToGlobal(QPoint(0, 0)), barra->size());
    // Not framed yet: its title bar as thick as the main window's.
    const QWidget& enmarcada = frameGeometry() != geometry() ? static_cast<const QWidget&>(*this) : *principal;
    // The frame's thickness is the distance between the outer and the inner corner: a client top
    // at 130 with a frame top at 100 means a title bar of 30.
    const int titulo = enmarcada.geometry().top() - enmarcada.frameGeometry().top();
    const int borde = enmarcada.geometry().left() - enmarcada.frameGeometry().left();
    // The test uses the whole frame, taking the bottom border to be as thick as the side ones.
    // QRect::bottom() is the last row inside, hence the + 1: a bar from 130 with height 22 ends at
    // 151, so with a title of 30 the client area goes to 182 and the frame starts at 152, right
    // under the bar. moveTop keeps the size.
    if (cliente.adjusted(-borde, -titulo, borde, borde).intersects(zona)) cliente.moveTop(zona.bottom() + 1 + titulo);
  }
  setGeometry(cliente);
}

// setText fires textChanged again and re-enters this method; the comparison ends that second
// round, since the text is then already in capitals. Without it the calls would not stop.
void VentanaSpot::txtCallsign_Change() {
  const QString mayusculas = txtCallsign->text().toUpper();
  if (mayusculas == txtCallsign->text()) return;
  txtCallsign->setText(mayusculas);
  txtCallsign->setCursorPosition(static_cast<int>(mayusculas.size()));
}

void VentanaSpot::txtCallsign_Click() { txtCallsign->clear(); }

// The colour follows the radio's dial, not the number in the box. Without a source it is white.
void VentanaSpot::txtFrecuencia_Change() {
  QPalette p = txtFrecuencia->palette();
  p.setColor(QPalette::Base, ColorDeVB(v_.color_dial ? v_.color_dial() : 0xFFFFFF));
  txtFrecuencia->setPalette(p);
}

// A window closed without having been loaded skips the unload, so it does not overwrite the stored
// position.
void VentanaSpot::closeEvent(QCloseEvent* e) {
  if (carga_.Cargada()) Form_Unload();
  QWidget::closeEvent(e);
}

// Only watches: the event still goes on to the line edit, which places its cursor as usual. The
// box is emptied on release, ready for a new callsign.
bool VentanaSpot::eventFilter(QObject* o, QEvent* e) {
  if (o == txtCallsign && e->type() == QEvent::MouseButtonRelease) txtCallsign_Click();
  return QWidget::eventFilter(o, e);
}

// Chat comments may have up to 120 characters. Both send buttons start disabled and are enabled by
// txtFrecuencia_Change.
frmSpotInterno::frmSpotInterno(MessageBoxes& cajas, const VecinosVentanasSpot& v)
    : VentanaSpot("frmSpotInterno", "Zirko Chat", 120, cajas, v) {
  MapearControl(ControlSpotInterno::lblCall, lblCall);
  MapearControl(ControlSpotInterno::lblFrecuencia, lblFrecuencia);
  MapearControl(ControlSpotInterno::lblComentario, lblComentario);
  cmdEnviar = Boton(this, "cmdEnviar", "SEND PRIVATE");
  cmdEnviar->setToolTip("ENTER key");
  cmdEnviarATodos = Boton(this, "cmdEnviarATodos", "SEND TO ALL");
  cmdQSY = Boton(this, "cmdQSY", "QSY");
  auto* fila = new QHBoxLayout;
  fila->addWidget(cmdQSY);
  fila->addStretch(1);
  fila->addWidget(cmdEnviarATodos);
  fila->addWidget(cmdEnviar);
  // The cast relies on the base constructor having installed a QGridLayout. The buttons take row
  // 2, across its three columns.
  static_cast<QGridLayout*>(layout())->addLayout(fila, 2, 0, 1, 3);
  cmdEnviar->setEnabled(false);
  cmdEnviarATodos->setEnabled(false);
  connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviar_Click(); });
  connect(cmdEnviarATodos, &QPushButton::clicked, this, [this] { cmdEnviarATodos_Click(); });
  connect(cmdQSY, &QPushButton::clicked, this, [this] { cmdQSY_Click(); });
  // txtComentario_KeyPress: Enter sends to the station in the callsign box.
  connect(txtComentario, &QLineEdit::returnPressed, this, [this] { cmdEnviar_Click(); });
}

// Shared by the private and the general send. Either link is enough for a chat, and the link is
// checked before the destination. Exceptions are caught here because Qt does not support letting
// them escape from a slot into its event loop.
void frmSpotInterno::Enviar(const std::string& destino) {
  try {
    const bool servidor = Llamar(v_.servidor_conectado);
    const bool cluster = Llamar(v_.cluster_conectado);
    if (!servidor && !cluster) {
      // With no address set nothing ever connects: the box says where to set one.
      const bool sin_direccion = !Llamar(v_.servidor_con_direccion) && !Llamar(v_.cluster_con_direccion);
      cajas_.Mostrar(sin_direccion ? TextoPrograma(TextoIdioma::SinDireccionChat, ArchivoAjustes()) : kConexion,
                     "Spot Error", Botones::Ok, Icono::Exclamacion);
      return;
    }
    if (destino.empty()) {
      cajas_.Mostrar(TextoPrograma(TextoIdioma::EscribaIndicativoChat), "Internal Spot Warning", Botones::Ok,
                     Icono::Exclamacion);
      return;
    }
    if (v_.enviar_chat) v_.enviar_chat(Texto(txtFrecuencia), Texto(txtComentario), destino);
    close();
  } catch (const std::exception&) {
    cajas_.Mostrar(kNoEnviado, "Internal Spot Error", Botones::Ok, Icono::Critico);
  }
}

void frmSpotInterno::cmdEnviar_Click() { Enviar(Texto(txtCallsign)); }

// "ALL" takes the place of a callsign, so the general send works with an empty callsign box.
void frmSpotInterno::cmdEnviarATodos_Click() { Enviar("ALL"); }

// Only replaces the comment with the request to change frequency; the operator still has to send
// it.
void frmSpotInterno::cmdQSY_Click() {
  if (txtCallsign->text().isEmpty()) {
    cajas_.Mostrar(TextoPrograma(TextoIdioma::EscribaIndicativoChat), "Internal Spot Warning", Botones::Ok,
                   Icono::Exclamacion);
    return;
  }
  txtComentario->setText(QString::fromStdString(TextoQSY(Texto(txtCallsign), Texto(txtFrecuencia))));
}

void frmSpotInterno::txtFrecuencia_Change() {
  VentanaSpot::txtFrecuencia_Change();
  cmdEnviar->setEnabled(true);
  cmdEnviarATodos->setEnabled(true);
}

// A cluster comment is limited to 25 characters, against 120 in the chat window.
frmSpotCluster::frmSpotCluster(MessageBoxes& cajas, const VecinosVentanasSpot& v)
    : VentanaSpot("frmSpotCluster", "Cluster Spot", 25, cajas, v) {
  lblCall->setText("Seen Call");
  cmdEnviar = Boton(this, "cmdEnviar", "SEND");
  static_cast<QGridLayout*>(layout())->addWidget(cmdEnviar, 2, 2, Qt::AlignRight);
  connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviar_Click(); });
}

// Here the cluster link itself is required; a connected spot server does not help. Unlike the
// chat, the sender returns a result, and the window closes only when that is true. A missing
// sender counts as a failed send.
void frmSpotCluster::cmdEnviar_Click() {
  try {
    if (!Llamar(v_.cluster_conectado)) {
      cajas_.Mostrar(Llamar(v_.cluster_con_direccion) ? std::string(kConexion)
                                                       : TextoPrograma(TextoIdioma::SinDireccionCluster, ArchivoAjustes()),
                     "Cluster Error", Botones::Ok, Icono::Exclamacion);
      return;
    }
    if (txtCallsign->text().isEmpty()) {
      cajas_.Mostrar(kEscribaIndicativo, "Cluster Warning", Botones::Ok, Icono::Exclamacion);
      return;
    }
    // A link lost on the way is reported, not taken for a sent spot.
    if (!v_.enviar_spot_cluster ||
        !v_.enviar_spot_cluster(Texto(txtCallsign), Texto(txtFrecuencia), Texto(txtComentario))) {
      cajas_.Mostrar(kNoEnviado, "Cluster Error", Botones::Ok, Icono::Critico);
      return;
    }
    close();
  } catch (const std::exception&) {
    cajas_.Mostrar(kNoEnviado, "Cluster Error", Botones::Ok, Icono::Critico);
  }
}

}  // namespace zirko
