// The remote station: operates a base station over TCP. It connects, logs in
// with its password, shows what the base station's frames report (dial,
// meters, switches, power bar, bands, waterfall) through `EstacionCliente`,
// and sends what its operator does, and every second a presence frame
// without which the base does not stay keyed for it. Its own transmitter is never keyed while
// it operates a base station; a link that drops is found by the watchdog,
// which hides the mirrored controls and connects again every 2 s.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "radio/station_control.h"
#include "remote/frame.h"
#include "spots/link.h"

namespace zirko {

// What the remote station shows of the base station and does for it.
struct EstacionCliente {
  std::function<std::string()> dial;                         // txtFrecuencia
  std::function<void(const std::string& khz)> escribir_dial;  // runs the dial hook
  std::function<std::string()> indicativo;                   // frmDatosEstacion.txtCallsign
  std::function<void(const std::string&)> escribir_indicativo;
  std::function<bool()> tune_activo;                          // imgTuneON visible
  std::function<void(int medidor, float valor)> aguja;        // DibujarAguja, meter 6 or 8
  std::function<void()> cpu_no_disponible;                    // txtCPU yellow, the unavailable text
  std::function<void(int k, const std::string&)> texto_indicador;  // k 4 txtCPU, 6 txtVU
  std::function<void(int k, int32_t color)> color_indicador;
  // Frame 07: the switch NN shown on or off (02 tune, 03 tuner, 09 waterfall, 10 beacon).
  std::function<void(int nn, bool on)> interruptor;
  // Frame 09: group g (1 power, 2 squelch, 3 SWR, 4 tuner frame) shown or hidden.
  std::function<void(int g, bool visible)> grupo;
  std::function<void(int item, int valor)> barra_potencia;    // 1 maximum, 2 minimum, 3 value
  std::function<void(int unidad)> unidad_potencia;            // 1 percent, 2 watts: the label
  std::function<void(bool visible)> tuner;                    // frame 15
  std::function<void(const std::string& flags)> encender_bandas;
  std::function<void()> apagar_bandas;
  std::function<void(bool visible)> switch_cliente;           // fraRemoteSwitchCliente
  std::function<bool()> switch_cliente_marcado;               // chkremoteCliente
  std::function<void()> desplazar_waterfall;
  std::function<void(int x0, std::string_view pixeles)> segmento_waterfall;
  std::function<void(int32_t color)> color_enlace;            // txtRemote and the lamps
  std::function<void(bool visible)> boton_conectar;           // cmdConectar
  std::function<void(bool)> al_enlazar;                       // the link came up or went down (rate monitor)
  std::function<void()> ocultar_controles;                    // fraTuner, txtSquelch, lblPWR, vsbPotencia, cmdTune, lblPotencia
};

// The remote operator's callsign with the prefix of the base station's
// callsign `base`; nothing when it stays as it is.
std::optional<std::string> IndicativoConPrefijo(const std::string& base, const std::string& propio);

class ClienteRemoto {
 public:
  static constexpr int kRespuestaMs = 2000;   // tmrEsperarUnTiempo
  static constexpr int kVigilanciaMs = 2000;  // tmrControlarConexionCliente
  static constexpr int kUsuarioMs = 500;      // tmrEnviarUsuarioAlServidor
  static constexpr int kPresenciaMs = 1000;   // the presence frame while logged in

  // `control`: this station's own transmitter, which the base's frames may stop.
  ClienteRemoto(TimerDriver& reloj, EnlaceTCP& enlace, EstacionCliente estacion, StationControl& control,
                MessageBoxes& cajas);
  ~ClienteRemoto();

  // txtIPCliente, txtPuertoCliente, txtPasswordCliente.
  void SetDireccion(const std::string& host, const std::string& puerto) {
    host_ = host;
    puerto_ = puerto;
  }
  void SetPassword(std::string_view p) { password_.assign(p); }

  // Client mode on or off (bRemotoCliente); off also drops the link.
  void SetModoCliente(bool on);
  bool RemotoCliente() const { return bRemotoCliente_; }
  bool Operando() const { return login_; }        // the base accepted the login
  bool EnlaceVerde() const { return color_ == 0xFF00; }
  int UnidadPotenciaRemota() const { return bUnidadPotenciaRemota_; }
  const std::string& LocatorRemoto() const { return sLocatorRemoto_; }
  // The base reported its bands (shown).
  bool BandasMostradas() const { return bandas_mostradas_; }
  // BandaPermitidaRemoteSwitch for the dial.
  bool BandaPermitidaRemoteSwitch(int32_t dial_hz) const;

  // ConectarCliente: close, connect, and wait 2 s for an answer.
  void ConectarCliente();
  void Cerrar();
  void DetenerVigilancia();
  void VigilarConexion();
  void ApagarBandas();

  // --- senders (lost while no link is up) ---
  void EnviarDatosAlServidor(std::string_view trama);
  void EnviarPulsacionAlServidor(const std::string& prefijo, const std::string& s);
  void EnviarPTTAlServidor(const std::string& r);
  void EnviarTuneAlServidor();
  void EnviarFrecuenciaAlServidor(const std::string& khz);
  void EnviarTXRXAlServidor();
  void EnviarPotenciaAlServidor(int valor);
  void EnviarPasswordAlServidor();
  void EnviarUsuarioAlServidor();
  void EnviarRemoteSwitchAlServidor();
  void EnviarPresenciaAlServidor();
  void ReenviarUsuarioAlServidor() { tmrUsuario_.Reiniciar(kUsuarioMs); }

  void ProcesarDatosDelServidor(std::string_view bytes);

 private:
  void Despachar(const TramaRecibida& t);
  void RecibirRespuestaLogin(std::string_view c);
  void RecibirErrorTX(std::string_view c);
  void RecibirConmutadorBandas(std::string_view c);
  void RecibirDatosEstacion(std::string_view c);
  void PararLocal();
  void Color(int32_t c);

  TimerDriver& reloj_;
  EnlaceTCP& enlace_;
  EstacionCliente e_;
  StationControl& control_;
  MessageBoxes& cajas_;
  LectorTramas lector_{LectorTramas::Lado::ServidorARemoto};
  std::string host_, puerto_ = "7800", password_;
  bool bRemotoCliente_ = false;
  bool login_ = false;
  int bUnidadPotenciaRemota_ = 0;
  std::string sLocatorRemoto_;
  bool bandas_mostradas_ = false;
  std::string flags_;
  int32_t color_ = 255;
  static constexpr std::array<FilaTimer, 4> kTimers = {{{"tmrEsperarUnTiempoCliente", 0, false},
                                                        {"tmrControlarConexionCliente", 0, false},
                                                        {"tmrEnviarUsuarioAlServidor", 0, false},
                                                        {"tmrPresenciaCliente", 0, false}}};
  void Tick(size_t i);
  TablaTimers timers_;
  Timer& tmrEsperarUnTiempo_;           // the base's answer awaited after connecting
  Timer& tmrControlarConexionCliente_;  // link watchdog
  Timer& tmrUsuario_;                   // the operator's name goes again
  Timer& tmrPresencia_;                 // "still here", so that the base stays keyed
};

}  // namespace zirko
