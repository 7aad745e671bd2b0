// The base station: listens on a TCP port, lets one remote station log in
// with a password, mirrors its main window to it as frames and carries out
// what the remote operator does (switches, PTT, Tune, dial, power, the remote
// switch). It never stays keyed for a client that has gone: a dropped
// connection, garbage while keyed or the link watchdog release PTT at once.
//
// The socket is reached through `CanalServidor` (QTcpServer/QTcpSocket in
// the program, a fake in tests); the station through `EstacionBase`, plain
// callbacks that the program fills. Timers run on the station's TimerDriver.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "remote/frame.h"
#include "remote/remote_switch.h"

namespace zirko {

// The base station's socket (frmRemotoServidor.WinsockServidor): one
// connection at a time; further connection attempts are refused by the
// adapter while one is held.
class CanalServidor {
 public:
  virtual ~CanalServidor() = default;
  // Drops what there is and listens on the port; false (reason in `error`)
  // when the port cannot be listened on.
  virtual bool Escuchar(uint16_t puerto, std::string& error) = 0;
  virtual void Cerrar() = 0;          // stop listening, drop the connection
  virtual void CerrarConexion() = 0;  // drop the connection, keep listening
  virtual bool Conectado() const = 0;
  virtual bool Escuchando() const = 0;
  virtual void Enviar(std::string_view bytes) = 0;  // errors ignored
  // Raised on the UI thread, never from inside the calls above.
  std::function<void(const std::string& direccion)> AlConectar;
  std::function<void(std::string_view)> AlRecibir;
  std::function<void()> AlCerrar;  // the connection closed or failed
};

// What the base station reads of itself and does for its client.
struct EstacionBase {
  // --- state read for the snapshot and the checks ---
  std::function<bool()> transmitiendo;     // bTransmitiendo (message or tune tone)
  std::function<bool()> tune_activo;       // imgTuneON visible
  std::function<bool()> tuner_visible;     // fraTuner shown
  std::function<bool()> tuner_activo;      // imgONTuner visible
  std::function<bool()> waterfall_activo;  // imgONWaterFall visible
  std::function<bool()> beacon_activo;     // imgONBeacon visible
  std::function<bool()> potencia_visible;  // lblPotencia shown
  std::function<void(int& minimo, int& maximo, int& valor)> barra_potencia;
  std::function<bool()> squelch_visible;   // txtSquelch shown
  std::function<std::string()> dial;       // txtFrecuencia (kHz text)
  std::function<std::string()> indicativo; // frmDatosEstacion.txtCallsign
  std::function<std::string()> locator;    // frmDatosEstacion.txtLocator
  std::function<bool()> cat_seleccionado;  // frmRig.optCAT
  std::function<bool()> sdr_transmision;   // optSDR with a board that transmits
  std::function<bool()> potencia_en_porcentaje;
  // --- what the client's frames do ---
  std::function<void()> pulsar_tx;         // cmdTX_RX_Click
  std::function<void(bool)> tune;          // imgTuneOFF_Click (on) / imgTuneON_Click (off)
  std::function<void(bool)> sintonizador;  // imgOFFTuner_Click (on) / imgONTuner_Click (off)
  std::function<void(bool)> waterfall;     // imgOFFWaterFall_Click / imgONWaterFall_Click
  std::function<void(bool)> beacon;        // imgOFFBeacon_Click / imgONBeacon_Click
  std::function<void()> soltar_ptt;        // DesactivarPTT and bMotivoParadaTX := 2
  std::function<void()> pulsar_tune;       // cmdTune_Click
  std::function<void(int32_t hz)> establecer_frecuencia;  // the rig
  std::function<void(const std::string& khz)> escribir_dial;
  std::function<void(int valor)> potencia; // vsbPotencia.Value (runs its change handler)
  // --- the window around the link ---
  std::function<void(const std::string&)> caption;  // the main window's caption
  std::function<void()> destination_change;         // txtDestination_Change
  std::function<bool()> cluster_conectado;
  std::function<void()> conectar_cluster;
  std::function<void()> cerrar_cluster;
  // The link's colour (txtRemote and the lamps): yellow, green, red; and
  // the colour it shows now (the port test may have set it).
  std::function<void(int32_t color)> color_enlace;
  std::function<int32_t()> color_actual;
  // A client was logged in or has gone (rate monitor, waterfall mirroring).
  std::function<void(bool sirviendo)> al_servir;
};

inline constexpr int32_t kColorEnlaceVerde = 0xFF00;
inline constexpr int32_t kColorEnlaceAmarillo = 0xFFFF;
inline constexpr int32_t kColorEnlaceRojo = 255;
inline constexpr int32_t kColorEnlaceApagado = 0x8000;

class ServidorRemoto {
 public:
  static constexpr int kEsperaRechazoMs = 1000;   // tmrEsperarUnTiempo
  static constexpr int kVigilanciaMs = 2000;      // tmrControlarConexionServidor
  static constexpr int kMargenFrecuenciaMs = 600; // tmrMargenEnvioFrecuenciaAlCliente
  static constexpr int kLoginMaximoMs = 10000;    // a connection must log in within this
  static constexpr int kFallosPorConexion = 3;
  static constexpr int kEsperaMaximaMs = 8000;    // longest hold of a repeated wrong login

  ServidorRemoto(TimerDriver& reloj, CanalServidor& canal, EstacionBase estacion, ConmutadorRemoto* conmutador);
  ~ServidorRemoto();

  // The password clients must send. Only a keyed hash is kept; an empty
  // password keeps the server from listening.
  void SetPassword(std::string_view password);
  bool PasswordVacio() const { return password_vacio_; }
  void SetPuerto(const std::string& texto) { puerto_ = texto; }

  // ConectarServidor: (re)starts listening; false when it cannot (empty
  // password, port not a number from 1 to 65535, port in use): red link.
  bool ConectarServidor();
  // Stops listening and drops the client (mode changes, shutdown).
  void Cerrar();

  // The remote-operation state the station reads.
  bool RemotoServidor() const { return bRemotoServidor_; }
  const std::string& UsuarioRemoto() const { return sUsuarioRemoto_; }
  bool Conectado() const { return canal_.Conectado(); }

  // The operating bands (sBandasRemotas) and whether they are shown.
  void SetBandas(const std::string& flags) { sBandasRemotas_ = flags; }
  const std::string& Bandas() const { return sBandasRemotas_; }
  bool BandasMostradas() const;

  // ReiniciarEstadoRemoto: the end of a client's login restores the beacon.
  void ReiniciarEstadoRemoto();
  // The watchdog's tick (tmrControlarConexionServidor).
  void VigilarConexion();
  void DetenerVigilancia();

  // --- senders (nothing goes out until a client is connected) ---
  void EnviarDatosAlCliente(std::string_view trama);
  void EnviarValorIndicadorAlCliente(int k, float valor);
  void EnviarTextoIndicadorAlCliente(int k, const std::string& texto);
  void EnviarColorIndicadorAlCliente(int k, int codigo);
  void EnviarEstadoAlCliente();
  void EnviarPulsacionAlCliente(const std::string& prefijo, const std::string& s);
  void EnviarFrecuenciaAlCliente();
  void EnviarMedidasAlCliente(const std::string& gs);
  void EnviarMensaje10AlCliente(const std::string& item, int valor);
  void EnviarConmutadorBandasAlCliente(const std::string& k);
  void EnviarErrorTXAlCliente(const std::string& e);
  void EnviarLineaWaterfallAlCliente(const std::string& carga);
  void EnviarTunerAlCliente(const std::string& s);
  void EnviarUnidadPotenciaAlCliente();
  void EnviarDatosEstacionAlCliente();
  // The dial's change hook while serving: the dial goes out 600 ms after it
  // stands still.
  void ReiniciarEnvioFrecuenciaAlCliente() { tmrMargen_.Reiniciar(kMargenFrecuenciaMs); }

  // The frames from the client (the socket's data).
  void ProcesarDatosDelCliente(std::string_view bytes);

  // Logins refused for an address so far (reset by an accepted login).
  int FallosDe(const std::string& direccion) const;

 private:
  void AlConectar(const std::string& direccion);
  void AlCerrar();
  void Despachar(const TramaRecibida& t);
  void RecibirPasswordDelCliente(std::string_view password);
  void ComprobarPassword(std::string password);
  void EnviarRespuesta(const std::string& trama);
  void AceptarLogin();
  void RechazarLogin(bool transmitiendo);
  void RecibirPulsacion(std::string_view carga);
  void RecibirPTT(std::string_view carga);
  void RecibirTune();
  void RecibirFrecuenciaDelCliente(std::string_view carga);
  void RecibirTXRX();
  void RecibirPotenciaDelCliente(std::string_view carga);
  void RecibirUsuarioDelCliente(std::string_view carga);
  void RecibirRemoteSwitch(std::string_view carga);
  bool BandaPermitidaAqui() const;
  void PararTransmisionDelCliente();
  void FinDelCliente();
  void Color(int32_t c);
  bool Sirve(const std::function<bool()>& f) const { return f && f(); }

  TimerDriver& reloj_;
  CanalServidor& canal_;
  EstacionBase e_;
  ConmutadorRemoto* conmutador_;
  LectorTramas lector_{LectorTramas::Lado::RemotoAServidor};

  std::array<unsigned char, 32> clave_{};    // key of the password hash, random per run
  std::array<unsigned char, 32> hash_{};     // keyed hash of the password
  bool password_vacio_ = true;
  std::string puerto_ = "7800";

  bool bRemotoServidor_ = false;
  bool bBeaconRemoto_ = false;
  bool login_ = false;           // the connection in hand has logged in
  bool color_rojo_ = true;       // the lamp stands red (the port test did not confirm)
  std::string sUsuarioRemoto_;
  std::string sBandasRemotas_ = "00000001000000000";
  std::string direccion_;        // the peer of the connection in hand
  int fallos_conexion_ = 0;
  std::string password_pendiente_;  // a login held back by the wait
  bool esperando_login_ = false;
  struct Fallos {
    int cuenta = 0;
    uint64_t orden = 0;  // when the last one was counted
  };
  std::map<std::string, Fallos> fallos_;
  uint64_t orden_fallos_ = 0;

  static constexpr std::array<FilaTimer, 5> kTimers = {{{"tmrEsperarUnTiempo", 0, false},
                                                        {"tmrControlarConexionServidor", 0, false},
                                                        {"tmrMargenEnvioFrecuenciaAlCliente", 0, false},
                                                        {"tmrLoginServidor", 0, false},
                                                        {"tmrEsperaLoginServidor", 0, false}}};
  void Tick(size_t i);
  TablaTimers timers_;
  Timer& tmrEsperarUnTiempo_;            // a refused login's connection closes after the answer
  Timer& tmrControlarConexionServidor_;  // link watchdog
  Timer& tmrMargen_;                     // the dial goes out once it stands still
  Timer& tmrLogin_;                      // a connection that does not log in is dropped
  Timer& tmrEsperaLogin_;                // the hold of a repeated wrong login
};

}  // namespace zirko
