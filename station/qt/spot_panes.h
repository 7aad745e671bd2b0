// The two spot panes (stations decoded here, spots from the network), the
// QSO panes that lie over them, their clear and copy buttons and the two
// check boxes beside the internet pane. New lines go in at the top; each
// pane keeps its newest kLineasMaximas lines. A mouse release picks the word
// under the caret (rule A) for the other station or the QSO form's name.
#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <string>

#include "station/qt/registry.h"
#include "station/spot_panes.h"

namespace zirko {

class PanelesSpots : public QObject {
  Q_OBJECT
 public:
  static constexpr int kLineasMaximas = 5000;
  int LineasMaximas() const { return lineas_maximas_; }
  void SetLineasMaximas(int n) { lineas_maximas_ = n; }

  PanelesSpots(QWidget* padre, Registro& r);

  // Inserts the text at the start of pane 0 (rtfRecibidosSpots) or 1
  // (rtfInternetSpots) in the given colour.
  void InsertarArriba(int panel, const std::string& texto, const QColor& color);
  // The same with a colour written &HBBGGRR.
  void InsertarLinea(int panel, const std::string& texto, int32_t color);
  void ColorFondo(const QColor& c);

  void cmdClearRecibidos_Click() { rtfRecibidosSpots->clear(); }
  void cmdClearInternet_Click() { rtfInternetSpots->clear(); }
  void cmdCopyRecibidos_Click() { Copiar(rtfRecibidosSpots); }
  void cmdCopyInternet_Click() { Copiar(rtfInternetSpots); }
  // The mouse-release handler of a pane (rule A).
  void SoltarRaton(QTextEdit* panel);

  // Where a picked word goes: txtDestination, frmQSO.txtNombre.
  std::function<void(const std::string&)> PonerDestino;
  std::function<void(const std::string&)> PonerNombreQSO;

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

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Copiar(QTextEdit* panel);
  int lineas_maximas_ = kLineasMaximas;
};

// Picks the word at the caret of a pane by the rule; selects it and returns
// the action. A dragged selection picks nothing.
AccionPalabra PalabraDelPanel(QTextEdit* panel, ReglaPalabra regla);

}  // namespace zirko
