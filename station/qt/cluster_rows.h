// The three cluster rows: frequency box, comment pane, time box, the
// open-form picture and the clear picture of each.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QTextEdit>
#include <array>

#include "station/qt/picture.h"
#include "station/qt/registry.h"

namespace zirko {

class FilasCluster : public QObject {
  Q_OBJECT
 public:
  FilasCluster(QWidget* padre, Registro& r);

  struct Fila {
    QLineEdit* txtClusterFrecuencia;
    QTextEdit* rtfClusterComentario;
    QLineEdit* txtClusterHora;
    Imagen* pctClusterLink;
    Imagen* pctBorrarMensaje;
  };
  std::array<Fila, 3> filas;
};

}  // namespace zirko
