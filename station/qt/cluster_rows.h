// The three cluster rows: frequency box, comment pane, time box, the
// open-form picture and the clear picture of each. The spot networks fill a
// row (LlenarFila: the message rows' view); a click on the comment picks a callsign (rule B for
// row 1, C for rows 2 and 3), the clear picture hides the row, the open
// picture opens the internal-spot form, a click on the frequency moves the
// rig and the dial there.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QTextEdit>
#include <array>
#include <functional>
#include <string>

#include "spots/message_rows.h"
#include "station/qt/picture.h"
#include "station/qt/registry.h"

namespace zirko {

class Spots;

class FilasCluster : public QObject, public VistaFilasMensajes {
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
  // sIndicativoCluster1..3 and sOtroIndicativoCluster2, 3 (index 0 unused).
  std::array<std::string, 3> sIndicativoCluster, sOtroIndicativoCluster;

  // Fills row i (0..2) with a spot and shows it.
  void MostrarFila(int i, const std::string& hora, const std::string& khz, const std::string& comentario,
                   const std::string& indicativo, const std::string& otro = {});

  // VistaFilasMensajes (rows 1 to 3): the text goes in as plain text, run by
  // run, never read as markup.
  bool FilaVisible(int fila) const override;
  std::string FrecuenciaFila(int fila) const override;
  void LlenarFila(int fila, const ContenidoFila& c) override;

  // pctBorrarMensaje_Click (row i): the row is hidden, its contents kept.
  void pctBorrarMensaje_Click(int i);
  void pctClusterLink_Click(int i);
  void txtClusterFrecuencia_Click(int i);
  void rtfClusterComentario_MouseUp(int i);

  // What the clicks reach: the other station, the own callsign, the dial
  // and its colour (a row's frequency tunes the dial, which the rig
  // follows), the transmit state and the internal-spot form.
  struct Vecinos {
    std::function<void(const std::string&)> PonerDestino;
    std::function<std::string()> IndicativoPropio;
    std::function<std::string()> TextoDial;
    std::function<int32_t()> DialHz;
    std::function<void(const std::string&)> SintonizarDial;
    std::function<int32_t()> ColorDial;
    std::function<bool()> Transmitiendo;
    Spots* spot = nullptr;
  };
  Vecinos vecinos;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace zirko
