/*
 * Wires the rig engine, the SDR board with its panel, and the rig window to each other and to the
 * station. The constructor installs callbacks that test estacion_ before they use it, so the parts
 * can run before Conectar hands over the host and after Desconectar drops it. sdr_elegido_ is the
 * shared switch: it tells whether the SDR method is in force, and so whether the modem gets the
 * board's receive flags or IQ output. ValoresRig and PonerValoresRig carry the settings between
 * the parts and the profile, the latter in an order that matters.
 */
#include "rig/qt/rig_program.h"

#include "platform/program_log.h"
#include "platform/qt/window_front.h"
#include "rig/sdr/qt/usb_thread.h"
#include "rig/sdr/usb_libusb.h"
#include "rig/serial/port_list.h"

namespace zirko {

// The board's getters read panel_sdr_ and estacion_, members built after it, so they must not be
// called until construction has ended.
RigDelPrograma::RigDelPrograma(TimerDriver& reloj, std::unique_ptr<TransporteUSB> usb)
    : rig_(reloj, puerto_, Emisoras(), *this),
      usb_(std::make_unique<ControlUSBEnHilo>(usb ? std::move(usb) : std::make_unique<TransporteLibusb>())),
      placa_(std::make_unique<PlacaSDR>(
          *usb_, reloj,
          EntornoSDR{[this] { return DialHz(); }, [this] { return panel_sdr_->Offset(); },
                     [this] { return panel_sdr_->LO(); },
                     [this] { return estacion_ && estacion_->Transmitting(); }})),
      panel_sdr_(std::make_unique<PanelSDR>(*placa_, iq_)) {
  rig_.al_leer_potencia = [this](const civ::BarraPotencia& b) { BarraPotencia(b); };
  rig_.al_encontrar = [this](const ControlesEmisora& c) {
    if (estacion_) estacion_->RigFound(c);
  };
  // Without a station the stored TenTec level stands in for the bar.
  rig_.Motor().SetValorAF([this] { return estacion_ ? estacion_->AfGainBar() : valores_.af_tentec; });
  rig_.Motor().SetSquelchRetenido([this] { return estacion_ && estacion_->SquelchHeld(); });
  rig_.Motor().SetIndicativoModoDatos([this] { return estacion_ && estacion_->DataModeCallsign(); });
  PanelSDR& panel = *panel_sdr_;
  panel.dial = [this] { return DialHz(); };
  panel.al_cambiar = [this] { AjustesSDRCambiados(); };
  ventana_rig_.al_elegir_tipo_sdr = [this](const ControlesTipoSDR& c) {
    // Keying follows the board: its type, and a USB link only for USB boards.
    EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
    e.tipo_sdr = panel_sdr_->CodigoTipo();
    if (!EsPlacaUSB(static_cast<uint8_t>(e.tipo_sdr))) e.usb = IndicadorUSB::Oculto;
    else if (e.usb == IndicadorUSB::Oculto) e.usb = placa_->EnLinea() ? IndicadorUSB::Abierto : IndicadorUSB::Cerrado;
    if (estacion_) estacion_->SdrTypeChosen(c);
  };
  panel.al_monitor = [this](bool on) {
    if (estacion_) estacion_->SdrMonitor(on);
  };
  placa_->al_cambiar_estado = [this](bool en_linea, const std::string& detalle) {
    panel_sdr_->MostrarEstado(en_linea, detalle);
    rig_.Manipulacion().Elecciones().usb = en_linea ? IndicadorUSB::Abierto : IndicadorUSB::Cerrado;
    if (estacion_) estacion_->TransverterMenu(en_linea);
    if (!en_linea && !detalle.empty()) Registrar("USB SDR", detalle);
  };
  placa_->al_cargar_correcciones = [this](int32_t f) { panel_sdr_->CargarCorreccionesBanda(f); };
  placa_->al_cambiar_offset = [this](float) { AjustesSDRCambiados(); };
  rig_.SetSDR(this);
  rig_.Manipulacion().SetConmutarSDR([this](bool transmitir, std::function<void(bool)> hecho) {
    if (transmitir) {
      // hecho travels with the transmit request; the way back to receive drops it without a call.
      placa_->SDRTransmitir(std::move(hecho));
    } else {
      placa_->SDRRecibir();
    }
  });
  rig_.Manipulacion().SetPuertos(&puerto_ptt_, &puerto_cw_);
  // Missing, forbidden and busy ports are all refused, which keeps them out of the window's keying
  // lists.
  ventana_rig_.puerto_disponible = [](const std::string& p) { return SondearPuerto(p) == EstadoPuerto::Libre; };
  // Remote operation switches the PTT method as the operator's click would.
  rig_.al_elegir_metodo = [this](MetodoPTT m) {
    if (m == MetodoPTT::CAT) ventana_rig_.optCAT_Click();
    if (m == MetodoPTT::VOX) ventana_rig_.optVOX_Click();
    if (m == MetodoPTT::LineasSinCAT) ventana_rig_.optNOCAT_Click();
  };
  rig_.al_mostrar_ventana = [this] {
    AlFrente(ventana_rig_);
  };
  transverter_.al_aplicar = [this](const ResultadoTransverter& r) { rig_.CambiarOsciladores(r.osciladores); };
}

RigDelPrograma::~RigDelPrograma() { Desconectar(); }

void RigDelPrograma::Conectar(std::unique_ptr<RigHost> estacion, MessageBoxes* cajas) {
  // The host comes first, as AjustesSDRCambiados below returns at once without it.
  estacion_ = std::move(estacion);
  rig_.Manipulacion().SetCajas(cajas);
  AjustesSDRCambiados();
  // A transmitting SDR board's power is the sound card's transmit level.
  rig_.fijar_nivel_tx = [this](int nivel) {
    if (estacion_) estacion_->SetTxLevel(nivel);
  };
  ventana_rig_.al_aplicar_metodo = [this](MetodoPTT m) {
    // optSDR_Click makes this call before it applies the board type, so the flag is already set
    // when the type's effects arrive.
    sdr_elegido_ = m == MetodoPTT::SDR;
    if (estacion_) estacion_->PttMethodApplied(sdr_elegido_);
  };
}

void RigDelPrograma::Desconectar() {
  // reset clears the pointer before it destroys the host, so a callback during that destruction
  // finds no station.
  estacion_.reset();
  rig_.Manipulacion().SetCajas(nullptr);
  ventana_rig_.al_aplicar_metodo = nullptr;
  rig_.fijar_nivel_tx = nullptr;
}

void RigDelPrograma::PonerIdioma(const std::string& ajuste_rx, const std::string& ajuste_tx,
                                 const std::string& puerto_no_existe) {
  panel_sdr_->PonerIdioma(ajuste_rx, ajuste_tx);
  rig_.texto_puerto_no_existe = puerto_no_existe;
}

AjustesSalida RigDelPrograma::AjustesSalidaSDR(AjustesSalida a) const {
  // IQ output needs both the SDR method and a panel that reports transmit active; either alone
  // passes false.
  return iq_.AjustesTransmisionIQ(sdr_elegido_ && panel_sdr_->bSDRTXActivo() == 1, a);
}

void RigDelPrograma::FrecuenciaLeida(const FrecuenciaRig& f) {
  if (estacion_) estacion_->Events().FrecuenciaLeida(f);
}

void RigDelPrograma::EnlaceCambiado(const CambioEnlace& c) {
  if (!estacion_) return;
  estacion_->Events().EnlaceCambiado(c);
  if (c.estado == EstadoEnlace::Buscando) estacion_->HideCatPower();
  estacion_->TransverterMenu(c.estado == EstadoEnlace::Activo);
}

void RigDelPrograma::SWRAlto(const AvisoSWR& a) {
  if (estacion_) estacion_->Events().SWRAlto(a);
}

void RigDelPrograma::SquelchLeido(const AvisoSquelch& a) {
  if (estacion_) estacion_->Events().SquelchLeido(a);
}

void RigDelPrograma::ManipulacionRechazada(const RechazoPTT& r) {
  if (estacion_) estacion_->Events().ManipulacionRechazada(r);
}

int32_t RigDelPrograma::DialHz() const { return estacion_ ? estacion_->DialHz() : 0; }

void RigDelPrograma::AjustesSDRCambiados() {
  if (!estacion_) return;
  // Under any other method the receive flags are 0, whatever the panel holds.
  const uint8_t rx = sdr_elegido_ ? panel_sdr_->bSDRRXActivo() : 0;
  estacion_->SdrReceive(iq_.AjustesRecepcionIQ(rx, placa_->sngOffsetSDR()));
}

AjustesRig RigDelPrograma::ValoresRig() const {
  // valores_ keeps the last loaded values, so a field that nothing here overwrites goes back to
  // the profile unchanged.
  ventana_rig_.TomarAjustes(valores_);
  const int tipo = panel_sdr_->IndiceTipo();
  // No selection or a row beyond the table is stored as an empty type.
  valores_.tipo_sdr = tipo >= 0 && tipo < static_cast<int>(kTiposSDR.size()) ? kTiposSDR[tipo].texto : "";
  valores_.monitor = panel_sdr_->MonitorMarcado();
  valores_.fino_rx = panel_sdr_->FinoMarcado(true);
  valores_.fino_tx = panel_sdr_->FinoMarcado(false);
  valores_.offset_sdr = panel_sdr_->Offset();
  valores_.lo = panel_sdr_->LO();
  valores_.retardo_rx = iq_.iRetardoRX;
  valores_.retardo_tx = iq_.iRetardoTX;
  // The TenTec levels are the main window's bars.
  if (estacion_) {
    valores_.af_tentec = estacion_->AfGainBar();
    valores_.potencia_tentec = estacion_->PowerBarValue();
  }
  return valores_;
}

// The rig window's load and the saved PTT method (CAT connects 200 ms later).
void RigDelPrograma::PonerValoresRig(const AjustesRig& a) {
  valores_ = a;
  if (estacion_) estacion_->SetAfGainBar(a.af_tentec);
  // The SDR controls as stored first: the window's load selects the saved
  // type, and the SDR method runs its choice with them.
  if (a.retardo_rx) iq_.iRetardoRX = *a.retardo_rx;
  if (a.retardo_tx) iq_.iRetardoTX = *a.retardo_tx;
  if (a.lo) panel_sdr_->PonerLO(*a.lo);
  if (a.offset_sdr) panel_sdr_->PonerOffset(*a.offset_sdr);
  panel_sdr_->PonerFino(a.fino_rx, a.fino_tx);
  panel_sdr_->PonerMonitor(a.monitor);
  // The swaps come from iq_, whose records SeccionRigSDR applies before the rig's part.
  panel_sdr_->PonerLR(iq_.bIntercambioLRInput, iq_.bIntercambioLROutput);
  ventana_rig_.AplicarAjustes(a);
  // With no station attached al_aplicar_metodo is empty, so the flag has to be set here as well.
  sdr_elegido_ = a.ptt == MetodoPTT::SDR;
  AjustesSDRCambiados();
}

void RigDelPrograma::BarraPotencia(const civ::BarraPotencia& b) {
  if (estacion_) estacion_->PowerBar(b);
}

}  // namespace zirko
