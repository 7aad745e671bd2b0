// The SDR controls of the rig setup window, as one widget: the SDR type
// list, the board state, the PM-SDR note, the typed oscillator, the offset
// slider, the monitor option, and the receive and transmit adjustment frames
// (phase, gain and delay sliders, "Fine", channel swap). It runs the type
// choice, the band corrections and the slider handlers over the board and
// the corrections; what lies outside it (the main window's bars and menu,
// the CW keyer option, the PTT port controls, the sound levels) is reached
// through callbacks.
#pragma once

#include <QWidget>
#include <functional>

#include "rig/sdr/iq_corrections.h"
#include "rig/sdr/sdr_board.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zirko {

class PanelSDR : public QWidget {
 public:
  PanelSDR(PlacaSDR& placa, CorreccionesIQ& iq, QWidget* parent = nullptr);

  // The station around it.
  std::function<bool()> sdr_seleccionado;  // frmRig.optSDR
  std::function<int32_t()> dial;           // txtFrecuencia in whole Hz
  // A type chosen, what the station does around the panel: the stored
  // volumes loaded and the level bars started, the main window's bars hidden
  // and mnuTV disabled, then the matrix's CW keyer, AF bar, attenuator and
  // PTT port rows applied.
  std::function<void(const ControlesTipoSDR&)> al_elegir_tipo;
  std::function<void(bool)> al_monitor;  // vsbAF and lblAF shown or hidden
  // The working corrections, a path flag or the offset changed: the modem's
  // SDR paths read them again.
  std::function<void()> al_cambiar;

  // cboTipoSDR_Click; ElegirTipo selects the entry of that text (none when
  // no entry is equal) and runs it, as the settings reader does.
  void cboTipoSDR_Click();
  void ElegirTipo(const std::string& texto);
  // The window's load: the list emptied and filled again, the entry of that
  // text selected (the first when none is equal); nothing runs.
  void LlenarTipos(const std::string& texto);
  QComboBox* Tipos() const { return cboTipoSDR_; }
  QLabel* EtiquetaTipo() const { return lblTipoSDR_; }  // lblTipoSDR, the type list's caption
  // fraOffset, disabled while a message is sent.
  QGroupBox* MarcoOffset() const { return fraOffset_; }
  int IndiceTipo() const;
  uint8_t CodigoTipo() const { return CodigoTipoSDR(IndiceTipo()); }
  uint8_t bSDRRXActivo() const { return rx_activo_; }
  uint8_t bSDRTXActivo() const { return tx_activo_; }
  // The type choice and the other PTT methods set the two path flags.
  void PonerCaminos(uint8_t rx, uint8_t tx);
  // CargarCorreccionesBanda(f): the band's record shown (the board's receive tuning).
  void CargarCorreccionesBanda(int32_t hz);
  void chkMonitor_Click();
  // The board state label: "SDR ON LINE" green, "USB ERROR" red (why, in its tip).
  void MostrarEstado(bool en_linea, const std::string& detalle);
  // What the settings read: the check boxes run their handlers.
  void PonerFino(bool rx, bool tx);
  void PonerMonitor(bool on);
  // The swap captions of the flags read from the settings.
  void PonerLR(uint8_t entrada, uint8_t salida);
  bool FinoMarcado(bool rx) const;
  bool MonitorMarcado() const;
  void PonerOffset(int hz);
  void PonerLO(const std::string& texto);
  std::string LO() const;
  int Offset() const;
  // The language texts of the two frames (sTextoAjusteRX, sTextoAjusteTX):
  // each title takes the new text before its band and values; an empty text
  // (no language applied) changes nothing.
  void PonerIdioma(const std::string& rx, const std::string& tx);

 private:
  void MoverCorreccion(CampoIQ campo, int valor);
  void MostrarVista(const VistaIQ& v);
  void Fino(bool rx);
  void Avisar() {
    if (al_cambiar) al_cambiar();
  }

  PlacaSDR& placa_;
  CorreccionesIQ& iq_;
  uint8_t rx_activo_ = 0, tx_activo_ = 0;
  QLabel* lblTipoSDR_;
  QComboBox* cboTipoSDR_;
  QLabel* lblStatusSDR_;
  QLabel* lblMensajePMSDR_;
  QLabel* lblVFO_;
  QLineEdit* txtLO_;
  QLabel* lbl4_;
  QLabel* lblMhz_;
  QGroupBox* fraOffset_;
  QSlider* sldOffset_;
  QCheckBox* chkMonitor_;
  QGroupBox* fraSDRRX_;
  QSlider* sldPhaseRX_;
  QSlider* sldGainRX_;
  QSlider* sldDelayRX_;
  QCheckBox* chkFineRX_;
  QPushButton* cmdLRInput_;
  QGroupBox* fraSDRTX_;
  QSlider* sldPhaseTX_;
  QSlider* sldGainTX_;
  QSlider* sldDelayTX_;
  QCheckBox* chkFineTX_;
  QPushButton* cmdLROutput_;
};

}  // namespace zirko
