// Remote operation in the program: the `Remoto` façade over the base-station
// server on its QTcpServer socket, the remote switch on a serial port, and
// the waterfall's link. The program fills the station's side (`EstacionBase`)
// once the station stands, and starts or stops serving.
#pragma once

#include <memory>

#include "modem/waterfall.h"
#include "remote/client.h"
#include "remote/qt/server_socket.h"
#include "remote/remote.h"
#include "remote/remote_switch.h"
#include "remote/server.h"
#include "rig/qt/serial_port_qt.h"
#include "spots/qt/tcp_link.h"

namespace zirko {

class RemotoDelPrograma : public NullRemoto, public EnlaceWaterfall {
 public:
  explicit RemotoDelPrograma(TimerDriver& reloj);
  ~RemotoDelPrograma() override;

  // The station's side; `lineas_cat` and `liberar_puerto_ptt` reach the rig's
  // ports for the remote switch (null: the switch has its own port only).
  void SetEstacion(EstacionBase e, ConmutadorRemoto::Partes extra = {});
  // The remote station's side: what the base station's frames show, and the
  // dial that the band permission reads.
  void SetEstacionCliente(EstacionCliente e, MessageBoxes& cajas, std::function<std::string()> dial);
  // Client mode: connect to the base station and log in; off drops the link.
  void IniciarCliente(const std::string& host, const std::string& puerto, std::string_view password);
  void DetenerCliente();
  ClienteRemoto* cliente() { return cliente_.get(); }
  // Server mode: listen with this password on this port ("7800").
  bool IniciarServidor(const std::string& puerto, std::string_view password);
  void DetenerServidor();
  ServidorRemoto& servidor() { return *servidor_; }
  CanalServidorQt& canal() { return canal_; }
  ConmutadorRemoto& conmutador() { return *conmutador_; }

  // Remoto
  bool RemotoCliente() const override { return cliente_ && cliente_->RemotoCliente(); }
  bool RemotoServidor() const override { return servidor_ && servidor_->RemotoServidor(); }
  bool ClienteSinEnlace() const override { return RemotoCliente() && !cliente_->EnlaceVerde(); }
  std::string UsuarioRemoto() const override { return servidor_ ? servidor_->UsuarioRemoto() : std::string(); }
  int UnidadPotenciaRemota() const override { return cliente_ ? cliente_->UnidadPotenciaRemota() : 0; }
  bool BandaPermitidaRemoteSwitch() const override;
  void EnviarPTTAlServidor(const std::string& t) override;
  void EnviarTXRXAlServidor() override;
  void EnviarFrecuenciaAlServidor(const std::string& khz) override;
  void EnviarPulsacionAlServidor(const std::string& codigo, const std::string& s) override;
  void EnviarPotenciaAlServidor(int valor) override;
  void EnviarTuneAlServidor() override;
  void ReenviarUsuarioAlServidor() override;
  void EnviarMedidasAlCliente(const std::string& t) override;
  void EnviarValorIndicadorAlCliente(int k, float v) override;
  void EnviarTextoIndicadorAlCliente(int k, const std::string& t) override;
  void EnviarColorIndicadorAlCliente(int k, int codigo) override;
  void EnviarPulsacionAlCliente(const std::string& codigo, const std::string& s) override;
  void EnviarMensaje10AlCliente(const std::string& texto, uint8_t valor) override;
  void EnviarConmutadorBandasAlCliente(const std::string& parte) override;
  void ReiniciarEnvioFrecuenciaAlCliente() override;
  // A keying refused at this base station: "1" CAT, "2" port.
  void EnviarErrorTXAlCliente(const std::string& codigo) override {
    if (servidor_) servidor_->EnviarErrorTXAlCliente(codigo);
  }
  void DetenerVigilancia() override;
  void CerrarSockets() override;

  // EnlaceWaterfall
  void EnviarLineaWaterfallAlCliente(const std::string& texto) override;

 private:
  TimerDriver& reloj_;
  CanalServidorQt canal_;
  PuertoQt puerto_conmutador_;
  std::unique_ptr<ConmutadorRemoto> conmutador_;
  std::unique_ptr<ServidorRemoto> servidor_;
  EnlaceQt enlace_cliente_;
  std::unique_ptr<ClienteRemoto> cliente_;
  std::function<std::string()> dial_;
};

}  // namespace zirko
