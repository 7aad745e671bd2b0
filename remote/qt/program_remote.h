// Remote operation in the program: the `Remoto` façade over the base-station
// server on its QTcpServer socket, the remote-station client on its own
// socket, the remote switch on a serial port (which keying shares through the
// rig's `SharedLines`). It reads the station's picture, observes the
// station state and turns what the station does, the waterfall's lines
// included, into frames for the other side. The program gives it the
// station's state and `StationControl` once the station stands, and starts
// or stops serving.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "remote/client.h"
#include "remote/qt/server_socket.h"
#include "remote/remote.h"
#include "remote/remote_switch.h"
#include "remote/server.h"
#include "rig/serial/qt/serial_port_qt.h"
#include "rig/shared_lines.h"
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

class RemotoDelPrograma : public Remoto, public BandSwitch, public StationObserver {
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
  // The rig's serial lines the switch shares, once rig control is attached
  // (null: detached); the switch registers itself with them.
  void SetLineasRig(SharedLines* lineas);
  // Bytes written to and read from the link's sockets (either side).
  int64_t BytesEnviados() const { return canal_.Enviados() + enlace_cliente_.Enviados(); }
  int64_t BytesRecibidos() const { return canal_.Recibidos() + enlace_cliente_.Recibidos(); }

  // The station's side: its picture, which the base shows its client, and
  // what it does for the client.
  void SetEstacion(const StationState& estado, StationControl& control);
  // The remote station's side: what shows the base station's frames (and
  // has the dial the band permission reads). The base's stops reach the
  // station given to SetEstacion. QuitarCliente drops the client, before
  // what it shows goes.
  void SetVistaBase(BaseView& vista, MessageBoxes& cajas);
  void QuitarCliente() { cliente_.reset(); }
  // Client mode: connect to the base station and log in (the remote
  // window's Connect, a second after the click); off drops the link (client
  // mode left).
  void IniciarCliente(const std::string& host, const std::string& puerto, std::string_view password);
  void DetenerCliente();
  ClienteRemoto* cliente() { return cliente_.get(); }
  // The file that keeps the addresses that logged in to this base, one a
  // line (addresses only, never a password): read now, written at each
  // change. Without one they are kept for this run only.
  void SetArchivoConocidas(const std::string& archivo);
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
  void DetenerVigilancia() override;
  void CerrarSockets() override;

  // BandSwitch
  bool ConmutadorEnUso() const override { return conmutador_->Habilitado(); }
  std::string PuertoConmutador() const override { return conmutador_->Puerto(); }
  LineasModem* LineasConmutadorAbierto() override {
    return puerto_conmutador_->Abierto() ? &puerto_conmutador_->Lineas() : nullptr;
  }
  LineasConmutador EleccionLineasConmutador() const override;
  void PonerEleccionLineasConmutador(const LineasConmutador& l) override;
  void CerrarConmutador() override { conmutador_->Cerrar(); }
  void MetodoElegido(bool dial_conocido) override;
  bool BaseRemota() const { return base_remota_; }
  void EncenderBandas();
  void ApagarBandas();

  // StationObserver
  void PowerBarChanged(const PowerBar& b) override;
  void ControlShown(ShownControl c, bool shown) override;
  void MeterNeedle(Meter m, float value) override;
  void MeterText(Meter m, const std::string& text, int colour) override;
  void KeyingRefused(KeyingFault f) override;
  void StationDataChanged() override;
  void SwitchFlipped(StationSwitch s, bool on) override;
  void TransmitPressed() override;
  void PttRequested(bool key) override;
  void PowerSet(int value) override;
  void TunePressed() override;
  void OperatorChanged() override;
  void DialMoved(const std::string& khz) override;
  void WaterfallLine(const std::string& piece) override;

 private:
  void GuardarConocidas();

  TimerDriver& reloj_;
  CanalServidorQt canal_;
  PuertoQt puerto_qt_;
  PuertoSerie* puerto_conmutador_;  // comRemote
  std::unique_ptr<ConmutadorRemoto> conmutador_;
  std::array<bool, 3> lineas_habilitadas_{true, true, true};  // optRTS, optDTR, optRTSDTR enabled
  bool base_remota_ = false;
  VentanaRemota ventana_;
  SharedLines* lineas_rig_ = nullptr;
  StationState estado_nulo_;  // until the station stands
  NullStationControl control_nulo_;
  StationControl* control_ = &control_nulo_;
  std::unique_ptr<ServidorRemoto> servidor_;
  EnlaceContado enlace_cliente_;
  std::unique_ptr<ClienteRemoto> cliente_;
  std::string direccion_escucha_;
  std::string archivo_conocidas_;
  std::vector<std::string> conocidas_;  // the server's known addresses, kept across its rebuilds
};

}  // namespace zirko
