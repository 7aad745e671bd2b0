// Rig control in the running program: the CAT engine on a QSerialPort behind
// the rig façade, its settings and transverter sections in the profile, the
// transverter window behind the transverter menu, and its events to the
// station (dial, CAT box, SWR) and to the power bar.
#pragma once

#include <memory>

#include "rig/sdr/iq_corrections.h"
#include "rig/sdr/qt/sdr_panel.h"
#include "rig/qt/rig_window.h"
#include "rig/serial/qt/serial_port_qt.h"
#include "rig/qt/transverter_window.h"
#include "rig/rig_cat.h"
#include "rig/rig_settings.h"
#include "rig/sdr/sdr_board.h"
#include "rig/sdr/sdr_settings.h"
#include "rig/transverter_settings.h"
#include "ui/language.h"

namespace zirko {

class MainWindow;
class Programa;

class RigDelPrograma : public EventosRig, private DestinoAjustesRig, private EnlaceSDRRig {
 public:
  // `usb`: the USB SDR boards' transport (libusb when none is given).
  explicit RigDelPrograma(TimerDriver& reloj, std::unique_ptr<TransporteUSB> usb = {});
  ~RigDelPrograma() override;

  Rig& rig() { return rig_; }
  // Where the rig window lists the system's serial ports from (a test's
  // made-up /dev); the real ones by default.
  void PuertosDesde(const RaizPuertos& raiz) { ventana_rig_.raiz_puertos = raiz; }
  PlacaSDR& placa_sdr() { return *placa_; }
  // Once the program is built (before its Main): events, power bar, the
  // settings sections and the transverter window.
  void Conectar(Programa& programa, MessageBoxes* cajas = nullptr);
  // Before the program goes: nothing more reaches it.
  void Desconectar();

  // EventosRig, passed on to the program.
  void FrecuenciaLeida(const FrecuenciaRig& f) override;
  void EnlaceCambiado(const CambioEnlace& c) override;
  void SWRAlto(const AvisoSWR& a) override;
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
  // The modem's SDR receive path takes the corrections, flags and offset.
  void AjustesSDRCambiados();
  // The settings windows' controls that follow the PTT method and the link:
  // the sound card's attenuator and the operator data's CAT power option.
  void MostrarATT10(bool ver);
  void OcultarCATpower();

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
  RigSettings ajustes_rig_{*this};
  SDRSettings ajustes_sdr_{iq_};
  // "RIG" is read and written as one: the rig's keys and the SDR records.
  struct SeccionRig : ProfileSection {
    SeccionRig(ProfileSection* rig, ProfileSection* sdr) : partes{rig, sdr} {}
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
  EventosRig* destino_ = nullptr;
  MainWindow* ventana_ = nullptr;
  Programa* programa_ = nullptr;
  std::function<void(const Idioma&)> idioma_antes_;  // the language pass's hook before ours
};

}  // namespace zirko
