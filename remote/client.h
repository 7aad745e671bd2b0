// The remote station: operates a base station over TCP. It connects, logs in
// with its password, shows what the base station's frames report (dial,
// meters, switches, power bar, bands, waterfall) through its `BaseView`,
// and sends what its operator does, and every second a presence frame
// without which the base does not stay keyed for it. Its own transmitter is never keyed while
// it operates a base station; a link that drops is found by the watchdog,
// which hides the mirrored controls and connects again every 2 s.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "radio/station_control.h"
#include "remote/frame.h"
#include "spots/link.h"

namespace zirko {

// A part of the power bar that frame 10 sets.
enum class PowerBarPart { Maximum = 1, Minimum = 2, Value = 3 };

// What a remote station shows of the base station it operates, and the few
// values of its own the link reads. Each frame of the base arrives here as
// one typed report, in the order the base sent them; the program's window
// implements it.
class BaseView {
 public:
  virtual ~BaseView() = default;
  // --- this station's own values ---
  virtual std::string Dial() const = 0;                   // the dial's kHz text
  virtual int32_t DialHz() const = 0;                     // the dial, for the band permission
  virtual void TuneDial(const std::string& khz) = 0;      // the dial set to the base's, its hook run
  virtual std::string Callsign() const = 0;               // the operator's, as the station data window has it
  virtual void SetCallsign(const std::string& c) = 0;
  virtual bool Tuning() const = 0;                        // this station's tune switch is ON
  virtual bool SwitchTaken() const = 0;                   // the base's band-switch offer is ticked
  // --- the base station, as its frames report it ---
  virtual void Needle(Meter m, float value) = 0;
  virtual void CpuUnavailable() = 0;                      // the base cannot read its CPU load
  virtual void MeterText(Meter m, const std::string& text) = 0;
  virtual void MeterColour(Meter m, int32_t colour) = 0;
  virtual void SwitchShown(StationSwitch s, bool on) = 0;
  virtual void ControlShown(ShownControl c, bool shown) = 0;
  virtual void TunerOnLine(bool on) = 0;                  // the tuner switch, and the ATU button while it is ON
  virtual void PowerBarSet(PowerBarPart p, int value) = 0;
  virtual void PowerUnit(bool percent) = 0;               // the power caption's unit: percent or watts
  virtual void Bands(const std::string& flags) = 0;       // the base's operating bands
  virtual void BandsOff() = 0;
  virtual void SwitchOffered(bool offered) = 0;           // the base offers its band switch
  virtual void WaterfallScrolled() = 0;
  virtual void WaterfallSegment(int x0, std::string_view pixels) = 0;  // columns from x0, one byte each
  // --- the link ---
  virtual void LinkColour(int32_t colour) = 0;            // the link's lamps: yellow, green, red
  virtual void ConnectShown(bool shown) = 0;              // the connect button
  virtual void NoAnswer(const std::string& where) = 0;  // the base did not answer at where (address:port)
  virtual void Linked(bool up) = 0;                       // logged in, or the link is gone (rate monitor)
  virtual void BaseControlsHidden() = 0;                  // the link dropped: the base's controls go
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

  // `vista`: what shows the base; `control`: this station's own transmitter,
  // which the base's frames may stop.
  ClienteRemoto(TimerDriver& reloj, EnlaceTCP& enlace, BaseView& vista, StationControl& control,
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
  // BandaPermitidaRemoteSwitch for this dial, or for the station's own.
  bool BandaPermitidaRemoteSwitch(int32_t dial_hz) const;
  bool BandaPermitidaRemoteSwitch() const { return BandaPermitidaRemoteSwitch(vista_.DialHz()); }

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
  BaseView& vista_;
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
