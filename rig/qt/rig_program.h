// Rig control in the running program: the CAT engine on a QSerialPort behind
// the rig façade, the PTT and CW ports, the USB SDR board with its panel and
// corrections, the rig window, its settings and transverter sections in the
// profile, and the transverter window behind the transverter menu.
//
// What it shows or asks on the station's side (the dial, the main window's
// bars and menu, the sound card's levels, the modem's SDR input, the rig's
// readings) goes through `RigHost`, which the station gives it when it
// attaches the rig; until then, and after Desconectar, nothing reaches the
// station.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "radio/iq_settings.h"
#include "rig/qt/rig_window.h"
#include "rig/qt/transverter_window.h"
#include "rig/rig_cat.h"
#include "rig/rig_settings.h"
#include "rig/sdr/iq_corrections.h"
#include "rig/sdr/qt/sdr_panel.h"
#include "rig/sdr/sdr_board.h"
#include "rig/sdr/sdr_settings.h"
#include "rig/serial/qt/serial_port_qt.h"
#include "rig/transverter_settings.h"
#include "settings/config_path.h"

namespace zirko {

class RigHost {
 public:
  virtual ~RigHost() = default;
  // The rig's readings, link changes and warnings.
  virtual EventosRig& Events() = 0;
  virtual bool Transmitting() const = 0;  // the modem transmits
  virtual int32_t DialHz() const = 0;     // the dial box
  // The squelch warning waits: a transmission or the tune tone has not
  // ended, or ended less than tmrSquelch ago.
  virtual bool SquelchHeld() const = 0;
  // The operator's base callsign is the one the settings name for a
  // model's alternate data mode.
  virtual bool DataModeCallsign() const = 0;
  // The sound card's transmit level (a transmitting SDR board's power).
  virtual void SetTxLevel(int nivel) = 0;
  // The modem's SDR receive path takes the corrections, flags and offset.
  virtual void SdrReceive(const AjustesSDR& a) = 0;
  // An SDR type was chosen: the stored levels, the main window's AF and
  // power bars, the transverter menu and the attenuator follow.
  virtual void SdrTypeChosen(const ControlesTipoSDR& c) = 0;
  virtual void SdrMonitor(bool on) = 0;  // the AF bar follows the monitor
  // A PTT method was applied (`sdr`: the SDR method, whose type choice sets
  // the levels and the attenuator).
  virtual void PttMethodApplied(bool sdr) = 0;
  virtual void TransverterMenu(bool enabled) = 0;
  virtual void HideCatPower() = 0;  // the operator data's CAT power option
  // The rig's power setting: the power bar, and a remote station.
  virtual void PowerBar(const civ::BarraPotencia& b) = 0;
  // A rig has come on line: the TenTec AF gain bar shown, the power bar put
  // at the saved position in the model's range (and that power sent to the
  // rig when the set-up says so).
  virtual void RigFound(const ControlesEmisora& c) = 0;
  // The TenTec AF gain bar (0..255, top = loudest) and the power bar's
  // position, as the rig settings keep them.
  virtual int AfGainBar() const = 0;
  virtual void SetAfGainBar(int valor) = 0;
  virtual int PowerBarValue() const = 0;
};

class RigDelPrograma : public EventosRig, private DestinoAjustesRig, private EnlaceSDRRig {
 public:
  // `usb`: the USB SDR boards' transport (libusb when none is given).
  explicit RigDelPrograma(TimerDriver& reloj, std::unique_ptr<TransporteUSB> usb = {});
  ~RigDelPrograma() override;

  Rig& rig() { return rig_; }
  Manipulador& Manipulacion() { return rig_.Manipulacion(); }
  // Where the rig window lists the system's serial ports from (a test's
  // made-up /dev); the real ones by default.
  void PuertosDesde(const RaizPuertos& raiz) { ventana_rig_.raiz_puertos = raiz; }
  PlacaSDR& placa_sdr() { return *placa_; }
  // Once the program is built (before its Main): the station's side and the
  // message boxes keying asks with.
  void Conectar(std::unique_ptr<RigHost> estacion, MessageBoxes* cajas = nullptr);
  // Before the program goes: nothing more reaches it (the host goes first).
  void Desconectar();

  // What the station registers: the windows, the profile sections, the
  // language texts, the modem's SDR output settings.
  VentanaRigQt& ventana_rig() { return ventana_rig_; }
  VentanaTransverterQt& transverter() { return transverter_; }
  ProfileSection& SeccionRig() { return seccion_rig_; }
  ProfileSection& SeccionTransverter() { return ajustes_tv_; }
  // The language's texts: the adjustment frames' titles and the text of a
  // missing saved port's box.
  void PonerIdioma(const std::string& ajuste_rx, const std::string& ajuste_tx, const std::string& puerto_no_existe);
  AjustesSalida AjustesSalidaSDR(AjustesSalida a) const;
  // EventosRig, passed on to the station.
  void FrecuenciaLeida(const FrecuenciaRig& f) override;
  void EnlaceCambiado(const CambioEnlace& c) override;
  void SWRAlto(const AvisoSWR& a) override;
  void SquelchLeido(const AvisoSquelch& a) override;
  void ManipulacionRechazada(const RechazoPTT& r) override;

 private:
  AjustesRig ValoresRig() const override;
  void PonerValoresRig(const AjustesRig& a) override;
  void BarraPotencia(const civ::BarraPotencia& b);
  // EnlaceSDRRig
  bool Seleccionado() const override { return sdr_elegido_; }
  bool EnLinea() const override { return placa_->EnLinea(); }
  bool Transmite() const override { return panel_sdr_->CodigoTipo() == 2; }
  void FrecuenciaSDR(int32_t hz, uint8_t recibir) override { placa_->FrecuenciaSDR(hz, recibir); }
  int32_t DialHz() const;
  void AjustesSDRCambiados();

  PuertoQt puerto_;
  PuertoQt puerto_ptt_;  // comPTT
  PuertoQt puerto_cw_;   // comCW
  RigCAT rig_;
  // USB SDR: the board's requests on their own thread, the corrections and
  // the controls; the control interface outlives the board.
  std::unique_ptr<ControlUSB> usb_;
  CorreccionesIQ iq_;
  std::unique_ptr<PlacaSDR> placa_;
  std::unique_ptr<PanelSDR> panel_sdr_;
  bool sdr_elegido_ = false;
  VentanaRigQt ventana_rig_{rig_, *panel_sdr_};  // frmRig, holding the SDR controls
  mutable AjustesRig valores_;
  // The companion program's calibration, read afresh at each reading of the section.
  RigSettings ajustes_rig_{*this, [] { return ResolverArchivoQEL(EntornoDelSistema()); }};
  SDRSettings ajustes_sdr_{iq_};
  // "RIG" is read and written as one: the rig's keys and the SDR records.
  struct SeccionRigSDR : ProfileSection {
    SeccionRigSDR(ProfileSection* rig, ProfileSection* sdr) : partes{rig, sdr} {}
    ProfileSection* partes[2];
    void Preparar(const SettingsStore& s, const Instantanea& f) override {
      for (auto* p : partes) p->Preparar(s, f);
    }
    void Aplicar() override {
      // The records first: the rig's keys choose the SDR type, which tunes.
      for (int i = 1; i >= 0; --i) partes[i]->Aplicar();
    }
    void Guardar(const SettingsStore& s, Lote& l) override {
      for (auto* p : partes) p->Guardar(s, l);
    }
  } seccion_rig_{&ajustes_rig_, &ajustes_sdr_};
  VentanaTransverterQt transverter_;
  TransverterSettings ajustes_tv_{transverter_};
  std::unique_ptr<RigHost> estacion_;
};

}  // namespace zirko
