// frmDatosEstacion, the operator window: the station's own data (callsign,
// name, QTH, locator, power, an antenna per band group, three options and
// the CAT power). Its boxes are the station data of the whole program. It
// loads at its first reference; OK checks, announces, saves and hides it;
// any other close unloads it, and the next reference reloads the stored
// values.
#pragma once

#include <QDialog>
#include <array>

#include "platform/load_on_use.h"
#include "settings/settings_controls.h"
#include "settings/station_data.h"
#include "ui/qt/window_controls.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zirko {

class frmDatosEstacion : public QDialog, public StationDataWindow, public ControlMap {
  Q_OBJECT

 public:
  struct Partes {
    Configuracion* config = nullptr;
    MessageBoxes* cajas = nullptr;
    StationNetworks* spots = nullptr;
    StationState* estado = nullptr;
    std::function<std::optional<std::string>()> lblPotencia;  // caption while visible
    std::function<void()> ComponerCodigo;
  };
  frmDatosEstacion(TimerDriver& reloj, Partes p, QWidget* parent = nullptr);

  // Loads the window when it is not loaded (the first reference).
  void Referencia() const;
  void Form_Load();
  bool Cargada() const { return carga_.Cargada(); }

  // StationDataWindow
  bool Casilla(CasillaEstacion c) const override;
  void PonerCasilla(CasillaEstacion c, bool marcada) override;
  std::string Texto(CampoEstacion c) const override;
  void PonerTexto(CampoEstacion c, const std::string& texto) override;

  // The main window's power reading: chkCATpower shown, its value, txtPower.
  void MostrarCATpower();
  void OcultarCATpower();  // without loading the window
  bool CATpowerMarcado() const;
  void PonerPotencia(const std::string& texto) { PonerTexto(CampoEstacion::txtPower, texto); }

  QLineEdit* Caja(CampoEstacion c) const { return cajas_.at(static_cast<size_t>(c)); }
  QCheckBox* Marca(CasillaEstacion c) const { return marcas_.at(static_cast<size_t>(c)); }
  QPushButton* cmdOK = nullptr;
  DatosEstacion& logica() { return logica_; }

 protected:
  void showEvent(QShowEvent* evento) override;
  void done(int resultado) override;

 private:
  // The load's work: empty controls, then the stored values.
  void CargarControles();
  void Change(CampoEstacion c);
  void cmdOK_Click();

  DatosEstacion logica_;
  Configuracion* config_;
  std::array<QLineEdit*, 10> cajas_{};
  std::array<QCheckBox*, 4> marcas_{};
  CargaAlUsar carga_;
  bool por_ok_ = false;
};

}  // namespace zirko
