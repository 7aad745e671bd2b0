// The two spot panes (stations decoded here, spots from the network), the
// QSO panes that lie over them, their clear and copy buttons and the two
// check boxes beside the internet pane. New lines go in at the top.
#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPushButton>
#include <QTextEdit>
#include <string>

#include "station/qt/registry.h"

namespace zirko {

class PanelesSpots : public QObject {
  Q_OBJECT
 public:
  PanelesSpots(QWidget* padre, Registro& r);

  // Inserts the text at the start of pane 0 (rtfRecibidosSpots) or 1
  // (rtfInternetSpots) in the given colour.
  void InsertarArriba(int panel, const std::string& texto, const QColor& color);
  void ColorFondo(const QColor& c);

  QTextEdit* rtfRecibidosSpots;
  QTextEdit* rtfInternetSpots;
  QTextEdit* rtfRecibidosSpotsQSO;
  QTextEdit* rtfInternetSpotsQSO;
  QPushButton* cmdClearRecibidos;
  QPushButton* cmdCopyRecibidos;
  QPushButton* cmdClearInternet;
  QPushButton* cmdCopyInternet;
  QCheckBox* chkAllSpots;
  QCheckBox* chkAutoQSO;
};

}  // namespace zirko
