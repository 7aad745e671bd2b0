/*
 * Ties the rig, its windows, the SDR board and the SDR panel together, and links them to the
 * running program between Conectar and Desconectar. The constructor wires the parts to each other
 * through callbacks that hold this object. Conectar adds the hooks placed in the program, and
 * Desconectar removes them. Rig events arrive here and pass on to the program's event object,
 * while SDR changes go to the modem as receive corrections. programa_, destino_ and ventana_ are
 * set and cleared together, and code that can run unconnected tests them first.
 */
#include "station/qt/rig_program.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/numbers.h"
#include "platform/program_log.h"
#include "rig/serial/port_list.h"
#include "rig/sdr/qt/usb_thread.h"
#include "rig/sdr/usb_libusb.h"
#include "station/qt/main_window.h"
#include "ui/qt/languages.h"
#include "station/qt/program.h"

namespace zirko {

// A null usb selects the libusb transport. The board's callbacks read panel_sdr_, which is built
// after the board because it takes the board by reference, so the board must not call them while
// it is being constructed. Unconnected, they report dial 0 and not transmitting.
RigDelPrograma::RigDelPrograma(TimerDriver& reloj, std::unique_ptr<TransporteUSB> usb)
    : rig_(reloj, puerto_, Emisoras(), *this),
      usb_(std::make_unique<ControlUSBEnHilo>(usb ? std::move(usb) : std::make_unique<TransporteLibusb>())),
      placa_(std::make_unique<PlacaSDR>(
          *usb_, reloj,
          EntornoSDR{[this] { return DialHz(); }, [this] { return panel_sdr_->Offset(); },
                     [this] { return panel_sdr_->LO(); },
                     [this] { return programa_ && programa_->estacion().modem().Transmitiendo(); }})),
      panel_sdr_(std::make_unique<PanelSDR>(*placa_, iq_)) {
  rig_.al_leer_potencia = [this](const civ::BarraPotencia& b) { BarraPotencia(b); };
  PanelSDR& panel = *panel_sdr_;
  panel.dial = [this] { return DialHz(); };
  panel.al_cambiar = [this] { AjustesSDRCambiados(); };
  ventana_rig_.al_elegir_tipo_sdr = [this](const ControlesTipoSDR& c) {
    // Keying follows the board: its type, and a USB link only for USB boards.
    EleccionesManipulacion& e = rig_.Manipulacion().Elecciones();
    e.tipo_sdr = panel_sdr_->CodigoTipo();
    // A board without USB hides the indicator. Changing to a USB board replaces only a hidden
    // indicator, with the link's present state; one already open or closed is left to
    // al_cambiar_estado.
    if (!EsPlacaUSB(static_cast<uint8_t>(e.tipo_sdr))) e.usb = IndicadorUSB::Oculto;
    else if (e.usb == IndicadorUSB::Oculto) e.usb = placa_->EnLinea() ? IndicadorUSB::Abierto : IndicadorUSB::Cerrado;
    // The keying choices above are kept even with no program; the rest needs its mixer and
    // windows.
    if (!programa_) return;
    if (MezcladorTarjeta* m = programa_->modem().mezclador()) {
      m->CargarVolumenes();
      m->IniciarBarrasVolumen();
    }
    using C = ControlPrincipal;
    // Everything is hidden first and the AF pair shown again only if the type asks for it, so
    // nothing remains from the type chosen before. The power bar stays hidden here.
    for (C n : {C::vsbAF, C::lblAF, C::vsbPotencia, C::lblPWR, C::lblPotencia}) {
      if (QWidget* w = ventana_->Control(n)) w->setVisible(false);
    }
    ventana_->HabilitarMenuTV(false);
    for (C n : {C::vsbAF, C::lblAF}) {
      if (QWidget* w = ventana_->Control(n); w && c.af_visible) w->setVisible(true);
    }
    MostrarATT10(c.att10_visible);
  };
  panel.al_monitor = [this](bool on) {
    if (!ventana_) return;
    for (ControlPrincipal n : {ControlPrincipal::vsbAF, ControlPrincipal::lblAF}) {
      if (QWidget* w = ventana_->Control(n)) w->setVisible(on);
    }
  };
  placa_->al_cambiar_estado = [this](bool en_linea, const std::string& detalle) {
    panel_sdr_->MostrarEstado(en_linea, detalle);
    rig_.Manipulacion().Elecciones().usb = en_linea ? IndicadorUSB::Abierto : IndicadorUSB::Cerrado;
    if (ventana_) ventana_->HabilitarMenuTV(en_linea);
    // Only a link that is down with a reason is logged; an empty detail leaves no entry.
    if (!en_linea && !detalle.empty()) Registrar("USB SDR", detalle);
  };
  placa_->al_cargar_correcciones = [this](int32_t f) { panel_sdr_->CargarCorreccionesBanda(f); };
  placa_->al_cambiar_offset = [this](float) { AjustesSDRCambiados(); };
  rig_.SetSDR(this);
  // Going to transmit hands hecho to the board. Going back to receive does not use it, so the
  // caller gets no callback from that direction.
  rig_.Manipulacion().SetConmutarSDR([this](bool transmitir, std::function<void(bool)> hecho) {
    if (transmitir) {
      placa_->SDRTransmitir(std::move(hecho));
    } else {
      placa_->SDRRecibir();
    }
  });
  rig_.Manipulacion().SetPuertos(&puerto_ptt_, &puerto_cw_);
  ventana_rig_.puerto_disponible = [](const std::string& p) { return SondearPuerto(p) == EstadoPuerto::Libre; };
  // Remote operation switches the PTT method as the operator's click would.
  rig_.al_elegir_metodo = [this](MetodoPTT m) {
    // Methods other than these three, SDR among them, are ignored here.
    if (m == MetodoPTT::CAT) ventana_rig_.optCAT_Click();
    if (m == MetodoPTT::VOX) ventana_rig_.optVOX_Click();
    if (m == MetodoPTT::LineasSinCAT) ventana_rig_.optNOCAT_Click();
  };
  rig_.al_mostrar_ventana = [this] {
    ventana_rig_.show();
    ventana_rig_.raise();
    ventana_rig_.activateWindow();
  };
  transverter_.al_aplicar = [this](const ResultadoTransverter& r) {
    // Stored even with the link down, so the next tuning uses the new oscillators. The dial test
    // keeps a rig whose frequency is still unknown from being tuned to 0.
    rig_.Motor().Configuracion().osciladores = r.osciladores;
    // A change while the link is up retunes the rig with the new oscillators.
    if (rig_.EnlaceActivo() && rig_.Motor().Dial() > 0) rig_.Motor().EstablecerFrecuencia(rig_.Motor().Dial());
  };
}

// The program holds callbacks to this object and pointers to its members, so it must still exist
// here if it is connected.
RigDelPrograma::~RigDelPrograma() { Desconectar(); }

// Call Desconectar before connecting again. A second call in a row would save this object's own
// language hook as the previous one, and that hook would then call itself without end.
void RigDelPrograma::Conectar(Programa& programa, MessageBoxes* cajas) {
  programa_ = &programa;
  rig_.Manipulacion().SetEstado(&programa.estado());
  rig_.Manipulacion().SetCajas(cajas);
  destino_ = &programa.eventos();
  ventana_ = &programa.ventana();
  ventana_->ventanas().Poner(VentanaPrograma::frmTransverter, &transverter_);
  // The modem's SDR paths take their corrections from here.
  programa.ajustes_salida_sdr = [this](AjustesSalida a) {
    // Transmit corrections apply only while SDR is the chosen method and the panel reports
    // transmit as active.
    return iq_.AjustesTransmisionIQ(sdr_elegido_ && panel_sdr_->bSDRTXActivo() == 1, a);
  };
  // Earlier changes were dropped for lack of a program, so the receiver gets the present state
  // now.
  AjustesSDRCambiados();
  ventana_->ventanas().Poner(VentanaPrograma::frmRig, &ventana_rig_);
  // The remote switch shares keying's serial lines.
  programa.remoto().SetLineasRig(&rig_.Manipulacion());
  // The remote switch's port list: the ports the rig window found at its load.
  programa.configuracion_remota().puertos_presentes = [this] { return ventana_rig_.PuertosPresentes(); };
  // A PTT method's effects on the other windows: the stored levels and the
  // attenuator (the SDR type choice decides both under SDR), the CAT power
  // option and the AF bars hidden.
  // A transmitting SDR board's power is the sound card's transmit level.
  rig_.fijar_nivel_tx = [this](int nivel) {
    if (MezcladorTarjeta* m = programa_ ? programa_->modem().mezclador() : nullptr) m->FijarNivelTX(nivel);
  };
  ventana_rig_.al_aplicar_metodo = [this](MetodoPTT m) {
    // Kept because the IQ corrections in both directions depend on it.
    sdr_elegido_ = m == MetodoPTT::SDR;
    if (!ventana_) return;
    if (m != MetodoPTT::SDR) {
      if (MezcladorTarjeta* mezclador = programa_->modem().mezclador()) mezclador->CargarVolumenes();
      MostrarATT10(true);
    }
    OcultarCATpower();
    ventana_->MostrarControl(ControlPrincipal::vsbAF, false);
    ventana_->MostrarControl(ControlPrincipal::lblAF, false);
    ventana_->MostrarControl(ControlPrincipal::vsbAFTenTec, false);
  };
  // The adjustment frames' titles follow the language.
  VentanasIdioma& idiomas = programa.idiomas();
  // The earlier hook is kept and called first, so both run; Desconectar puts it back.
  idioma_antes_ = idiomas.AlAplicar;
  idiomas.AlAplicar = [this, &idiomas](const Idioma& m) {
    if (idioma_antes_) idioma_antes_(m);
    panel_sdr_->PonerIdioma(idiomas.Texto(TextoIdioma::AjusteRX), idiomas.Texto(TextoIdioma::AjusteTX));
  };
  if (AjustesDelPrograma* a = programa.ajustes()) {
    a->AlLeerRig = [this, a] { LeerSeccion(a->Config().Store(), seccion_rig_); };
    a->AlGuardarRig = [this, a] { GuardarSeccion(a->Config().Store(), seccion_rig_); };
    a->AlLeerTransverter = [this, a] { LeerSeccion(a->Config().Store(), ajustes_tv_); };
    a->Config().Registrar(ParAjustes::Rig, &seccion_rig_);
    a->Config().Registrar(ParAjustes::Transverter, &ajustes_tv_);
  }
}

// Can be called when not connected: the program's hooks are then skipped and the rest only clears
// pointers. The three pointers are cleared last because the steps above go through programa_.
void RigDelPrograma::Desconectar() {
  if (programa_) {
    if (AjustesDelPrograma* a = programa_->ajustes()) {
      a->AlLeerRig = nullptr;
      a->AlGuardarRig = nullptr;
      a->AlLeerTransverter = nullptr;
      a->Config().Registrar(ParAjustes::Rig, nullptr);
      a->Config().Registrar(ParAjustes::Transverter, nullptr);
    }
  }
  if (programa_) {
    programa_->ajustes_salida_sdr = nullptr;
    programa_->configuracion_remota().puertos_presentes = nullptr;
    // Puts back the hook found by Conectar, whatever is installed now. A hook chained on later
    // must be taken off before this, or it is lost.
    programa_->idiomas().AlAplicar = std::move(idioma_antes_);
    idioma_antes_ = nullptr;
    programa_->remoto().SetLineasRig(nullptr);
  }
  rig_.Manipulacion().SetEstado(nullptr);
  rig_.Manipulacion().SetCajas(nullptr);
  ventana_rig_.al_aplicar_metodo = nullptr;
  rig_.fijar_nivel_tx = nullptr;
  programa_ = nullptr;
  destino_ = nullptr;
  ventana_ = nullptr;
}

void RigDelPrograma::FrecuenciaLeida(const FrecuenciaRig& f) {
  if (destino_) destino_->FrecuenciaLeida(f);
}

// The program reacts first, then the CAT power option and the transverter menu follow. Only Activo
// enables the menu, so Buscando, Perdido and NoUsado all disable it, while only Buscando hides the
// power option.
void RigDelPrograma::EnlaceCambiado(const CambioEnlace& c) {
  if (destino_) destino_->EnlaceCambiado(c);
  if (c.estado == EstadoEnlace::Buscando) OcultarCATpower();
  if (ventana_) ventana_->HabilitarMenuTV(c.estado == EstadoEnlace::Activo);
}

void RigDelPrograma::SWRAlto(const AvisoSWR& a) {
  if (destino_) destino_->SWRAlto(a);
}

void RigDelPrograma::ManipulacionRechazada(const RechazoPTT& r) {
  if (destino_) destino_->ManipulacionRechazada(r);
}

void RigDelPrograma::MostrarATT10(bool ver) {
  if (VentanasDatosEstacion* d = programa_ ? programa_->datos_estacion() : nullptr) d->tarjeta().MostrarATT10(ver);
}

void RigDelPrograma::OcultarCATpower() {
  if (VentanasDatosEstacion* d = programa_ ? programa_->datos_estacion() : nullptr) d->datos().OcultarCATpower();
}

// The dial text is in kHz: "14074.5" gives 14074500. Rounding comes before the cast, which would
// otherwise cut a product just under a whole Hz down to the one below. Without a window the answer
// is 0.
int32_t RigDelPrograma::DialHz() const {
  return ventana_ ? static_cast<int32_t>(RedondearPar(Val(ventana_->TextoDial()) * 1000.0)) : 0;
}

void RigDelPrograma::AjustesSDRCambiados() {
  if (!programa_) return;
  // Zero turns the receive correction off when the method is not SDR, whatever the panel says.
  const uint8_t rx = sdr_elegido_ ? panel_sdr_->bSDRRXActivo() : 0;
  programa_->modem().receptor().SetAjustesSDR(iq_.AjustesRecepcionIQ(rx, placa_->sngOffsetSDR()));
}

// Starts from the values last applied, lets the rig window write its own, then lays the SDR panel
// and the IQ delays over them. Fields that none of these set keep what PonerValoresRig stored.
AjustesRig RigDelPrograma::ValoresRig() const {
  ventana_rig_.TomarAjustes(valores_);
  const int tipo = panel_sdr_->IndiceTipo();
  // An index outside the table, such as -1, is saved as an empty type instead of reading past its
  // ends.
  valores_.tipo_sdr = tipo >= 0 && tipo < static_cast<int>(kTiposSDR.size()) ? kTiposSDR[tipo].texto : "";
  valores_.monitor = panel_sdr_->MonitorMarcado();
  valores_.fino_rx = panel_sdr_->FinoMarcado(true);
  valores_.fino_tx = panel_sdr_->FinoMarcado(false);
  valores_.offset_sdr = panel_sdr_->Offset();
  valores_.lo = panel_sdr_->LO();
  valores_.retardo_rx = iq_.iRetardoRX;
  valores_.retardo_tx = iq_.iRetardoTX;
  return valores_;
}

// The rig window's load and the saved PTT method (CAT connects 200 ms later).
void RigDelPrograma::PonerValoresRig(const AjustesRig& a) {
  valores_ = a;
  // The SDR controls as stored first: the window's load selects the saved
  // type, and the SDR method runs its choice with them.
  if (a.retardo_rx) iq_.iRetardoRX = *a.retardo_rx;
  // The delays, LO and offset are optional: one missing from the profile leaves the current value
  // alone.
  if (a.retardo_tx) iq_.iRetardoTX = *a.retardo_tx;
  if (a.lo) panel_sdr_->PonerLO(*a.lo);
  if (a.offset_sdr) panel_sdr_->PonerOffset(*a.offset_sdr);
  panel_sdr_->PonerFino(a.fino_rx, a.fino_tx);
  panel_sdr_->PonerMonitor(a.monitor);
  // The left/right swaps come from iq_, not from the settings passed in.
  panel_sdr_->PonerLR(iq_.bIntercambioLRInput, iq_.bIntercambioLROutput);
  ventana_rig_.AplicarAjustes(a);
  // Set here as well, since the hook that follows the method exists only while connected. It must
  // precede the call below, which uses it to decide whether the receiver gets corrections.
  sdr_elegido_ = a.ptt == MetodoPTT::SDR;
  AjustesSDRCambiados();
}

void RigDelPrograma::BarraPotencia(const civ::BarraPotencia& b) {
  if (!ventana_) return;
  if (auto* barra = qobject_cast<QScrollBar*>(ventana_->Control(ControlPrincipal::vsbPotencia))) {
    // The rig's own setting: shown, not sent back.
    const QSignalBlocker bloqueo(barra);
    // Range before value, because the bar clamps to its current range: with 0 to 100 still in
    // force, a value of 200 meant for 0 to 255 would end as 100.
    barra->setRange(b.Min, b.Max);
    barra->setValue(b.Valor);
  }
  for (ControlPrincipal c : {ControlPrincipal::vsbPotencia, ControlPrincipal::lblPotencia, ControlPrincipal::lblPWR})
    ventana_->MostrarControl(c, true);
  // Sent even if the bar widget was not found, so the remote side still gets the rig's range and
  // value.
  if (programa_) AvisarBarraPotencia(programa_->estado(), b);
}

}  // namespace zirko
