// frmQSO, the QSO window: the other station's callsign, name, QTH and
// locator, the reports, the power and the QSL message of one contact, the
// last contact with that station, the nine export targets with the paths of
// the ADIF and MixW2 logs, the QSL route, and the export button. It is shown
// not modal and stays above the other windows; closing it hides it and
// stores its settings.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "logbook/logbook_controls.h"
#include "logbook/qso_form.h"
#include "ui/qt/window_controls.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zirko {

// The file dialogs of the window.
class DialogosQSOQt : public DialogosQSO {
 public:
  explicit DialogosQSOQt(QWidget* duenno) : duenno_(duenno) {}
  std::string GuardarADI() override;
  std::string AbrirMixW2() override;

 private:
  QWidget* duenno_;
};

// The system clipboard.
class PortapapelesQt : public Portapapeles {
 public:
  bool PonerTexto(const std::string& texto) override;
};

class frmQSO : public QDialog, public VistaQSO, public ControlMap {
  Q_OBJECT

 public:
  // `partes.vista` is this window; dialogs and clipboard default to the Qt
  // ones. `LeerLog` reads the window's settings at its load.
  frmQSO(LogicaQSO::Partes partes, std::function<void()> LeerLog, QWidget* parent = nullptr);

  // The load: settings, then the logic's load steps.
  void Form_Load();
  LogicaQSO& logica() { return logica_; }

  // VistaQSO
  std::string Texto(CampoQSO c) const override;
  void PonerTexto(CampoQSO c, const std::string& texto) override;
  void CursorAlFinal(CampoQSO c) override;
  bool Casilla(DestinoQSO d) const override;
  void PonerCasilla(DestinoQSO d, bool marcada) override;
  ViaQSL Via() const override;
  void PonerVia(ViaQSL v) override;
  std::string Ruta(RutaQSO r) const override;
  void PonerRuta(RutaQSO r, const std::string& ruta) override;
  void MostrarRuta(RutaQSO r, bool visible) override;
  void SubrayarCallsign(bool on) override;
  void ColorFrecuencia(int32_t color) override;
  void Colocar(int x, int y) override;
  double PosicionX() const override { return pos().x(); }
  double PosicionY() const override { return pos().y(); }
  void Mostrar() override;
  void Ocultar() override { hide(); }

  QLineEdit* Caja(CampoQSO c) const { return cajas_.at(static_cast<size_t>(c)); }
  QCheckBox* Marca(DestinoQSO d) const { return marcas_.at(static_cast<size_t>(d)); }
  QPushButton* cmdGenerarADIF = nullptr;
  QPushButton* cmdPathADIF = nullptr;
  QPushButton* cmdPathMiXW2 = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* lblDirectorioADIF = nullptr;
  QLabel* lblDirectorioMixW2 = nullptr;

  // The spot server's state beside "Server:"; exactly one lamp is shown,
  // the red one until the server is heard.
  enum class Lampara { Roja, Amarilla, Verde };
  void LedsServidor(Lampara l);
  QLabel* imgLedRojo = nullptr;
  QLabel* imgLedAmarillo = nullptr;
  QLabel* imgLedVerde = nullptr;

  // The tool tip of a target this system cannot serve.
  static std::string MotivoNoDisponible(DestinoQSO d);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // Closing (the window's button or Esc) hides it and stores its settings.
  void reject() override;

 private:
  void Change(CampoQSO c);
  // A box's label; the ones the language texts address are mapped.
  QLabel* EtiquetaDe(CampoQSO c, QWidget* padre);

  DialogosQSOQt dialogos_{this};
  PortapapelesQt portapapeles_;
  LogicaQSO logica_;
  std::function<void()> leer_log_;
  std::function<void()> guardar_log_;
  std::array<QLineEdit*, kCamposQSO> cajas_{};
  std::array<QCheckBox*, kDestinosQSO> marcas_{};
  std::array<QRadioButton*, 5> vias_{};
  QButtonGroup* grupo_via_ = nullptr;
};

}  // namespace zirko
