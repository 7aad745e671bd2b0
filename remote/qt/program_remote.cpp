#include "remote/qt/program_remote.h"

#include "platform/program_log.h"
#include "remote/known_addresses.h"

namespace zirko {

EnlaceContado::EnlaceContado() {
  qt_.AlConectar = [this] {
    if (AlConectar) AlConectar();
  };
  qt_.AlRecibir = [this](std::string_view b) {
    recibidos_ += static_cast<int64_t>(b.size());
    if (AlRecibir) AlRecibir(b);
  };
  qt_.AlFallar = [this] {
    if (AlFallar) AlFallar();
  };
}

bool EnlaceContado::Enviar(std::string_view bytes) {
  const bool ok = qt_.Enviar(bytes);
  if (ok) enviados_ += static_cast<int64_t>(bytes.size());
  return ok;
}

RemotoDelPrograma::RemotoDelPrograma(TimerDriver& reloj, PuertoSerie* puerto_conmutador)
    : reloj_(reloj), puerto_conmutador_(puerto_conmutador ? puerto_conmutador : &puerto_qt_) {
  SetEstacion(estado_nulo_, control_nulo_);
}

RemotoDelPrograma::~RemotoDelPrograma() {
  cliente_.reset();
  servidor_.reset();
  conmutador_.reset();
}

void RemotoDelPrograma::SetEstacion(const StationState& estado, StationControl& control) {
  control_ = &control;
  const bool escuchaba = servidor_ && canal_.Escuchando();
  ConmutadorRemoto::Partes extra;
  extra.puerto = puerto_conmutador_;
  extra.transmitiendo = [&estado] { return estado.Picture().transmitting; };
  extra.rig = lineas_rig_;
  servidor_.reset();
  // The owner's choices of the switch outlive the station's parts.
  std::unique_ptr<ConmutadorRemoto> antes = std::move(conmutador_);
  conmutador_ = std::make_unique<ConmutadorRemoto>(std::move(extra));
  if (antes) {
    antes->Cerrar();
    conmutador_->SetPuerto(antes->Puerto());
    conmutador_->SetLineas(antes->Lineas());
    conmutador_->SetHabilitado(antes->Habilitado());
  }
  servidor_ = std::make_unique<ServidorRemoto>(reloj_, canal_, estado, control, conmutador_.get());
  servidor_->SetDireccionEscucha(direccion_escucha_);
  servidor_->SetConocidas(conocidas_);
  servidor_->AlCambiarConocidas = [this](const std::vector<std::string>& d) {
    conocidas_ = d;
    GuardarConocidas();
  };
  if (escuchaba) canal_.Cerrar();
}

void RemotoDelPrograma::SetLineasRig(SharedLines* lineas) {
  if (lineas_rig_ && lineas_rig_ != lineas) lineas_rig_->SetBandSwitch(nullptr);
  lineas_rig_ = lineas;
  conmutador_->SetLineasRig(lineas);
  if (lineas) lineas->SetBandSwitch(this);
}

void RemotoDelPrograma::SetArchivoConocidas(const std::string& archivo) {
  archivo_conocidas_ = archivo;
  // A line that is no address (a damaged file) is left out.
  conocidas_ = LeerDireccionesConocidas(archivo, ServidorRemoto::kMaximoConocidas);
  servidor_->SetConocidas(conocidas_);
}

void RemotoDelPrograma::GuardarConocidas() {
  if (archivo_conocidas_.empty()) return;
  std::string error;
  if (!GuardarDireccionesConocidas(archivo_conocidas_, conocidas_, error))
    Registrar("Remote", "The addresses that logged in could not be saved: " + error);
}

bool RemotoDelPrograma::IniciarServidor(const std::string& puerto, std::string_view password) {
  servidor_->SetPuerto(puerto);
  servidor_->SetPassword(password);
  return servidor_->ConectarServidor();
}

void RemotoDelPrograma::DetenerServidor() { servidor_->Cerrar(); }

void RemotoDelPrograma::SetDireccionEscucha(const std::string& d) {
  direccion_escucha_ = d;
  servidor_->SetDireccionEscucha(d);
}

void RemotoDelPrograma::SetVistaBase(BaseView& vista, MessageBoxes& cajas) {
  cliente_.reset();
  cliente_ = std::make_unique<ClienteRemoto>(reloj_, enlace_cliente_, vista, *control_, cajas);
}

void RemotoDelPrograma::IniciarCliente(const std::string& host, const std::string& puerto, std::string_view password) {
  if (!cliente_) return;
  cliente_->SetDireccion(host, puerto);
  cliente_->SetPassword(password);
  cliente_->SetModoCliente(true);
  cliente_->ConectarCliente();
}

void RemotoDelPrograma::DetenerCliente() {
  if (cliente_) cliente_->SetModoCliente(false);
}

bool RemotoDelPrograma::BandaPermitidaRemoteSwitch() const {
  return !cliente_ || cliente_->BandaPermitidaRemoteSwitch();
}

LineasConmutador RemotoDelPrograma::EleccionLineasConmutador() const {
  return {lineas_habilitadas_, static_cast<int>(conmutador_->Lineas())};
}

// The line check's result: a new selection is the remote window's own click on
// that option, which closes comRemote; the window shows the result.
void RemotoDelPrograma::PonerEleccionLineasConmutador(const LineasConmutador& l) {
  lineas_habilitadas_ = l.habilitada;
  if (l.elegida >= 0 && l.elegida <= 3) conmutador_->SetLineas(static_cast<LineasDelConmutador>(l.elegida));
  if (ventana_.lineas) ventana_.lineas(EleccionLineasConmutador());
}

// The band boxes with the owner's flags; a logged-in client sees them too.
void RemotoDelPrograma::EncenderBandas() {
  if (ventana_.encender_bandas) ventana_.encender_bandas(servidor_->Bandas());
  servidor_->EnviarConmutadorBandasAlCliente("4");
}

void RemotoDelPrograma::ApagarBandas() {
  if (ventana_.apagar_bandas) ventana_.apagar_bandas();
  servidor_->EnviarConmutadorBandasAlCliente("5");
}

void RemotoDelPrograma::MetodoElegido(bool dial_conocido) {
  if (!base_remota_) return;
  if (dial_conocido)
    EncenderBandas();
  else
    ApagarBandas();
}

// --- what the station does, as frames ---

// The bar's maximum, minimum and value (message 10), then the bar shown.
void RemotoDelPrograma::PowerBarChanged(const PowerBar& b) {
  servidor_->EnviarMensaje10AlCliente("1", b.maximum);
  servidor_->EnviarMensaje10AlCliente("2", b.minimum);
  servidor_->EnviarMensaje10AlCliente("3", b.value);
  ControlShown(ShownControl::PowerBar, true);
}

// Frame "#09": the control's group and whether it is shown; the tuner has a
// frame of its own, "#15" (a rig with a tuner on line, or the link dropped).
void RemotoDelPrograma::ControlShown(ShownControl c, bool shown) {
  if (c == ShownControl::Tuner) {
    servidor_->EnviarTunerAlCliente(shown ? "1" : "0");
    return;
  }
  servidor_->EnviarMedidasAlCliente(std::string{GrupoControl(c), shown ? '1' : '0'});
}

void RemotoDelPrograma::MeterNeedle(Meter m, float value) { servidor_->EnviarValorIndicadorAlCliente(NumeroIndicador(m), value); }

void RemotoDelPrograma::MeterText(Meter m, const std::string& text, int colour) {
  servidor_->EnviarTextoIndicadorAlCliente(NumeroIndicador(m), text);
  servidor_->EnviarColorIndicadorAlCliente(NumeroIndicador(m), colour);
}

// Frame "#13": keying refused, "1" CAT, "2" port.
void RemotoDelPrograma::KeyingRefused(KeyingFault f) {
  servidor_->EnviarErrorTXAlCliente(f == KeyingFault::Cat ? "1" : "2");
}

// The frames with the QTH and with the locator.
void RemotoDelPrograma::StationDataChanged() {
  servidor_->EnviarConmutadorBandasAlCliente("1");
  servidor_->EnviarConmutadorBandasAlCliente("2");
}

void RemotoDelPrograma::SwitchFlipped(StationSwitch s, bool on) {
  const CodigosPulsacion c = CodigosDe(s);
  const std::string bit = on ? "1" : "0";
  if (RemotoCliente()) cliente_->EnviarPulsacionAlServidor(c.al_servidor, bit);
  if (RemotoServidor() && *c.al_cliente) servidor_->EnviarPulsacionAlCliente(c.al_cliente, bit);
}

void RemotoDelPrograma::TransmitPressed() {
  if (cliente_) cliente_->EnviarTXRXAlServidor();
}

void RemotoDelPrograma::PttRequested(bool key) {
  if (cliente_) cliente_->EnviarPTTAlServidor(key ? "1" : "2");
}

void RemotoDelPrograma::PowerSet(int value) {
  if (cliente_) cliente_->EnviarPotenciaAlServidor(value);
}

void RemotoDelPrograma::TunePressed() {
  if (cliente_) cliente_->EnviarTuneAlServidor();
}

// frmRemoto.tmrEnviarUsuarioAlServidor: 500 ms, enabled.
void RemotoDelPrograma::OperatorChanged() {
  if (cliente_) cliente_->ReenviarUsuarioAlServidor();
}

// To the base station at once; to the client once the dial rests 600 ms
// (tmrMargenEnvioFrecuenciaAlCliente, restarted).
void RemotoDelPrograma::DialMoved(const std::string& khz) {
  if (RemotoCliente()) cliente_->EnviarFrecuenciaAlServidor(khz);
  if (RemotoServidor()) servidor_->ReiniciarEnvioFrecuenciaAlCliente();
}

void RemotoDelPrograma::DetenerVigilancia() {
  servidor_->DetenerVigilancia();
  if (cliente_) cliente_->DetenerVigilancia();
}

void RemotoDelPrograma::CerrarSockets() {
  if (cliente_) cliente_->Cerrar();
  servidor_->Cerrar();
  conmutador_->Cerrar();
}

// Frame "#14": a piece of the waterfall's line, or its scroll.
void RemotoDelPrograma::WaterfallLine(const std::string& piece) {
  if (servidor_->RemotoServidor()) servidor_->EnviarLineaWaterfallAlCliente(piece);
}

}  // namespace zirko
