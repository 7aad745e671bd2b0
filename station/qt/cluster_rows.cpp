#include "station/qt/cluster_rows.h"

#include "station/qt/artwork.h"

namespace zirko {

FilasCluster::FilasCluster(QWidget* padre, Registro& r) : QObject(padre) {
  QFont f = padre->font();
  f.setPixelSize(11);
  for (int i = 0; i < 3; ++i) {
    std::string n = i == 0 ? "" : std::to_string(i + 1);
    Fila& fila = filas[i];
    fila.txtClusterFrecuencia = Registrar(r, "txtClusterFrecuencia" + n, new QLineEdit(padre));
    fila.rtfClusterComentario = Registrar(r, "rtfClusterComentario" + n, new QTextEdit(padre));
    fila.txtClusterHora = Registrar(r, "txtClusterHora" + n, new QLineEdit(padre));
    fila.pctClusterLink = Registrar(r, "pctClusterLink" + n, new Imagen(padre));
    fila.pctBorrarMensaje = Registrar(r, "pctBorrarMensaje" + n, new Imagen(padre));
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
    // Rows are filled and shown when a spot arrives.
    fila.pctClusterLink->setVisible(false);
    fila.pctBorrarMensaje->setVisible(false);
  }
}

}  // namespace zirko
