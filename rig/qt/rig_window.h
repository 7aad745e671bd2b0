// The rig setup window frmRig: brand and model for CAT control, the PTT
// method, the PTT and CW keying ports and lines, the audio/PTT path of rigs
// with a rear data connector, the antenna of each band, SWR protection and
// the lock on start-up, the link state, "Connect"/"Re-Scan".
//
// It is made once and never destroyed; closing it only hides it, and the
// rig engine's timers run whether it is shown or not. Each operation is an
// explicit call (the operator's click runs the same one); a selection made
// from code runs nothing by itself. The SDR controls (type list, board state,
// adjustments) are the panel given to it, shown in the section fraSDR.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rig/serial/port_list.h"
#include "rig/sdr/qt/sdr_panel.h"
#include "rig/rig_cat.h"
#include "rig/rig_controls.h"
#include "rig/rig_settings.h"
#include "ui/qt/window_controls.h"

namespace zirko {

class VentanaRigQt : public QDialog, public ControlMap {
  Q_OBJECT
 public:
  static constexpr int kAnchoNormal = 430;      // 6450 twips
  static constexpr int kAnchoAntenas = 773;     // 11595 twips
  static constexpr int kFilasAntena = 14;

  // `sdr`: the SDR controls, held in the section fraSDR (not owned).
  VentanaRigQt(RigCAT& rig, PanelSDR& sdr, QWidget* parent = nullptr);
  ~VentanaRigQt() override;

  // Where the system's serial ports are listed from (the load lists them).
  RaizPuertos raiz_puertos;
  // Whether a port is free to use (the probe); every listed port by default.
  std::function<bool(const std::string&)> puerto_disponible;
  // The PTT method's effects on other windows (levels of the audio path,
  // the AF bars, the attenuator, the power option).
  std::function<void(MetodoPTT)> al_aplicar_metodo;
  // The SDR type choice's effects outside this window (levels, the main
  // window's bars and menu, the attenuator); the window sets the CW keyer
  // option and the PTT port controls itself.
  std::function<void(const ControlesTipoSDR&)> al_elegir_tipo_sdr;

  // The settings reader's part: names and lines for the load, the load, the
  // PTT method, the audio path, the option boxes and the antenna rows.
  void AplicarAjustes(const AjustesRig& a);
  // What the settings writer reads: brand, model and SDR type texts, the
  // audio path and the option boxes.
  void TomarAjustes(AjustesRig& a) const;

  // Operations.
  void Form_Load();
  void cboMarcas_Click();
  void cboEmisoras_Click(int marca);
  void optCAT_Click();
  void optNOCAT_Click();
  void optVOX_Click();
  void optSDR_Click();
  void cmdReScan_Click();
  void cboTipoSDR_Click();
  void cboCOM_Click();
  void cboCOMCW_Click();
  // A CAT port picked from cboPuertoCAT or typed there: tried first by the
  // scan, which starts at once under CAT; an empty box scans every port.
  void cboPuertoCAT_Click();
  void chkON_Click();
  void optMic_Click();
  void optRearConnector_Click();
  void optAntena_Click(int fila, int antena);  // fila 1..14, antena 1..4
  void chkSWRProtection_Click();
  // The VFO compensation: the imported calibration or the slider's ppm.
  void chkQELOffset_Click();
  void sldOffsetCAT_Change();

  // The engine's link state (status label, detected port, button, panels).
  void EstadoCAT(zirko::EstadoCAT e, const std::string& detalle);
  // The line check's result shown on the six line options.
  void MostrarLineas();

  // Controls, for the tests and the other windows' code.
  QComboBox* Marcas() const { return marcas_; }
  QComboBox* Modelos(int marca) const { return modelos_[static_cast<size_t>(marca)]; }
  QComboBox* PuertosPTT() const { return com_; }
  QComboBox* PuertosCW() const { return com_cw_; }
  QComboBox* PuertoCAT() const { return com_cat_; }
  // The programs found holding listed ports, under their heading, after a
  // failed scan; the hint (AvisoHRD) says a program may hold the port when
  // none was found.
  QLabel* Duenos() const { return duenos_; }
  QLabel* CerrarDuenos() const { return cerrar_duenos_; }
  QComboBox* TiposSDR() const { return sdr_panel_.Tipos(); }
  PanelSDR& SDR() { return sdr_panel_; }
  QRadioButton* Metodo(MetodoPTT m) const;
  QRadioButton* LineaPTT(int linea) const { return pin_[static_cast<size_t>(linea - 1)]; }
  QRadioButton* LineaCW(int linea) const { return pin_cw_[static_cast<size_t>(linea - 1)]; }
  QRadioButton* Antena(int fila, int antena) const {
    return antena_[static_cast<size_t>(fila - 1)][static_cast<size_t>(antena - 1)];
  }
  QCheckBox* CW() const { return on_; }
  QCheckBox* ProteccionSWR() const { return swr_; }
  QCheckBox* Bloqueo() const { return bloqueo_; }
  QCheckBox* CompensacionQEL() const { return qel_; }
  QGroupBox* MarcoOffsetCAT() const { return fra_offset_cat_; }
  QSlider* OffsetCAT() const { return sld_offset_cat_; }
  QLabel* AvisoHRD() const { return hrd_; }
  QLabel* Estado() const { return estado_; }
  QPushButton* BotonReScan() const { return rescan_; }
  QPushButton* BotonOK() const { return ok_; }
  QGroupBox* Antenas() const { return fra_antena_; }
  QGroupBox* EntradaAudio() const { return fra_audio_; }
  QRadioButton* ViaCAT() const { return mic_; }
  QRadioButton* ViaCOM() const { return trasero_; }
  // The section that holds the SDR controls (fraSDR).
  QGroupBox* SeccionSDR() const { return fra_sdr_; }
  MetodoPTT MetodoElegido() const;
  // vListaPuertos: the ports found free at the load.
  const std::vector<std::string>& PuertosPresentes() const { return puertos_; }
  // The ports the window lists for CAT (the system's serial ports, the
  // typed and the saved one), as they are now.
  std::vector<std::string> PuertosListados() const;
  int TipoSDR() const;  // bTiposSDR of the selected entry

 protected:
  void closeEvent(QCloseEvent* e) override;
  // A control shown or hidden: the window takes the height of what it shows.
  bool event(QEvent* e) override;

 private:
  void Construir();
  // The type choice's part in this window: the CW keyer option and the PTT
  // port of the line-keyed up-converter.
  void TipoSDRElegido(const ControlesTipoSDR& c);
  void MarcarMetodo(MetodoPTT m);
  void ElegirFila(QComboBox* c, int fila);
  int BuscarModeloElegido() const;
  void RellenarPuertos(QComboBox* c, const std::string& guardado);
  // The port list again (the typed path first), the saved candidate kept on
  // its device, and the CAT port box refilled.
  void ListarPuertosCAT();
  // The path in the CAT port box: a listed port's path, or the text typed.
  std::string RutaEscrita() const;
  // Who holds the listed ports that another process holds, under its
  // heading; false when nobody does.
  bool MostrarDuenos();
  // The hint, the heading and the owners hidden.
  void OcultarAvisosPuerto();
  void MostrarPuertoPTT(bool ver);
  void MostrarSDR(bool ver);
  void MostrarListas(bool ver);
  void Linea(bool cw, int linea);
  void RutaAudio(bool trasero);
  void CerrarPuertos();
  // fraOffsetCAT and chkQELOffset hidden (every PTT method).
  void OcultarCompensacion();
  bool CATElegido() const { return cat_->isChecked(); }

  RigCAT& rig_;
  PanelSDR& sdr_panel_;
  // Saved before the load (sMarcaEmisora, sModeloEmisora, sTipoSDR,
  // bLineasPTT, bLineasCW).
  std::string marca_guardada_ = "Icom", modelo_guardado_ = "IC-7000", tipo_sdr_guardado_;
  int lineas_ptt_ = 3, lineas_cw_ = 1;
  std::vector<std::string> puertos_;  // vListaPuertos: the ports available at load
  std::string escrito_;               // the CAT port typed or picked, "" none
  std::vector<std::string> guardados_;  // the detected port of the settings

  QGroupBox* fra_metodo_ = nullptr;
  QRadioButton *cat_ = nullptr, *nocat_ = nullptr, *vox_ = nullptr, *sdr_ = nullptr;
  QButtonGroup* grupo_metodo_ = nullptr;
  QLabel *lbl_marca_ = nullptr, *lbl_modelo_ = nullptr, *comentario_ = nullptr;
  QComboBox* marcas_ = nullptr;
  std::array<QComboBox*, 7> modelos_{};
  QLabel *estado_ = nullptr, *detectado_ = nullptr, *hrd_ = nullptr, *duenos_ = nullptr;
  QLabel* cerrar_duenos_ = nullptr;
  QLabel* lbl_puerto_cat_ = nullptr;
  QComboBox* com_cat_ = nullptr;
  QPushButton *rescan_ = nullptr, *ok_ = nullptr;
  QLabel* lbl_puerto_ = nullptr;
  QComboBox* com_ = nullptr;
  QGroupBox* fra_pin_ = nullptr;
  std::array<QRadioButton*, 3> pin_{};
  QLabel* ayuda_lineas_ = nullptr;
  QGroupBox* fra_cw_ = nullptr;
  QCheckBox* on_ = nullptr;
  QLabel* lbl_puerto_cw_ = nullptr;
  QComboBox* com_cw_ = nullptr;
  QGroupBox* fra_pin_cw_ = nullptr;
  std::array<QRadioButton*, 3> pin_cw_{};
  QGroupBox* fra_audio_ = nullptr;
  QRadioButton *mic_ = nullptr, *trasero_ = nullptr;
  QCheckBox *swr_ = nullptr, *bloqueo_ = nullptr;
  QCheckBox* qel_ = nullptr;  // chkQELOffset
  QGroupBox* fra_offset_cat_ = nullptr;
  QSlider* sld_offset_cat_ = nullptr;
  QGroupBox* fra_sdr_ = nullptr;
  QGroupBox* fra_antena_ = nullptr;
  std::array<QLineEdit*, kFilasAntena> banda_{};
  std::array<std::array<QRadioButton*, 4>, kFilasAntena> antena_{};
};

}  // namespace zirko
