// Remote operation in the program: the `Remoto` façade over the base-station
// server on its QTcpServer socket, the remote switch on a serial port, and
// the waterfall's link. The program fills the station's side (`EstacionBase`)
// once the station stands, and starts or stops serving.
#pragma once

#include <memory>

#include "modem/waterfall.h"
#include "remote/qt/server_socket.h"
#include "remote/remote.h"
#include "remote/remote_switch.h"
#include "remote/server.h"
#include "rig/qt/serial_port_qt.h"

namespace zirko {

class RemotoDelPrograma : public NullRemoto, public EnlaceWaterfall {
 public:
  explicit RemotoDelPrograma(TimerDriver& reloj);
  ~RemotoDelPrograma() override;

  // The station's side; `lineas_cat` and `liberar_puerto_ptt` reach the rig's
  // ports for the remote switch (null: the switch has its own port only).
  void SetEstacion(EstacionBase e, ConmutadorRemoto::Partes extra = {});
  // Server mode: listen with this password on this port ("7800").
  bool IniciarServidor(const std::string& puerto, std::string_view password);
  void DetenerServidor();
  ServidorRemoto& servidor() { return *servidor_; }
  CanalServidorQt& canal() { return canal_; }
  ConmutadorRemoto& conmutador() { return *conmutador_; }

  // Remoto: the base station's side; the client's stays NullRemoto's.
  bool RemotoServidor() const override { return servidor_ && servidor_->RemotoServidor(); }
  std::string UsuarioRemoto() const override { return servidor_ ? servidor_->UsuarioRemoto() : std::string(); }
  void EnviarMedidasAlCliente(const std::string& t) override;
  void EnviarValorIndicadorAlCliente(int k, float v) override;
  void EnviarTextoIndicadorAlCliente(int k, const std::string& t) override;
  void EnviarColorIndicadorAlCliente(int k, int codigo) override;
  void EnviarPulsacionAlCliente(const std::string& codigo, const std::string& s) override;
  void EnviarMensaje10AlCliente(const std::string& texto, uint8_t valor) override;
  void EnviarConmutadorBandasAlCliente(const std::string& parte) override;
  void ReiniciarEnvioFrecuenciaAlCliente() override;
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
};

}  // namespace zirko
