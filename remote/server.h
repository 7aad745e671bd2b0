// The base station: listens on a TCP port, lets one remote station log in
// with a password, mirrors its main window to it as frames and carries out
// what the remote operator does (switches, PTT, Tune, dial, power, the remote
// switch). It never stays keyed for a client that has gone: a dropped
// connection, garbage while keyed, a client that stops sending its presence
// frame while keyed, or the link watchdog release PTT.
//
// Logging in, nobody keeps the owner out:
// - Several connections may wait to log in at once: the first one whose
//   password is right takes the station, and the others are dropped.
// - Wrong passwords cost time: each one closes its connection a second
//   after its answer, all addresses together get one wrong answer every 3 s
//   (20 a minute), and an address that keeps failing waits longer after
//   each of its answers for the next (up to 8 s), however many connections
//   it opens. A password is checked only when a wrong answer would be
//   allowed, so guessing gets no faster with more connections.
// - Checks take turns between two lanes: the addresses that logged in
//   before and have sent no wrong password since (the owner's, a few of
//   them, remembered by the program across runs), and all the others. A
//   remembered address has places of its own, which no other address can
//   fill or take; its first wrong password sends it to the other lane,
//   places and all, until a right password comes from it again.
// - The other addresses share a fixed number of places, a few at most for
//   each address. A connection that has sent nothing yet makes room for a
//   newcomer (the oldest goes), unless bytes it sent are already waiting
//   to be read (a slow computer reads them late; they may be the owner's
//   password); a connection whose peer has hung up holds no place; places
//   that all hold passwords turn a newcomer away.
// - Within a lane, checks go to the address that has waited longest for
//   one, and within an address to its connection that has waited longest.
//   Both waits survive the client connecting again (a Connect pressed
//   anew takes the place of the connection it closed), and a wrong answer
//   sends the address to the back, so an address waits at most one check
//   per address ahead of it, however fast the others connect.
// - A logged-in client that has sent nothing for 10 s (it sends its
//   presence frame every second) gives the station up to a connection that
//   logs in with the right password.
//
// The socket is reached through `CanalServidor` (QTcpServer/QTcpSocket in
// the program, a fake in tests); the station through its picture (`StationState`), which it
// reads, and `StationControl`, what it does for the client. Timers run on the station's TimerDriver.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "radio/station_control.h"
#include "radio/station_state.h"
#include "remote/frame.h"
#include "remote/remote_switch.h"

namespace zirko {

// The base station's listening socket and its connections, each known by a
// number that is never reused while the program runs.
class CanalServidor {
 public:
  virtual ~CanalServidor() = default;
  // Drops every connection and listens on the port, on the address
  // `direccion` (empty: every address of this computer); false (reason in
  // `error`) when it cannot.
  virtual bool Escuchar(const std::string& direccion, uint16_t puerto, std::string& error) = 0;
  virtual void Cerrar() = 0;                 // stop listening, drop every connection
  virtual void CerrarConexion(int id) = 0;   // drop one connection, keep listening
  virtual bool Conectado(int id) const = 0;
  virtual bool Escuchando() const = 0;
  virtual void Enviar(int id, std::string_view bytes) = 0;  // errors ignored
  // Bytes have reached connection `id` that AlRecibir has not handed over
  // yet (they wait in the system's buffers for the event loop).
  virtual bool PorLeer(int id) const = 0;
  // The peer of connection `id` has closed its end, and AlCerrar has not
  // been raised for it yet (the close waits for the event loop).
  virtual bool Colgada(int id) const = 0;
  // Raised on the UI thread, never from inside the calls above.
  std::function<void(int id, const std::string& direccion)> AlConectar;
  std::function<void(int id, std::string_view)> AlRecibir;
  std::function<void(int id)> AlCerrar;  // the connection closed or failed
};

inline constexpr int32_t kColorEnlaceVerde = 0xFF00;
inline constexpr int32_t kColorEnlaceAmarillo = 0xFFFF;
inline constexpr int32_t kColorEnlaceRojo = 255;
inline constexpr int32_t kColorEnlaceApagado = 0x8000;

class ServidorRemoto {
 public:
  static constexpr int kEsperaRechazoMs = 1000;   // a refused login's connection closes after its answer
  static constexpr int kVigilanciaMs = 2000;      // tmrControlarConexionServidor
  static constexpr int kMargenFrecuenciaMs = 600; // tmrMargenEnvioFrecuenciaAlCliente
  static constexpr int kLoginMaximoMs = 10000;    // a connection must send its password within this
  static constexpr int kFallosAntesDeEsperar = 3; // wrong logins of an address answered at once
  static constexpr int kEsperaMaximaMs = 8000;    // longest hold of a repeated wrong login
  // Wrong answers of all addresses together are at least this far apart:
  // 20 a minute.
  static constexpr int kIntervaloFallosMs = 3000;
  static constexpr int kFallosPorMinuto = 60000 / kIntervaloFallosMs;
  // Places of the connections waiting to log in: each address at most
  // kPlazasPorDireccion; the addresses not known share kPlazasDesconocidas.
  static constexpr size_t kPlazasPorDireccion = 4;
  static constexpr size_t kPlazasDesconocidas = 40;
  // Addresses that logged in before, most recent first.
  static constexpr size_t kMaximoConocidas = 8;
  // An address keeps its place in the order, and a connection its place
  // among its address's, this long after it went (the client connecting
  // again).
  static constexpr int kGraciaTurnoMs = 2000;
  // A logged-in client silent this long gives way to a right password.
  static constexpr int kCesionMs = 10000;
  // A client-started tune tone stops after this, whatever the client says.
  static constexpr int kTuneMaximoMs = 30000;
  // "#13" code of a transmission stopped because the client went silent or
  // its tune tone ran too long.
  static constexpr const char* kErrorSilencio = "5";

  ServidorRemoto(TimerDriver& reloj, CanalServidor& canal, const StationState& estado, StationControl& estacion,
                 ConmutadorRemoto* conmutador);
  ~ServidorRemoto();

  // The password clients must send. Only a keyed hash is kept; an empty
  // password keeps the server from listening.
  void SetPassword(std::string_view password);
  void SetPuerto(const std::string& texto) { puerto_ = texto; }
  // The address to listen on; empty: every address.
  void SetDireccionEscucha(const std::string& d) { direccion_escucha_ = d; }

  // ConectarServidor: (re)starts listening; false when it cannot (empty
  // password, port not a number from 1 to 65535, port in use): red link.
  bool ConectarServidor();
  // Stops listening and drops the client (mode changes, shutdown).
  void Cerrar();

  // The remote-operation state the station reads.
  bool RemotoServidor() const { return bRemotoServidor_; }
  const std::string& UsuarioRemoto() const { return sUsuarioRemoto_; }
  // A logged-in client's connection is up.
  bool Conectado() const { return cliente_ >= 0 && canal_.Conectado(cliente_); }
  // Connections that have not logged in (yet).
  size_t Esperando() const { return esperando_.size(); }

  // The addresses that logged in before and sent no wrong password since
  // (most recent first), as the program stored them; told of each change,
  // to store it.
  void SetConocidas(std::vector<std::string> direcciones);
  const std::vector<std::string>& Conocidas() const { return conocidas_; }
  std::function<void(const std::vector<std::string>&)> AlCambiarConocidas;

  // The operating bands (sBandasRemotas) and whether they are shown.
  void SetBandas(const std::string& flags) { sBandasRemotas_ = flags; }
  const std::string& Bandas() const { return sBandasRemotas_; }
  bool BandasMostradas() const;

  // ReiniciarEstadoRemoto: the end of a client's login restores the beacon.
  void ReiniciarEstadoRemoto();
  // The watchdog's tick (tmrControlarConexionServidor).
  void VigilarConexion();
  void DetenerVigilancia();

  // --- senders (nothing goes out until a client has logged in) ---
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

  // The frames of connection `id` (the socket's data).
  void ProcesarDatosDelCliente(int id, std::string_view bytes);

  // Logins refused for an address so far (reset by an accepted login).
  int FallosDe(const std::string& direccion) const;
  // An address in one form: an IPv4 address inside IPv6 (::ffff:a.b.c.d)
  // as IPv4, IPv6 as inet_ntop writes it; empty when the text is no address.
  static std::string DireccionNormal(std::string_view texto);

 private:
  // A connection that has not logged in.
  struct Espera {
    std::string direccion;
    LectorTramas lector{LectorTramas::Lado::RemotoAServidor};
    int64_t limite = 0;                  // dropped at this time unless it sent a password
    std::optional<std::string> password; // sent, not checked yet
    uint64_t lugar = 0;                  // its place among its address's passwords
    bool rechazada = false;              // answered; `limite` is its close; it holds no place
  };
  // An address whose password waits: since when, when its last waiting
  // connection went (none while one waits), and the places of its
  // connections that went before their answer, with when, for the next
  // ones from the address to take.
  struct Turno {
    int64_t desde = 0;
    std::optional<int64_t> suelto;
    std::vector<std::pair<uint64_t, int64_t>> dejados;
  };

  void AlConectar(int id, const std::string& direccion);
  void AlCerrar(int id);
  void Soltar(int id);
  void Olvidar(int id);
  void Revisar();
  void Programar();
  bool HacerSitio(const std::string& direccion);
  void SoltarColgadas(const std::string* direccion = nullptr, int salvo = -1);
  int Siguiente(int64_t ahora);
  bool OtroPasswordDe(const std::string& direccion, int salvo) const;
  uint64_t TurnoDe(const std::string& direccion);
  bool Conocida(const std::string& direccion) const;
  void OlvidarConocida(const std::string& direccion);
  int64_t NoAntesDe(const std::string& direccion) const;
  bool ClienteCallado() const { return cliente_ >= 0 && reloj_.Ahora() - ultimo_dato_ >= kCesionMs; }
  void SoltarEsperando();
  void Recordar(const std::string& direccion);
  void Despachar(const TramaRecibida& t);
  void RecibirPasswordDelCliente(int id, std::string_view password);
  void ComprobarPassword(int id, Espera& c);
  void AceptarLogin(int id);
  void RechazarLogin(int id, Espera& c, bool transmitiendo);
  void RecibirPulsacion(std::string_view carga);
  void RecibirPTT(std::string_view carga);
  void RecibirTune();
  void RecibirFrecuenciaDelCliente(std::string_view carga);
  void RecibirTXRX();
  void RecibirPotenciaDelCliente(std::string_view carga);
  void RecibirUsuarioDelCliente(std::string_view carga);
  void RecibirRemoteSwitch(std::string_view carga);
  bool BandaPermitidaAqui() const;
  const StationPicture& Foto() const { return estado_.Picture(); }
  bool EnElAire() const { return Foto().transmitting || Foto().tune; }
  void ClienteDejaDeTransmitir();
  void PararPorSilencio();
  void PararTransmisionDelCliente();
  void FinDelCliente();
  void Color(int32_t c);

  TimerDriver& reloj_;
  CanalServidor& canal_;
  const StationState& estado_;
  StationControl& e_;
  ConmutadorRemoto* conmutador_;

  std::array<unsigned char, 32> clave_{};    // key of the password hash, random per run
  std::array<unsigned char, 32> hash_{};     // keyed hash of the password
  bool password_vacio_ = true;
  std::string puerto_ = "7800";
  std::string direccion_escucha_;

  bool bRemotoServidor_ = false;
  bool bBeaconRemoto_ = false;
  std::string sUsuarioRemoto_;
  std::string sBandasRemotas_ = "00000001000000000";

  int cliente_ = -1;             // the logged-in connection
  LectorTramas lector_{LectorTramas::Lado::RemotoAServidor};  // its frames
  std::map<int, Espera> esperando_;  // by arrival, oldest first
  std::map<std::string, Turno> turnos_;
  uint64_t lugares_ = 0;         // places handed out so far
  bool ultimo_conocido_ = false; // the last check went to the remembered lane
  std::vector<std::string> conocidas_;
  int64_t ultimo_dato_ = 0;  // the logged-in client's last bytes
  // The client keyed the base (PTT or tune tone), and it sent its presence
  // frame since the watchdog's last tick.
  bool clave_del_cliente_ = false;
  bool presente_ = false;

  struct Fallos {
    int cuenta = 0;
    uint64_t orden = 0;  // when the last one was counted
    int64_t hora = 0;    // the time of the last one
  };
  std::map<std::string, Fallos> fallos_;
  uint64_t orden_fallos_ = 0;
  int64_t libre_ = 0;  // no wrong answer before this time

  static constexpr std::array<FilaTimer, 4> kTimers = {{{"tmrConexionesServidor", 0, false},
                                                        {"tmrControlarConexionServidor", 0, false},
                                                        {"tmrMargenEnvioFrecuenciaAlCliente", 0, false},
                                                        {"tmrTuneCliente", 0, false}}};
  void Tick(size_t i);
  TablaTimers timers_;
  Timer& tmrConexiones_;                 // the next login deadline, close or held answer
  Timer& tmrControlarConexionServidor_;  // link watchdog, and the client's presence while keyed
  Timer& tmrMargen_;                     // the dial goes out once it stands still
  Timer& tmrTune_;                       // the longest tune tone a client may hold
};

}  // namespace zirko
