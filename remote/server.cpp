#include "remote/server.h"

#include <arpa/inet.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "radio/callsign.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "remote/bands.h"

namespace zirko {

namespace {
// The keyed hash of a password: what the server keeps and compares.
std::array<unsigned char, 32> Hash(std::string_view texto, const std::array<unsigned char, 32>& clave) {
  std::array<unsigned char, 32> h{};
  crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(texto.data()), texto.size(),
                     clave.data(), clave.size());
  return h;
}

std::string Bit(bool b) { return b ? "1" : "0"; }

constexpr size_t kMaximoDirecciones = 1024;  // addresses whose wrong logins are remembered
}  // namespace

ServidorRemoto::ServidorRemoto(TimerDriver& reloj, CanalServidor& canal, const StationState& estado,
                               StationControl& estacion, ConmutadorRemoto* conmutador)
    : reloj_(reloj),
      canal_(canal),
      estado_(estado),
      e_(estacion),
      conmutador_(conmutador),
      timers_(reloj, kTimers, [this](size_t i) { Tick(i); }),
      tmrConexiones_(timers_[0]),
      tmrControlarConexionServidor_(timers_[1]),
      tmrMargen_(timers_[2]),
      tmrTune_(timers_[3]) {
  if (sodium_init() < 0) abort();
  randombytes_buf(clave_.data(), clave_.size());
  libre_ = std::numeric_limits<int64_t>::min() / 2;
  canal_.AlConectar = [this](int id, const std::string& d) { AlConectar(id, d); };
  canal_.AlRecibir = [this](int id, std::string_view b) { ProcesarDatosDelCliente(id, b); };
  canal_.AlCerrar = [this](int id) { AlCerrar(id); };
}

void ServidorRemoto::Tick(size_t i) {
  switch (i) {
    case 0:
      tmrConexiones_.SetEnabled(false);
      Revisar();
      break;
    case 1: VigilarConexion(); break;
    case 2:
      tmrMargen_.SetEnabled(false);
      EnviarFrecuenciaAlCliente();
      break;
    case 3:
      tmrTune_.SetEnabled(false);
      if (bRemotoServidor_ && Foto().tune) PararPorSilencio();
      break;
  }
}

ServidorRemoto::~ServidorRemoto() {
  canal_.AlConectar = nullptr;
  canal_.AlRecibir = nullptr;
  canal_.AlCerrar = nullptr;
  sodium_memzero(clave_.data(), clave_.size());
}

void ServidorRemoto::SetPassword(std::string_view password) {
  password_vacio_ = password.empty();
  hash_ = Hash(password, clave_);
}

void ServidorRemoto::Color(int32_t c) {
  e_.LinkColour(c);
}

bool ServidorRemoto::ConectarServidor() {
  const bool habia_cliente = cliente_ >= 0;
  cliente_ = -1;
  esperando_.clear();
  turnos_.clear();
  tmrConexiones_.SetEnabled(false);
  std::string error;
  const auto puerto = LeerEnteroTrama(puerto_, 1, 65535);
  const bool ok =
      !password_vacio_ && puerto && canal_.Escuchar(direccion_escucha_, static_cast<uint16_t>(*puerto), error);
  if (habia_cliente && bRemotoServidor_) PararTransmisionDelCliente();
  if (!ok) {
    canal_.Cerrar();
    Color(kColorEnlaceRojo);
    return false;
  }
  if (Foto().link_colour == kColorEnlaceRojo) Color(kColorEnlaceAmarillo);
  return true;
}

void ServidorRemoto::Cerrar() {
  tmrConexiones_.SetEnabled(false);
  tmrMargen_.SetEnabled(false);
  tmrControlarConexionServidor_.SetEnabled(false);
  tmrTune_.SetEnabled(false);
  esperando_.clear();
  turnos_.clear();
  canal_.Cerrar();
  const bool habia_cliente = cliente_ >= 0;
  cliente_ = -1;
  clave_del_cliente_ = false;
  if (habia_cliente && bRemotoServidor_) FinDelCliente();
}

void ServidorRemoto::DetenerVigilancia() { tmrControlarConexionServidor_.SetEnabled(false); }

bool ServidorRemoto::BandasMostradas() const { return e_.CatSelected() || e_.SdrTransmits(); }

bool ServidorRemoto::BandaPermitidaAqui() const {
  return BandaPermitida(BandasMostradas(), sBandasRemotas_, Foto().dial_hz);
}

int ServidorRemoto::FallosDe(const std::string& direccion) const {
  const auto it = fallos_.find(direccion);
  return it == fallos_.end() ? 0 : it->second.cuenta;
}

// --- the connections ---

std::string ServidorRemoto::DireccionNormal(std::string_view texto) {
  const std::string t(texto);
  in6_addr v6{};
  in_addr v4{};
  char buf[INET6_ADDRSTRLEN] = {};
  if (inet_pton(AF_INET, t.c_str(), &v4) == 1) return inet_ntop(AF_INET, &v4, buf, sizeof buf) ? buf : "";
  if (inet_pton(AF_INET6, t.c_str(), &v6) != 1) return {};
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, v6.s6_addr + 12, 4);
    return inet_ntop(AF_INET, &v4, buf, sizeof buf) ? buf : "";
  }
  return inet_ntop(AF_INET6, &v6, buf, sizeof buf) ? buf : "";
}

void ServidorRemoto::SetConocidas(std::vector<std::string> direcciones) {
  conocidas_.clear();
  for (const std::string& d : direcciones) {
    const std::string n = DireccionNormal(d);
    if (n.empty() || Conocida(n)) continue;
    conocidas_.push_back(n);
    if (conocidas_.size() == kMaximoConocidas) break;
  }
}

bool ServidorRemoto::Conocida(const std::string& direccion) const {
  return std::find(conocidas_.begin(), conocidas_.end(), direccion) != conocidas_.end();
}

// A wrong password from a remembered address: it waits with all the others
// until a right one comes from it again.
void ServidorRemoto::OlvidarConocida(const std::string& direccion) {
  const auto it = std::find(conocidas_.begin(), conocidas_.end(), direccion);
  if (it == conocidas_.end()) return;
  conocidas_.erase(it);
  if (AlCambiarConocidas) AlCambiarConocidas(conocidas_);
}

// An accepted login's address joins the known ones, first.
void ServidorRemoto::Recordar(const std::string& direccion) {
  if (direccion.empty() || (!conocidas_.empty() && conocidas_.front() == direccion)) return;
  conocidas_.erase(std::remove(conocidas_.begin(), conocidas_.end(), direccion), conocidas_.end());
  conocidas_.insert(conocidas_.begin(), direccion);
  if (conocidas_.size() > kMaximoConocidas) conocidas_.resize(kMaximoConocidas);
  if (AlCambiarConocidas) AlCambiarConocidas(conocidas_);
}

void ServidorRemoto::AlConectar(int id, const std::string& desde) {
  if (cliente_ >= 0 && !ClienteCallado()) {
    // One client at a time: the station is taken.
    canal_.CerrarConexion(id);
    return;
  }
  const std::string normal = DireccionNormal(desde);
  const std::string& direccion = normal.empty() ? desde : normal;
  if (!HacerSitio(direccion)) {
    canal_.CerrarConexion(id);
    return;
  }
  Espera& c = esperando_[id];
  c.direccion = direccion;
  c.limite = reloj_.Ahora() + kLoginMaximoMs;
  Programar();
}

// Room for a newcomer from `direccion`: within its address's places and,
// for an address not remembered, within the places they share. When they
// are full, connections whose peer has hung up go first (a client that
// connects again closes its connection just before: its close may wait in
// the event loop behind the newcomer), then the oldest connection that has
// sent nothing; when all of them hold a password, there is no room. A
// connection whose bytes arrived but wait to be read has sent something: on
// a loaded computer the newcomers are accepted before the bytes of those
// accepted just before them are read, and the owner's password would go
// with its connection.
bool ServidorRemoto::HacerSitio(const std::string& direccion) {
  const bool conocida = Conocida(direccion);
  auto contar = [&](auto&& cuenta_en) {
    size_t n = 0;
    std::optional<int> mudo;
    for (const auto& [id, c] : esperando_) {
      if (c.rechazada || !cuenta_en(c)) continue;
      ++n;
      if (!c.password && !mudo && !canal_.PorLeer(id)) mudo = id;
    }
    return std::pair{n, mudo};
  };
  bool barrido = false;
  auto sitio = [&](auto&& cuenta_en, size_t plazas) {
    auto r = contar(cuenta_en);
    if (r.first >= plazas && !barrido) {
      SoltarColgadas();
      barrido = true;
      r = contar(cuenta_en);
    }
    return r;
  };
  auto [propias, mudo_propio] = sitio([&](const Espera& c) { return c.direccion == direccion; }, kPlazasPorDireccion);
  if (propias >= kPlazasPorDireccion) {
    if (!mudo_propio) return false;
    Soltar(*mudo_propio);
  }
  if (conocida) return true;
  auto [compartidas, mudo] = sitio([&](const Espera& c) { return !Conocida(c.direccion); }, kPlazasDesconocidas);
  if (compartidas < kPlazasDesconocidas) return true;
  if (!mudo) return false;
  Soltar(*mudo);
  return true;
}

// The connections waiting to log in whose peer has hung up (those from
// `direccion` only, when given, but `salvo`) go.
void ServidorRemoto::SoltarColgadas(const std::string* direccion, int salvo) {
  std::vector<int> idas;
  for (const auto& [id, c] : esperando_)
    if (id != salvo && !c.rechazada && (!direccion || c.direccion == *direccion) && canal_.Colgada(id))
      idas.push_back(id);
  for (const int id : idas) Soltar(id);
}

void ServidorRemoto::Soltar(int id) {
  Olvidar(id);
  canal_.CerrarConexion(id);
}

// The connection's record goes; its address keeps its place in the order,
// and the connection its place among its address's, for a while (the client
// connecting again).
void ServidorRemoto::Olvidar(int id) {
  const auto it = esperando_.find(id);
  if (it == esperando_.end()) return;
  const std::string direccion = it->second.direccion;
  const bool esperaba = it->second.password && !it->second.rechazada;
  const uint64_t lugar = it->second.lugar;
  esperando_.erase(it);
  if (!esperaba) return;
  const auto t = turnos_.find(direccion);
  if (t == turnos_.end()) return;
  if (!OtroPasswordDe(direccion, id)) t->second.suelto = reloj_.Ahora();
  auto& dejados = t->second.dejados;
  if (dejados.size() >= kPlazasPorDireccion) dejados.erase(dejados.begin());
  dejados.emplace_back(lugar, reloj_.Ahora());
}

void ServidorRemoto::SoltarEsperando() {
  while (!esperando_.empty()) Soltar(esperando_.begin()->first);
  turnos_.clear();
  tmrConexiones_.SetEnabled(false);
}

void ServidorRemoto::AlCerrar(int id) {
  if (esperando_.count(id) > 0) {
    Olvidar(id);
    Programar();
    return;
  }
  if (id != cliente_) return;
  cliente_ = -1;
  // A client that has gone never leaves the transmitter keyed: the rest of
  // the station comes back as the watchdog finds it.
  if (bRemotoServidor_) FinDelCliente();
}

bool ServidorRemoto::OtroPasswordDe(const std::string& direccion, int salvo) const {
  for (const auto& [id, c] : esperando_)
    if (id != salvo && c.direccion == direccion && c.password && !c.rechazada) return true;
  return false;
}

// A password arrived from `direccion`: the address waits from now on, unless
// it already waits or its last waiting connection went only just now. The
// connection's place among its address's: that of the connection from the
// address that went unanswered longest ago, just now, or the last one.
uint64_t ServidorRemoto::TurnoDe(const std::string& direccion) {
  const int64_t ahora = reloj_.Ahora();
  const auto t = turnos_.find(direccion);
  if (t != turnos_.end() && (!t->second.suelto || ahora - *t->second.suelto <= kGraciaTurnoMs)) {
    t->second.suelto.reset();
    auto& dejados = t->second.dejados;
    std::erase_if(dejados, [&](const auto& d) { return ahora - d.second > kGraciaTurnoMs; });
    const auto menor = std::min_element(dejados.begin(), dejados.end());
    if (menor == dejados.end()) return ++lugares_;
    const uint64_t lugar = menor->first;
    dejados.erase(menor);
    return lugar;
  }
  turnos_[direccion] = Turno{ahora, std::nullopt, {}};
  // Addresses that wait no more are forgotten once their grace is over.
  for (auto it = turnos_.begin(); it != turnos_.end();) {
    if (it->second.suelto && ahora - *it->second.suelto > kGraciaTurnoMs)
      it = turnos_.erase(it);
    else
      ++it;
  }
  return ++lugares_;
}

// The next password to check. The two lanes take turns: a remembered
// address's, and any other; within a lane, the one whose address has waited
// longest, and among its address's, the one that has waited longest.
int ServidorRemoto::Siguiente(int64_t ahora) {
  using Clave = std::pair<int64_t, uint64_t>;
  std::array<std::optional<std::pair<Clave, int>>, 2> mejor;  // [remembered]
  for (const auto& [id, c] : esperando_) {
    if (!c.password || c.rechazada || ahora < NoAntesDe(c.direccion)) continue;
    const auto t = turnos_.find(c.direccion);
    const Clave clave{t == turnos_.end() ? ahora : t->second.desde, c.lugar};
    auto& m = mejor[Conocida(c.direccion) ? 1 : 0];
    if (!m || clave < m->first) m.emplace(clave, id);
  }
  if (!mejor[0] && !mejor[1]) return -1;
  const bool conocido = mejor[1] && (!mejor[0] || !ultimo_conocido_);
  ultimo_conocido_ = conocido;
  return mejor[conocido ? 1 : 0]->second;
}

// An address that keeps failing waits after each of its wrong answers: 1 s
// after its third, then 2, 4 and 8 s.
int64_t ServidorRemoto::NoAntesDe(const std::string& direccion) const {
  const auto it = fallos_.find(direccion);
  if (it == fallos_.end() || it->second.cuenta < kFallosAntesDeEsperar) return std::numeric_limits<int64_t>::min();
  const int pasos = std::min(it->second.cuenta - kFallosAntesDeEsperar, 3);
  return it->second.hora + std::min(1000 << pasos, kEsperaMaximaMs);
}

// What is due among the connections waiting to log in: closes, and the
// passwords checked while a wrong answer is allowed.
void ServidorRemoto::Revisar() {
  const int64_t ahora = reloj_.Ahora();
  for (auto it = esperando_.begin(); it != esperando_.end();) {
    const int id = it->first;
    const int64_t limite = it->second.limite;
    ++it;
    if (ahora >= limite) Soltar(id);
  }
  while (ahora >= libre_) {
    const int id = Siguiente(ahora);
    if (id < 0) break;
    ComprobarPassword(id, esperando_.at(id));
    if (cliente_ == id) return;  // logged in: the others are gone
  }
  Programar();
}

void ServidorRemoto::Programar() {
  std::optional<int64_t> proximo;
  auto antes = [&](int64_t t) {
    if (!proximo || t < *proximo) proximo = t;
  };
  for (const auto& [id, c] : esperando_) {
    antes(c.limite);
    if (c.password && !c.rechazada) antes(std::max(NoAntesDe(c.direccion), libre_));
  }
  if (!proximo) {
    tmrConexiones_.SetEnabled(false);
    return;
  }
  const int64_t falta = *proximo - reloj_.Ahora();
  tmrConexiones_.Reiniciar(static_cast<int>(std::clamp<int64_t>(falta, 1, kLoginMaximoMs)));
}

void ServidorRemoto::VigilarConexion() {
  if (Conectado()) {
    if (bRemotoServidor_) Color(kColorEnlaceVerde);
    // A client that keyed the base and has sent no presence frame for a
    // whole period is frozen or gone: the transmitter is released.
    if (clave_del_cliente_ && !presente_ && EnElAire()) PararPorSilencio();
    presente_ = false;
    return;
  }
  if (bRemotoServidor_) FinDelCliente();
}

void ServidorRemoto::ClienteDejaDeTransmitir() {
  clave_del_cliente_ = false;
  tmrTune_.SetEnabled(false);
}

void ServidorRemoto::PararPorSilencio() {
  ClienteDejaDeTransmitir();
  PararTransmisionDelCliente();
  EnviarErrorTXAlCliente(kErrorSilencio);
}

void ServidorRemoto::FinDelCliente() {
  ClienteDejaDeTransmitir();
  PararTransmisionDelCliente();
  ReiniciarEstadoRemoto();
  bRemotoServidor_ = false;
  e_.Caption(kVersionPrograma);
  e_.DestinationChange();
  e_.Serving(false);
  if (!e_.ClusterRunning()) e_.ConnectCluster();
  if (canal_.Escuchando()) Color(kColorEnlaceAmarillo);
}

void ServidorRemoto::PararTransmisionDelCliente() {
  if (Foto().tune) {
    e_.Flip(StationSwitch::Tune, false);
  } else if (Foto().transmitting) {
    e_.ReleasePtt();
  }
}

void ServidorRemoto::ReiniciarEstadoRemoto() {
  if (!bBeaconRemoto_) return;
  bBeaconRemoto_ = false;
  bRemotoServidor_ = false;
  e_.Flip(StationSwitch::Beacon, true);
}

// --- receiving ---

void ServidorRemoto::ProcesarDatosDelCliente(int id, std::string_view bytes) {
  if (id == cliente_) {
    // The client is alive: whoever waited to take over its station goes.
    ultimo_dato_ = reloj_.Ahora();
    if (!esperando_.empty()) SoltarEsperando();
    const size_t basura = lector_.Recibir(bytes, [this](const TramaRecibida& t) { Despachar(t); });
    // Text that is no frame while the client keys the transmitter: stop.
    if (basura > 0 && cliente_ == id) PararTransmisionDelCliente();
    return;
  }
  const auto it = esperando_.find(id);
  if (it == esperando_.end()) return;
  // Before the login only the password frame counts; what follows an
  // accepted one in the same read is the client's. The reader is held here
  // while the login may drop the connection's record.
  LectorTramas lector = std::move(it->second.lector);
  lector.Recibir(bytes, [&](const TramaRecibida& t) {
    if (id == cliente_) {
      Despachar(t);
    } else if (esperando_.count(id) > 0 && t.Codigo() == static_cast<int>(CodigoAlServidor::Password)) {
      RecibirPasswordDelCliente(id, t.Carga());
    }
  });
  if (id == cliente_) {
    lector_ = std::move(lector);
  } else if (const auto e = esperando_.find(id); e != esperando_.end()) {
    e->second.lector = std::move(lector);
  }
}

void ServidorRemoto::Despachar(const TramaRecibida& t) {
  if (cliente_ < 0) return;
  const std::string_view c = t.Carga();
  switch (static_cast<CodigoAlServidor>(t.Codigo())) {
    case CodigoAlServidor::Pulsacion: RecibirPulsacion(c); break;
    case CodigoAlServidor::Presencia: presente_ = true; break;
    case CodigoAlServidor::PTT: RecibirPTT(c); break;
    case CodigoAlServidor::Tune: RecibirTune(); break;
    case CodigoAlServidor::Frecuencia: RecibirFrecuenciaDelCliente(c); break;
    case CodigoAlServidor::TXRX: RecibirTXRX(); break;
    case CodigoAlServidor::Potencia: RecibirPotenciaDelCliente(c); break;
    case CodigoAlServidor::Usuario: RecibirUsuarioDelCliente(c); break;
    case CodigoAlServidor::RemoteSwitch: RecibirRemoteSwitch(c); break;
    default: break;  // a second login included
  }
}

void ServidorRemoto::RecibirPasswordDelCliente(int id, std::string_view password) {
  Espera& c = esperando_[id];
  if (c.password || c.rechazada) return;
  c.password.emplace(password);
  // From now on it waits for its check, however long the budget makes it.
  c.limite = std::numeric_limits<int64_t>::max();
  // The client connecting again closed its connection just before: that
  // one goes now, and this one takes its place.
  SoltarColgadas(&c.direccion, id);
  c.lugar = TurnoDe(c.direccion);
  Revisar();
}

void ServidorRemoto::ComprobarPassword(int id, Espera& c) {
  std::string password = std::move(*c.password);
  c.password.reset();
  const auto h = Hash(password, clave_);
  sodium_memzero(password.data(), password.size());
  const bool igual = !password_vacio_ && crypto_verify_32(h.data(), hash_.data()) == 0;
  if (igual && !Foto().transmitting) {
    fallos_.erase(c.direccion);
    AceptarLogin(id);
  } else {
    RechazarLogin(id, c, igual);
  }
}

void ServidorRemoto::AceptarLogin(int id) {
  const std::string direccion = esperando_[id].direccion;
  esperando_.erase(id);
  // A client silent too long gives the station up: its session ends as if
  // its link had dropped, and its connection goes.
  if (cliente_ >= 0) {
    const int anterior = cliente_;
    cliente_ = -1;
    canal_.CerrarConexion(anterior);
    if (bRemotoServidor_) FinDelCliente();
  }
  // The first to log in holds the station; the others waiting are dropped.
  SoltarEsperando();
  cliente_ = id;
  ultimo_dato_ = reloj_.Ahora();
  lector_.Reiniciar();
  clave_del_cliente_ = false;
  presente_ = false;
  Color(kColorEnlaceVerde);
  tmrControlarConexionServidor_.Reiniciar(kVigilanciaMs);
  bRemotoServidor_ = true;
  e_.Serving(true);
  EnviarEstadoAlCliente();
  EnviarUnidadPotenciaAlCliente();
  EnviarFrecuenciaAlCliente();
  EnviarDatosEstacionAlCliente();
  EnviarDatosAlCliente(TramaRemota(11, "1"));
  bBeaconRemoto_ = Foto().beacon;
  if (bBeaconRemoto_) e_.Flip(StationSwitch::Beacon, false);
  Recordar(direccion);
}

// The answer, then the connection closes a second later.
void ServidorRemoto::RechazarLogin(int id, Espera& c, bool transmitiendo) {
  if (canal_.Conectado(id)) canal_.Enviar(id, TramaRemota(11, transmitiendo ? "2" : "0"));
  c.rechazada = true;
  c.limite = reloj_.Ahora() + kEsperaRechazoMs;
  if (transmitiendo) return;
  libre_ = reloj_.Ahora() + kIntervaloFallosMs;
  OlvidarConocida(c.direccion);
  // The address goes to the back of the order.
  if (const auto t = turnos_.find(c.direccion); t != turnos_.end()) {
    t->second.desde = reloj_.Ahora();
    if (!OtroPasswordDe(c.direccion, id)) t->second.suelto = reloj_.Ahora();
  }
  Fallos& f = fallos_[c.direccion];
  ++f.cuenta;
  f.orden = ++orden_fallos_;
  f.hora = reloj_.Ahora();
  if (fallos_.size() > kMaximoDirecciones) {
    auto viejo = std::min_element(fallos_.begin(), fallos_.end(),
                                  [](const auto& a, const auto& b) { return a.second.orden < b.second.orden; });
    fallos_.erase(viejo);
  }
}

void ServidorRemoto::RecibirPulsacion(std::string_view c) {
  if (c.size() != 3 || (c[2] != '0' && c[2] != '1')) return;
  const std::string_view nn = c.substr(0, 2);
  const bool on = c[2] == '1';
  if (nn == "02") {
    if (on && !BandaPermitidaAqui()) {
      EnviarErrorTXAlCliente("4");
      return;
    }
    if (!on) ClienteDejaDeTransmitir();
    e_.Flip(StationSwitch::Tune, on);
    if (on && Foto().tune) {
      clave_del_cliente_ = true;
      tmrTune_.Reiniciar(kTuneMaximoMs);
    }
  } else if (nn == "03") {
    e_.Flip(StationSwitch::Tuner, on);
  } else if (nn == "09") {
    const bool activo = Foto().waterfall;
    if (on != activo) e_.Flip(StationSwitch::Waterfall, on);
  } else if (nn == "10") {
    bBeaconRemoto_ = on;
  }
}

void ServidorRemoto::RecibirPTT(std::string_view r) {
  const bool tx = Foto().transmitting;
  if (r == "1" && !tx) {
    if (!BandaPermitidaAqui()) {
      EnviarErrorTXAlCliente("4");
      return;
    }
    e_.PressTransmit();
    clave_del_cliente_ = true;
    return;
  }
  ClienteDejaDeTransmitir();
  if (r == "2" && tx) {
    e_.PressTransmit();
    return;
  }
  if (Foto().tune) {
    e_.Flip(StationSwitch::Tune, false);
  } else {
    e_.ReleasePtt();
  }
  EnviarErrorTXAlCliente("3");
}

void ServidorRemoto::RecibirTune() {
  if (!BandaPermitidaAqui()) {
    EnviarErrorTXAlCliente("4");
    return;
  }
  e_.PressTune();
}

void ServidorRemoto::RecibirFrecuenciaDelCliente(std::string_view c) {
  const std::string f = Cp1252AUtf8(c);
  const auto khz = LeerNumeroTrama(f);
  // The dial takes texts below 8 characters, 0 Hz up to 2,147,483,647 Hz.
  if (!khz || f.size() >= 8 || *khz < 0 || *khz * 1000.0 > 2147483647.0 || f.find(',') != std::string::npos) return;
  if (f == Foto().dial) return;
  // On the air, the client may not take the transmitter off the open bands:
  // the rig stays where it is and the base's dial goes back to the client.
  if (e_.CatSelected() && !(EnElAire() && !BandaPermitida(BandasMostradas(), sBandasRemotas_, static_cast<int32_t>(RedondearPar(*khz * 1000.0))))) {
    e_.TuneDial(f);
  } else {
    tmrMargen_.Reiniciar(kMargenFrecuenciaMs);
  }
}

void ServidorRemoto::RecibirTXRX() {
  ClienteDejaDeTransmitir();
  e_.ReleasePtt();
}

void ServidorRemoto::RecibirPotenciaDelCliente(std::string_view c) {
  const auto v = LeerEnteroTrama(c, 0, 255);
  if (!v) return;
  const StationPicture& f = Foto();
  if (*v < std::min(f.power_minimum, f.power_maximum) || *v > std::max(f.power_minimum, f.power_maximum)) return;
  e_.SetPower(*v);
}

void ServidorRemoto::RecibirUsuarioDelCliente(std::string_view c) {
  std::string u = Cp1252AUtf8(c);
  // A callsign: printable text, no control characters reach the caption.
  u.erase(std::remove_if(u.begin(), u.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
          u.end());
  if (u.size() > 40) u.resize(40);
  sUsuarioRemoto_ = u;
  const std::string mostrado = TienePrefijoCorto(u) == 1 ? u : IndicativoBase(u);
  e_.Caption(std::string(kVersionPrograma) + "   (Connected with " + mostrado + ")");
  const std::string propio = Foto().callsign;
  if (IndicativoBase(propio) == IndicativoBase(u)) {
    e_.CloseCluster();
  } else if (!e_.ClusterRunning()) {
    e_.ConnectCluster();
  }
}

void ServidorRemoto::RecibirRemoteSwitch(std::string_view c) {
  if (conmutador_) conmutador_->Conmutar(std::string(c));
}

// --- senders ---

void ServidorRemoto::EnviarDatosAlCliente(std::string_view trama) {
  // Nothing but the login answers goes to a connection that has not logged in.
  if (trama.empty() || !Conectado()) return;
  canal_.Enviar(cliente_, trama);
}

void ServidorRemoto::EnviarValorIndicadorAlCliente(int k, float valor) {
  EnviarDatosAlCliente(TramaRemota(4, Texto(k) + NumeroTrama(valor)));
}

// The meter's text is in the base's language; letters the frame's code page
// lacks (Cyrillic, ł, ț...) travel spelt in Latin so the remote reads them.
void ServidorRemoto::EnviarTextoIndicadorAlCliente(int k, const std::string& texto) {
  EnviarDatosAlCliente(TramaRemota(5, Texto(k) + Utf8ACp1252Legible(texto)));
}

void ServidorRemoto::EnviarColorIndicadorAlCliente(int k, int codigo) {
  const std::string c = (k == 4 || k == 6) ? Texto(codigo >= 0 && codigo <= 3 ? codigo : 0) : std::string();
  EnviarDatosAlCliente(TramaRemota(6, Texto(k) + c));
}

void ServidorRemoto::EnviarEstadoAlCliente() {
  const StationPicture& f = Foto();
  EnviarDatosAlCliente(TramaRemota(7, "02" + Bit(f.tune)));
  const bool tuner = f.tuner_shown;
  if (tuner) {
    EnviarDatosAlCliente(TramaRemota(7, "03" + Bit(f.tuner)));
    EnviarTunerAlCliente("1");
  } else {
    EnviarTunerAlCliente("0");
  }
  EnviarDatosAlCliente(TramaRemota(7, "09" + Bit(f.waterfall)));
  EnviarDatosAlCliente(TramaRemota(7, "10" + Bit(f.beacon)));
  if (f.power_shown) {
    EnviarMensaje10AlCliente("1", f.power_maximum);
    EnviarMensaje10AlCliente("2", f.power_minimum);
    EnviarMensaje10AlCliente("3", f.power_value);
    EnviarMedidasAlCliente("11");
  } else {
    EnviarMedidasAlCliente("10");
  }
  EnviarMedidasAlCliente(f.squelch_shown ? "21" : "20");
  EnviarMedidasAlCliente(tuner ? "41" : "40");
  EnviarConmutadorBandasAlCliente("2");
  if (BandasMostradas()) EnviarConmutadorBandasAlCliente("4");
  EnviarConmutadorBandasAlCliente("6");
}

void ServidorRemoto::EnviarPulsacionAlCliente(const std::string& prefijo, const std::string& s) {
  const auto codigo = LeerEnteroTrama(std::string_view(prefijo).substr(0, 2), 0, 99);
  if (prefijo.size() < 2 || !codigo) return;
  EnviarDatosAlCliente(TramaRemota(*codigo, prefijo.substr(2) + s));
}

void ServidorRemoto::EnviarFrecuenciaAlCliente() {
  EnviarDatosAlCliente(TramaRemota(8, Utf8ACp1252(Foto().dial)));
}

void ServidorRemoto::EnviarMedidasAlCliente(const std::string& gs) { EnviarDatosAlCliente(TramaRemota(9, gs)); }

void ServidorRemoto::EnviarMensaje10AlCliente(const std::string& item, int valor) {
  EnviarDatosAlCliente(TramaRemota(10, item + ByteTrama(valor)));
}

void ServidorRemoto::EnviarConmutadorBandasAlCliente(const std::string& k) {
  if (k == "2") {
    EnviarDatosAlCliente(TramaRemota(12, "2" + Utf8ACp1252(Foto().locator)));
  } else if (k == "4") {
    EnviarDatosAlCliente(TramaRemota(12, "4" + sBandasRemotas_));
  } else if (k == "5") {
    EnviarDatosAlCliente(TramaRemota(12, "5"));
  } else if (k == "6") {
    EnviarDatosAlCliente(TramaRemota(12, "6" + Bit(conmutador_ && conmutador_->Habilitado())));
  }
}

void ServidorRemoto::EnviarErrorTXAlCliente(const std::string& e) { EnviarDatosAlCliente(TramaRemota(13, e)); }

void ServidorRemoto::EnviarLineaWaterfallAlCliente(const std::string& carga) {
  EnviarDatosAlCliente(TramaRemota(14, carga));
}

void ServidorRemoto::EnviarTunerAlCliente(const std::string& s) { EnviarDatosAlCliente(TramaRemota(15, s)); }

void ServidorRemoto::EnviarUnidadPotenciaAlCliente() {
  if (!e_.CatSelected()) return;
  EnviarDatosAlCliente(TramaRemota(16, e_.PowerInPercent() ? "1" : "2"));
}

void ServidorRemoto::EnviarDatosEstacionAlCliente() {
  EnviarDatosAlCliente(TramaRemota(17, Utf8ACp1252(Foto().callsign)));
}

}  // namespace zirko
