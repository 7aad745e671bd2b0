// Remote operation in the program: the `Remoto` façade over the base-station
// server on its QTcpServer socket, the remote-station client on its own
// socket, the remote switch on a serial port (which keying shares), and the
// waterfall's link. The program fills the station's side (`EstacionBase`)
// once the station stands, and starts or stops serving.
#pragma once

#include <array>
#include <functional>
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

// The client's socket with its byte counts, for the rate monitor.
class EnlaceContado : public EnlaceTCP {
 public:
  EnlaceContado();
  void Conectar(const std::string& host, uint16_t puerto) override { qt_.Conectar(host, puerto); }
  void Cerrar() override { qt_.Cerrar(); }
  bool Conectado() const override { return qt_.Conectado(); }
  bool Conectando() const override { return qt_.Conectando(); }
  bool Enviar(std::string_view bytes) override;
  int64_t Enviados() const { return enviados_; }
  int64_t Recibidos() const { return recibidos_; }

 private:
  EnlaceQt qt_;
  int64_t enviados_ = 0, recibidos_ = 0;
};

class RemotoDelPrograma : public Remoto, public EnlaceWaterfall {
 public:
  // `puerto_conmutador`: comRemote (a serial port of its own when null).
  explicit RemotoDelPrograma(TimerDriver& reloj, PuertoSerie* puerto_conmutador = nullptr);
  ~RemotoDelPrograma() override;

  // The setup window's side, once it stands: the band boxes shown with
  // these flags or hidden, and the switch's line options mirrored.
  struct VentanaRemota {
    std::function<void(const std::string& flags)> encender_bandas;
    std::function<void()> apagar_bandas;
    std::function<void(const LineasConmutador&)> lineas;
  };
  void SetVentana(VentanaRemota v) { ventana_ = std::move(v); }
  // optRemote selected.
  void SetBaseRemota(bool on) { base_remota_ = on; }
  // The rig's ports the switch shares, once rig control is attached: the
  // CAT port's lines when the switch's device is the CAT port in use, and
  // the PTT port closed when it holds that device between transmissions.
  void SetPuertosRig(std::function<LineasModem*(const std::string& dispositivo)> lineas_cat,
                     std::function<void(const std::string& dispositivo)> liberar_puerto_ptt) {
    lineas_cat_ = std::move(lineas_cat);
    liberar_puerto_ptt_ = std::move(liberar_puerto_ptt);
  }
  // Bytes written to and read from the link's sockets (either side).
  int64_t BytesEnviados() const { return canal_.Enviados() + enlace_cliente_.Enviados(); }
  int64_t BytesRecibidos() const { return canal_.Recibidos() + enlace_cliente_.Recibidos(); }

  // The station's side; `lineas_cat` and `liberar_puerto_ptt` reach the rig's
  // ports for the remote switch (unset: those given by SetPuertosRig).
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
  // The address the base listens on (setting "IP Servidor"); empty: all.
  void SetDireccionEscucha(const std::string& d);
  const std::string& DireccionEscucha() const { return direccion_escucha_; }
  void DetenerServidor();
  ServidorRemoto& servidor() { return *servidor_; }
  CanalServidorQt& canal() { return canal_; }
  ConmutadorRemoto& conmutador() { return *conmutador_; }

  // Remoto
  bool RemotoCliente() const override { return cliente_ && cliente_->RemotoCliente(); }
  std::string LocatorRemoto() const override { return cliente_ ? cliente_->LocatorRemoto() : std::string(); }
  bool RemotoServidor() const override { return servidor_ && servidor_->RemotoServidor(); }
  bool ClienteSinEnlace() const override { return RemotoCliente() && !cliente_->EnlaceVerde(); }
  std::string UsuarioRemoto() const override { return servidor_ ? servidor_->UsuarioRemoto() : std::string(); }
  int UnidadPotenciaRemota() const override { return cliente_ ? cliente_->UnidadPotenciaRemota() : 0; }
  bool BandaPermitidaRemoteSwitch() const override;
  bool ConmutadorEnUso() const override { return conmutador_->Habilitado(); }
  std::string PuertoConmutador() const override { return conmutador_->Puerto(); }
  LineasModem* LineasConmutadorAbierto() override {
    return puerto_conmutador_->Abierto() ? &puerto_conmutador_->Lineas() : nullptr;
  }
  LineasConmutador EleccionLineasConmutador() const override;
  void PonerEleccionLineasConmutador(const LineasConmutador& l) override;
  void CerrarConmutador() override { conmutador_->Cerrar(); }
  bool BaseRemota() const override { return base_remota_; }
  void EncenderBandas() override;
  void ApagarBandas() override;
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
  PuertoQt puerto_qt_;
  PuertoSerie* puerto_conmutador_;  // comRemote
  std::unique_ptr<ConmutadorRemoto> conmutador_;
  std::array<bool, 3> lineas_habilitadas_{true, true, true};  // optRTS, optDTR, optRTSDTR enabled
  bool base_remota_ = false;
  VentanaRemota ventana_;
  std::function<LineasModem*(const std::string&)> lineas_cat_;
  std::function<void(const std::string&)> liberar_puerto_ptt_;
  std::unique_ptr<ServidorRemoto> servidor_;
  EnlaceContado enlace_cliente_;
  std::unique_ptr<ClienteRemoto> cliente_;
  std::function<std::string()> dial_;
  std::string direccion_escucha_;
};

}  // namespace zirko
