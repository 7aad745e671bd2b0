// frmCodigoPIC, the callsign-code window: the chips of the operator's
// callsign as "0"/"1" characters, for a stand-alone beacon, with their title
// and the symbol times of the sub-modes. The code composer writes it each
// time it composes; closing only hides it, so it keeps the last code.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zirko {

inline constexpr const char* kIndicativoErroneo = "Callsign wrong";
inline constexpr const char* kTiemposSimbolo =
    "Zirko05: 0.128 s\r\nZirko1:   0.256 s\r\nZirko2:   0.512 s\r\nZirko4:   1.024 s\r\nZirko8:   2.048 s\r\n"
    "Zirko32: 8.192 s\r\n";

class frmCodigoPIC : public QDialog {
  Q_OBJECT
 public:
  explicit frmCodigoPIC(QWidget* parent = nullptr);

  // The composer's output: the chips (empty when refused) and their title.
  void MostrarCodigo(const std::string& codigo, const std::string& titulo);
  std::string txtCodigo() const;
  std::string lblCodigo() const;

  // The station-data window, shown when OK is pressed under "Callsign wrong".
  std::function<void()> MostrarDatosEstacion;

  void cmdCopy_Click();
  void cmdOK_Click();

  QLabel* lblCodigoEtiqueta = nullptr;
  QPlainTextEdit* txtCodigoCaja = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdOK = nullptr;
};

}  // namespace zirko
