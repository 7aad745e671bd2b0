/*
 * Keeps three rows of cluster spots: LlenarFila fills and shows a row, and clicks on it lead back
 * to the program through vecinos. Row numbers are 1 to 3 in the calls that take fila and 0 to 2 in
 * those that take i. Both callsigns of a spot are kept beside the widgets, for the link picture to
 * use later. Callbacks are tested before use, so the rows can stand before their neighbours are
 * connected.
 */
#include "station/qt/cluster_rows.h"

#include <QEvent>

#include <QTextCursor>

#include "radio/callsign.h"
#include "platform/qt/color.h"
#include "spots/spots.h"
#include "station/qt/artwork.h"
#include "station/qt/spot_panes.h"

namespace zirko {

// The widgets get padre as their parent, so Qt deletes them with it; filas only points to them.
FilasCluster::FilasCluster(QWidget* padre, Registro& r) : QObject(padre) {
  QFont f = padre->font();
  f.setPixelSize(11);
  using C = ControlPrincipal;
  struct {
    C frecuencia, comentario, hora, enlace, borrar;
  } const kIds[3] = {
      {C::txtClusterFrecuencia, C::rtfClusterComentario, C::txtClusterHora, C::pctClusterLink, C::pctBorrarMensaje},
      {C::txtClusterFrecuencia2, C::rtfClusterComentario2, C::txtClusterHora2, C::pctClusterLink2,
       C::pctBorrarMensaje2},
      {C::txtClusterFrecuencia3, C::rtfClusterComentario3, C::txtClusterHora3, C::pctClusterLink3,
       C::pctBorrarMensaje3},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& id = kIds[i];
    Fila& fila = filas[i];
    fila.txtClusterFrecuencia = Registrar(r, id.frecuencia, new QLineEdit(padre));
    fila.rtfClusterComentario = Registrar(r, id.comentario, new QTextEdit(padre));
    fila.txtClusterHora = Registrar(r, id.hora, new QLineEdit(padre));
    fila.pctClusterLink = Registrar(r, id.enlace, new Imagen(padre));
    fila.pctBorrarMensaje = Registrar(r, id.borrar, new Imagen(padre));
    for (QLineEdit* e : {fila.txtClusterFrecuencia, fila.txtClusterHora}) {
      e->setReadOnly(true);
      e->setFont(f);
      e->setAlignment(Qt::AlignCenter);
    }
    fila.rtfClusterComentario->setReadOnly(true);
    fila.rtfClusterComentario->setFont(f);
    fila.rtfClusterComentario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fila.rtfClusterComentario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fila.rtfClusterComentario->document()->setDocumentMargin(1);
    fila.pctClusterLink->setPixmap(arte::Enlace(16));
    fila.pctBorrarMensaje->setPixmap(arte::Borrar(16));
    fila.pctClusterLink->setToolTip("Open");
    fila.pctBorrarMensaje->setToolTip("Clear");
    // Rows are filled and shown when a spot arrives: an empty row shows
    // nothing that a click could take for a frequency.
    for (QWidget* w : std::initializer_list<QWidget*>{fila.txtClusterFrecuencia, fila.rtfClusterComentario,
                                                     fila.txtClusterHora, fila.pctClusterLink, fila.pctBorrarMensaje})
      w->setVisible(false);
    // The row index is captured by value, because the click comes long after the loop variable is
    // gone.
    connect(fila.pctBorrarMensaje, &Imagen::clicked, this, [this, i] { pctBorrarMensaje_Click(i); });
    connect(fila.pctClusterLink, &Imagen::clicked, this, [this, i] { pctClusterLink_Click(i); });
    // Neither edit has a clicked signal, so eventFilter watches for mouse releases. A text edit
    // receives its mouse events on the viewport, so the filter must sit there and not on the
    // editor.
    fila.txtClusterFrecuencia->installEventFilter(this);
    fila.rtfClusterComentario->viewport()->installEventFilter(this);
  }
}

void FilasCluster::MostrarFila(int i, const std::string& hora, const std::string& khz,
                               const std::string& comentario, const std::string& indicativo,
                               const std::string& otro) {
  // Takes a zero-based row and overwrites its texts and both callsigns before showing it, so no
  // text of the previous spot remains.
  Fila& f = filas[static_cast<size_t>(i)];
  f.txtClusterHora->setText(QString::fromStdString(hora));
  f.txtClusterFrecuencia->setText(QString::fromStdString(khz));
  f.rtfClusterComentario->setPlainText(QString::fromStdString(comentario));
  sIndicativoCluster[static_cast<size_t>(i)] = indicativo;
  sOtroIndicativoCluster[static_cast<size_t>(i)] = otro;
  for (QWidget* w : std::initializer_list<QWidget*>{f.txtClusterFrecuencia, f.rtfClusterComentario, f.txtClusterHora,
                                                   f.pctClusterLink, f.pctBorrarMensaje})
    w->setVisible(true);
}

bool FilasCluster::FilaVisible(int fila) const {
  // isHidden asks about the row itself; isVisible would also be false while a parent window is
  // hidden, and a filled row would then pass for an empty one.
  return fila >= 1 && fila <= 3 && !filas[static_cast<size_t>(fila - 1)].txtClusterFrecuencia->isHidden();
}

std::string FilasCluster::FrecuenciaFila(int fila) const {
  // An out-of-range row gives an empty string, while a cleared one still gives its last frequency.
  if (fila < 1 || fila > 3) return {};
  return filas[static_cast<size_t>(fila - 1)].txtClusterFrecuencia->text().toStdString();
}

void FilasCluster::LlenarFila(int fila, const ContenidoFila& c) {
  if (fila < 1 || fila > 3) return;
  const int i = fila - 1;
  Fila& f = filas[static_cast<size_t>(i)];
  // The empty comment clears the document, because the runs below are inserted and would otherwise
  // be added to the last spot's text.
  MostrarFila(i, c.hora, c.frecuencia, std::string(), c.indicativo, c.otro);
  QPalette p = f.txtClusterFrecuencia->palette();
  // Base is the role a text field paints its background with; changing a copy of the palette
  // leaves the other colours as they are.
  p.setColor(QPalette::Base, ColorDeVB(c.color_frecuencia));
  f.txtClusterFrecuencia->setPalette(p);
  // With a negative background the field keeps the colour it already has.
  if (c.fondo >= 0) {
    QPalette q = f.rtfClusterComentario->palette();
    q.setColor(QPalette::Base, ColorDeVB(c.fondo));
    f.rtfClusterComentario->setPalette(q);
  }
  // A new cursor stands at the start of the document and moves past each insertion, so the runs
  // come out in order, each with its own format.
  QTextCursor cursor(f.rtfClusterComentario->document());
  for (const TramoTexto& t : c.tramos) {
    QTextCharFormat formato;
    formato.setForeground(ColorDeVB(t.color));
    formato.setFontWeight(t.negrita ? QFont::Bold : QFont::Normal);
    cursor.insertText(QString::fromStdString(t.texto), formato);
  }
}

void FilasCluster::pctBorrarMensaje_Click(int i) {
  Fila& f = filas[static_cast<size_t>(i)];
  // Hides without emptying: texts and callsigns stay until MostrarFila overwrites them.
  for (QWidget* w : std::initializer_list<QWidget*>{f.txtClusterFrecuencia, f.rtfClusterComentario, f.txtClusterHora,
                                                   f.pctClusterLink, f.pctBorrarMensaje})
    w->setVisible(false);
}

void FilasCluster::pctClusterLink_Click(int i) {
  if (!vecinos.spot) return;
  const std::string dial = vecinos.TextoDial ? vecinos.TextoDial() : std::string();
  const std::string propio = vecinos.IndicativoPropio ? IndicativoBase(vecinos.IndicativoPropio()) : std::string();
  // DestinatarioFila is given the one-based row number, hence i + 1, while the stored callsigns
  // use the zero-based index. Without a colour callback the dial colour falls back to white.
  vecinos.spot->MostrarFormularioSpot(false, dial, vecinos.ColorDial ? vecinos.ColorDial() : 0xFFFFFF,
                                      DestinatarioFila(i + 1, sIndicativoCluster[static_cast<size_t>(i)],
                                                       sOtroIndicativoCluster[static_cast<size_t>(i)], propio));
}

void FilasCluster::txtClusterFrecuencia_Click(int i) {
  const std::string fila = filas[static_cast<size_t>(i)].txtClusterFrecuencia->text().toStdString();
  const int32_t dial = vecinos.DialHz ? vecinos.DialHz() : 0;
  // An empty result leaves the dial alone. Without callbacks the dial counts as 0 and the station
  // as not transmitting.
  auto s = SintoniaFila(fila, dial, vecinos.Transmitiendo && vecinos.Transmitiendo());
  if (!s) return;
  if (vecinos.SintonizarDial) vecinos.SintonizarDial(s->dial);
}

void FilasCluster::rtfClusterComentario_MouseUp(int i) {
  // The first row reads the clicked word under a different rule from the other two.
  AccionPalabra a = PalabraDelPanel(filas[static_cast<size_t>(i)].rtfClusterComentario,
                                    i == 0 ? ReglaPalabra::B : ReglaPalabra::C);
  // Only a word that resolves to the destination is used; other results are ignored.
  if (a.objetivo == Objetivo::Destino && vecinos.PonerDestino) vecinos.PonerDestino(a.texto);
}

bool FilasCluster::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 3; ++i) {
      if (o == filas[static_cast<size_t>(i)].txtClusterFrecuencia) txtClusterFrecuencia_Click(i);
      if (o == filas[static_cast<size_t>(i)].rtfClusterComentario->viewport()) rtfClusterComentario_MouseUp(i);
    }
  }
  // The event is passed on, not consumed, so the fields still do their own mouse handling, such as
  // text selection.
  return QObject::eventFilter(o, e);
}

}  // namespace zirko
