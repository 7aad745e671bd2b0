#include "remote/qt/program_remote.h"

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
  SetEstacion(EstacionBase{});
}

RemotoDelPrograma::~RemotoDelPrograma() {
  cliente_.reset();
  servidor_.reset();
  conmutador_.reset();
}

void RemotoDelPrograma::SetEstacion(EstacionBase e, ConmutadorRemoto::Partes extra) {
  const bool escuchaba = servidor_ && canal_.Escuchando();
  extra.puerto = puerto_conmutador_;
  if (!extra.transmitiendo) extra.transmitiendo = e.transmitiendo;
  if (!extra.lineas_cat)
    extra.lineas_cat = [this](const std::string& d) { return lineas_cat_ ? lineas_cat_(d) : nullptr; };
  if (!extra.liberar_puerto_ptt)
    extra.liberar_puerto_ptt = [this](const std::string& d) {
      if (liberar_puerto_ptt_) liberar_puerto_ptt_(d);
    };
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
  servidor_ = std::make_unique<ServidorRemoto>(reloj_, canal_, std::move(e), conmutador_.get());
  servidor_->SetDireccionEscucha(direccion_escucha_);
  if (escuchaba) canal_.Cerrar();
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

void RemotoDelPrograma::SetEstacionCliente(EstacionCliente e, MessageBoxes& cajas, std::function<std::string()> dial) {
  cliente_.reset();
  dial_ = std::move(dial);
  cliente_ = std::make_unique<ClienteRemoto>(reloj_, enlace_cliente_, std::move(e), cajas);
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
  return !cliente_ || cliente_->BandaPermitidaRemoteSwitch(dial_ ? dial_() : std::string());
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

void RemotoDelPrograma::EnviarPTTAlServidor(const std::string& t) {
  if (cliente_) cliente_->EnviarPTTAlServidor(t);
}
void RemotoDelPrograma::EnviarTXRXAlServidor() {
  if (cliente_) cliente_->EnviarTXRXAlServidor();
}
void RemotoDelPrograma::EnviarFrecuenciaAlServidor(const std::string& khz) {
  if (cliente_) cliente_->EnviarFrecuenciaAlServidor(khz);
}
void RemotoDelPrograma::EnviarPulsacionAlServidor(const std::string& codigo, const std::string& s) {
  if (cliente_) cliente_->EnviarPulsacionAlServidor(codigo, s);
}
void RemotoDelPrograma::EnviarPotenciaAlServidor(int valor) {
  if (cliente_) cliente_->EnviarPotenciaAlServidor(valor);
}
void RemotoDelPrograma::EnviarTuneAlServidor() {
  if (cliente_) cliente_->EnviarTuneAlServidor();
}
void RemotoDelPrograma::ReenviarUsuarioAlServidor() {
  if (cliente_) cliente_->ReenviarUsuarioAlServidor();
}

void RemotoDelPrograma::EnviarMedidasAlCliente(const std::string& t) { servidor_->EnviarMedidasAlCliente(t); }

void RemotoDelPrograma::EnviarValorIndicadorAlCliente(int k, float v) {
  servidor_->EnviarValorIndicadorAlCliente(k, v);
}

void RemotoDelPrograma::EnviarTextoIndicadorAlCliente(int k, const std::string& t) {
  servidor_->EnviarTextoIndicadorAlCliente(k, t);
}

void RemotoDelPrograma::EnviarColorIndicadorAlCliente(int k, int codigo) {
  servidor_->EnviarColorIndicadorAlCliente(k, codigo);
}

void RemotoDelPrograma::EnviarPulsacionAlCliente(const std::string& codigo, const std::string& s) {
  servidor_->EnviarPulsacionAlCliente(codigo, s);
}

void RemotoDelPrograma::EnviarMensaje10AlCliente(const std::string& texto, uint8_t valor) {
  servidor_->EnviarMensaje10AlCliente(texto, valor);
}

void RemotoDelPrograma::EnviarConmutadorBandasAlCliente(const std::string& parte) {
  servidor_->EnviarConmutadorBandasAlCliente(parte);
}

void RemotoDelPrograma::ReiniciarEnvioFrecuenciaAlCliente() { servidor_->ReiniciarEnvioFrecuenciaAlCliente(); }

void RemotoDelPrograma::DetenerVigilancia() {
  servidor_->DetenerVigilancia();
  if (cliente_) cliente_->DetenerVigilancia();
}

void RemotoDelPrograma::CerrarSockets() {
  if (cliente_) cliente_->Cerrar();
  servidor_->Cerrar();
  conmutador_->Cerrar();
}

void RemotoDelPrograma::EnviarLineaWaterfallAlCliente(const std::string& texto) {
  if (servidor_->RemotoServidor()) servidor_->EnviarLineaWaterfallAlCliente(texto);
}

}  // namespace zirko
