#include "rig/cat_link.h"

#include <algorithm>
#include <cctype>

#include "platform/numbers.h"
#include "rig/serial/port_list.h"
#include "rig/port_settings.h"

namespace zirko {

const char* TextoEstadoCAT(EstadoCAT e) {
  switch (e) {
    case EstadoCAT::Buscando:
      return "SCANNING......";
    case EstadoCAT::EnLinea:
      return "ON LINE";
    case EstadoCAT::NoEncontrada:
      return "RIG NOT FOUND";
    default:
      return "";
  }
}

uint32_t ColorEstadoCAT(EstadoCAT e) {
  switch (e) {
    case EstadoCAT::Buscando:
      return 0xFFFF00;
    case EstadoCAT::EnLinea:
      return 0x00FF00;
    case EstadoCAT::NoEncontrada:
      return 0xFF0000;
    default:
      return 0x008000;
  }
}

const char* NombreEstadoCAT(EstadoCAT e) {
  switch (e) {
    case EstadoCAT::Buscando:
      return "scanning";
    case EstadoCAT::EnLinea:
      return "online";
    case EstadoCAT::NoEncontrada:
      return "notfound";
    default:
      return "off";
  }
}

MotorCAT::MotorCAT(TimerDriver& reloj, PuertoSerie& puerto, const TablaEmisoras& tabla, EventosCAT& eventos)
    : tabla_(tabla),
      reloj_(reloj),
      puerto_(puerto),
      eventos_(eventos),
      timers_(reloj, kTimers, [this](size_t i) { Tick(i); }),
      buscar_(timers_[0]),
      iniciar_(timers_[1]),
      vigilancia_(timers_[2]),
      timeout_(timers_[3]),
      timeout_puerto_(timers_[4]),
      sondeo_(timers_[5]),
      hueco_(timers_[6]),
      margen_frecuencia_(timers_[7]),
      margen_potencia_(timers_[8]),
      limite_apagado_(timers_[9]),
      volver_puerto_(timers_[10]),
      opcion_swr_(timers_[11]) {
  for (FamiliaProtocolo f : kFamiliasProtocolo) familias_[static_cast<size_t>(f)] = CrearFamilia(f);
  disponible_ = [](const std::string& ruta) { return SondearPuerto(ruta) == EstadoPuerto::Libre; };
  identidad_ = [](const std::string& ruta) { return IdentidadPuerto(ruta); };
  puerto_.SetAlRecibir([this](const Bytes& b) { AlRecibir(b); });
  puerto_.SetAlPerder([this](const std::string& motivo) { PuertoPerdido(motivo); });
}

MotorCAT::~MotorCAT() {
  puerto_.SetAlRecibir({});
  puerto_.SetAlPerder({});
}

void MotorCAT::Tick(size_t i) {
  switch (i) {
    case 0: PasoBusqueda(); break;
    case 1:
      iniciar_.SetEnabled(false);
      ConectarEmisora();
      break;
    case 2: Vigilancia(); break;
    case 3: TimeOutRespuesta(); break;
    case 4: TimeOutPuertoIcom(); break;
    case 5: TickSondeo(); break;
    case 6: HuecoIcom(); break;
    case 7: margen_frecuencia_.SetEnabled(false); break;
    case 8: margen_potencia_.SetEnabled(false); break;
    case 9: FinApagado(); break;
    case 10: BuscarPuertoPerdido(); break;
    case 11:
      opcion_swr_.SetEnabled(false);
      eventos_.OpcionSWR(false);
      break;
  }
}

size_t MotorCAT::IndiceFamilia() const {
  const size_t p = static_cast<size_t>(Registro().Protocolo);
  return p < familias_.size() ? p : 0;
}

FamiliaCAT& MotorCAT::Familia() { return *familias_[IndiceFamilia()]; }

void MotorCAT::CambiarEstado(EstadoCAT e, const std::string& detalle) {
  estado_ = e;
  agotada_ = false;
  eventos_.EstadoCambiado(e, detalle);
}

const FamiliaCAT& MotorCAT::Familia() const { return *familias_[IndiceFamilia()]; }

int MotorCAT::IntervaloSondeo() const { return Familia().Traits().poll_ms; }

int MotorCAT::IntervaloTimeOut() const {
  const int propio = Registro().AnswerTimeout;
  return propio > 0 ? propio : Familia().Traits().answer_timeout_ms;
}

void MotorCAT::Escribir(const Bytes& b) {
  if (b.empty()) return;
  respondido_ = false;
  puerto_.Escribir(b);
}

void MotorCAT::Poner(const ComandosRanura& c) {
  for (const auto& r : c) {
    if (r.ranura >= 0 && r.ranura < kNumeroRanuras) ranuras_[r.ranura] = r.bytes;
  }
  Adelantar();
}

bool MotorCAT::RanuraEsperando() const {
  return std::any_of(ranuras_.begin(), ranuras_.end(), [](const Bytes& s) { return !s.empty(); });
}

// The next poll tick comes at once (after the handler that queued the
// command has returned) when a command waits and the line is free.
void MotorCAT::Adelantar() {
  if (!EnLinea() || !sondeo_.Enabled() || !RanuraEsperando()) return;
  const Framing framing = Familia().Traits().framing;
  if (framing == Framing::Stream) {
    if (hueco_.Enabled() || !respondido_) return;  // the rig may still be talking
  } else {
    if (timeout_.Corriendo()) return;  // an answer is awaited
    // A command of a family whose commands get a reply waits for it, or the interval.
    if (framing != Framing::Terminator && !respondido_) return;
  }
  sondeo_.Reiniciar(1);
}

void MotorCAT::PonerComando(int ranura, const Bytes& bytes) { Poner({{ranura, bytes}}); }

// ---- Ports ----

bool MotorCAT::PuertoDisponible(int n) {
  if (n < 1 || n > static_cast<int>(cfg_.puertos.size())) return false;
  const std::string& ruta = cfg_.puertos[n - 1];
  // The port this program holds counts as available only while the path
  // still leads to the device it was opened on.
  if (puerto_.Abierto() && MismoPuerto(puerto_.Dispositivo(), ruta) && !identidad_abierta_.empty() &&
      identidad_(ruta) == identidad_abierta_)
    return true;
  return disponible_ && disponible_(ruta);
}

void MotorCAT::CerrarPuertoCAT() {
  if (!puerto_.Abierto()) return;
  puerto_.Lineas().PonerRTS(false);
  puerto_.Lineas().PonerDTR(false);
  puerto_.Cerrar();
}

bool MotorCAT::AbrirPuertoCAT(int puerto, const std::string& velocidad) {
  const RegistroEmisora& r = Registro();
  vigilancia_.SetEnabled(false);
  bytes_cat_ = 0;
  buffer_.clear();
  tipo_peticion_ = ClasePeticion::Ninguna;
  longitud_respuesta_ = 0;
  timeout_.Reiniciar(IntervaloTimeOut());
  fin_respuesta_ = reloj_.Ahora() + IntervaloTimeOut();
  if (const int mudo = Familia().Traits().silent_port_ms; mudo > 0) timeout_puerto_.Reiniciar(mudo);
  if (puerto_.Abierto()) puerto_.Cerrar();
  const AjustesPuerto ajustes = AjustesPuertoCAT(tabla_, r, Familia(), velocidad, prueba_.variante);
  ajustes_abiertos_ = ajustes;
  if (puerto < 1 || puerto > static_cast<int>(cfg_.puertos.size()) ||
      !puerto_.Abrir(cfg_.puertos[puerto - 1], ajustes)) {
    timeout_.SetEnabled(false);
    timeout_puerto_.SetEnabled(false);
    prueba_.velocidad = r.NumeroVelocidades;
    estado_busqueda_ = 2;
    return false;
  }
  identidad_abierta_ = identidad_(cfg_.puertos[puerto - 1]);
  if (ajustes.handshake) puerto_.Lineas().PonerRTS(puerto_.Lineas().CTS());
  const Probe sonda = Familia().OpeningProbe(r, ajustes.handshake);
  longitud_respuesta_ = sonda.answer_length;
  for (const Bytes& b : sonda.writes) Escribir(b);
  return true;
}

// ---- Scan and connection ----

void MotorCAT::DetenerTodo() {
  opcion_swr_.SetEnabled(false);
  sondeo_.SetEnabled(false);
  timeout_.SetEnabled(false);
  timeout_puerto_.SetEnabled(false);
  hueco_.SetEnabled(false);
  vigilancia_.SetEnabled(false);
}

void MotorCAT::BuscarEmisora() {
  volver_puerto_.SetEnabled(false);
  if (busqueda_en_curso_) {
    DetenerTodo();
    // The port of a failed attempt is closed and its lines dropped.
    CerrarPuertoCAT();
    CambiarEstado(EstadoCAT::NoEncontrada);
    return;
  }
  prueba_.variante = 1;
  estado_busqueda_ = 2;
  prueba_.puerto = 1;
  prueba_.velocidad = 0;
  // Stepping before it is told: those told see a scan, not a connection.
  buscar_.Reiniciar(50);
  CambiarEstado(EstadoCAT::Buscando);
}

void MotorCAT::PasoBusqueda() {
  if (estado_busqueda_ != 2) return;
  estado_busqueda_ = 3;
  if (busqueda_en_curso_) {
    buscar_.SetEnabled(false);
    busqueda_en_curso_ = false;
    return;
  }
  const RegistroEmisora& r = Registro();
  const int npuertos = static_cast<int>(cfg_.puertos.size());
  if (++prueba_.velocidad > r.NumeroVelocidades) {
    prueba_.velocidad = 1;
    if (++prueba_.puerto > npuertos) {
      if (++prueba_.variante > tabla_.NumeroVariantes(r.Protocolo)) {
        buscar_.SetEnabled(false);
        vigilancia_.SetEnabled(false);
        DetenerTodo();
        CerrarPuertoCAT();
        estado_ = EstadoCAT::NoEncontrada;
        agotada_ = true;
        eventos_.EstadoCambiado(estado_, {});
        return;
      }
      prueba_.puerto = 1;
      prueba_.velocidad = 1;
    }
  }
  if (PuertoDisponible(prueba_.puerto)) {
    intento_directo_ = false;
    AbrirPuertoCAT(prueba_.puerto, r.Velocidad[prueba_.velocidad - 1]);
  } else {
    prueba_.velocidad = r.NumeroVelocidades;
    estado_busqueda_ = 2;
  }
}

void MotorCAT::ConectarEmisora() {
  volver_puerto_.SetEnabled(false);
  bytes_cat_ = 0;
  buscar_.SetEnabled(false);
  CambiarEstado(EstadoCAT::Buscando);
  prueba_ = cfg_.guardado;
  const RegistroEmisora& r = Registro();
  if (r.Vacio()) {
    busqueda_en_curso_ = true;
    BuscarEmisora();
    return;
  }
  if (prueba_.velocidad == 0 || prueba_.puerto == 0 || prueba_.velocidad > r.NumeroVelocidades) {
    BuscarEmisora();
  } else if (PuertoDisponible(prueba_.puerto)) {
    intento_directo_ = false;
    if (prueba_.variante < 1) prueba_.variante = 1;
    if (!AbrirPuertoCAT(prueba_.puerto, r.Velocidad[prueba_.velocidad - 1])) BuscarEmisora();
  } else {
    busqueda_en_curso_ = true;
    BuscarEmisora();
    const int n = prueba_.puerto;
    eventos_.PuertoNoExiste(n <= static_cast<int>(cfg_.puertos.size()) ? cfg_.puertos[n - 1]
                                                                        : "port " + std::to_string(n));
  }
}

void MotorCAT::IniciarCAT() {
  busqueda_en_curso_ = true;
  iniciar_.Reiniciar(200);
}

void MotorCAT::BotonReScan(bool conectar) {
  busqueda_en_curso_ = false;
  if (conectar) {
    DesconectarEmisora();
    ConectarEmisora();
  } else {
    BuscarEmisora();
  }
}

void MotorCAT::DesconectarEmisora() {
  // Dropped while keyed by CAT: the release goes out before the port closes.
  if (ptt_ && EnLinea() && puerto_.Abierto()) {
    const ComandosRanura off = Familia().ComandoPTT(Registro(), false);
    for (const auto& c : off)
      if (!c.bytes.empty()) Escribir(c.bytes);
  }
  ptt_ = false;
  DetenerTodo();
  buscar_.SetEnabled(false);
  iniciar_.SetEnabled(false);
  volver_puerto_.SetEnabled(false);
  puerto_esperado_.clear();
  CerrarPuertoCAT();
  CambiarEstado(EstadoCAT::SinEnlace);
}

// The port of the rig went away: on line, while the saved candidate was
// being tried (a reconnection), or with a rig lost by the watchdog, the
// path is watched until it is back. A scan's candidate is left to its
// time-out, and the scan goes on.
void MotorCAT::PuertoPerdido(const std::string&) {
  if (cerrando_) {
    FinApagado();
    return;
  }
  if (buscar_.Enabled() || estado_ == EstadoCAT::SinEnlace) return;
  const int p = cfg_.guardado.puerto;
  puerto_esperado_ = p >= 1 && p <= static_cast<int>(cfg_.puertos.size()) ? cfg_.puertos[p - 1] : puerto_.Dispositivo();
  ajeno_avisado_.clear();
  ptt_ = false;
  DetenerTodo();
  for (auto& r : ranuras_) r.clear();
  volver_puerto_.Reiniciar(1000);
  if (estado_ != EstadoCAT::NoEncontrada) CambiarEstado(EstadoCAT::NoEncontrada);
}

// A stat of the path once a second. Once it is back the rig is connected
// as the "Connect" button connects it: the saved candidate first, then the
// scan when the rig does not answer there yet (a rig still starting when its
// port appears answers a later candidate).
void MotorCAT::BuscarPuertoPerdido() {
  if (puerto_esperado_.empty() || estado_ != EstadoCAT::NoEncontrada) {
    volver_puerto_.SetEnabled(false);
    return;
  }
  if (!ExistePuerto(puerto_esperado_)) {
    ajeno_avisado_.clear();
    return;
  }
  // Taken only when nobody else holds it and, where the system can tell,
  // it is the device the rig was on line at.
  const std::string id = identidad_(puerto_esperado_);
  const bool mismo = identidad_rig_.empty() || id.empty() || id == identidad_rig_;
  const bool libre = !disponible_ || disponible_(puerto_esperado_);
  if (!mismo || !libre) {
    const std::string visto = id + (libre ? "" : " (held)");
    if (visto != ajeno_avisado_) {
      ajeno_avisado_ = visto;
      eventos_.PuertoAjeno(puerto_esperado_, !mismo);
    }
    return;
  }
  volver_puerto_.SetEnabled(false);
  puerto_esperado_.clear();
  ajeno_avisado_.clear();
  busqueda_en_curso_ = false;
  ConectarEmisora();
}

void MotorCAT::Rechazar() {
  estado_busqueda_ = 2;
  if (!buscar_.Enabled()) {
    sondeo_.SetEnabled(false);
    BuscarEmisora();
  }
}

// ---- Judges ----

void MotorCAT::TimeOutRespuesta() {
  timeout_.SetEnabled(false);
  // On line the wait is over: a waiting command may go.
  if (estado_ != EstadoCAT::Buscando) return Adelantar();
  const RegistroEmisora& r = Registro();
  switch (Familia().Judge(r, buffer_, bytes_cat_, longitud_respuesta_)) {
    case Verdict::Found:
      return Reconocer();
    case Verdict::Rejected:
      return Rechazar();
    case Verdict::Retry:
      if (intento_directo_) return Rechazar();
      intento_directo_ = true;
      AbrirPuertoCAT(prueba_.puerto, r.Velocidad[std::max(prueba_.velocidad, 1) - 1]);
      return;
    case Verdict::Wait:
      return;
  }
}

// A candidate's answer that the judge already finds is judged now rather
// than when the answer time-out ends: more bytes cannot undo a find of a
// terminated or streamed answer, and an answer framed by its length is
// judged once the line has stayed quiet for the settle gap after it (one
// byte more would make it the wrong length); never later than the time-out.
void MotorCAT::JuzgarPronto() {
  if (estado_ != EstadoCAT::Buscando || !timeout_.Corriendo()) return;
  Bytes copia = buffer_;
  if (Familia().Judge(Registro(), copia, bytes_cat_, longitud_respuesta_) != Verdict::Found) return;
  const int espera = Familia().Traits().framing == Framing::Length ? kAsentamientoMs : 1;
  if (reloj_.Ahora() + espera < fin_respuesta_) timeout_.Reiniciar(espera);
}

void MotorCAT::TimeOutPuertoIcom() {
  timeout_puerto_.SetEnabled(false);
  if (!buscar_.Enabled()) return;
  timeout_.SetEnabled(false);
  prueba_.velocidad = Registro().NumeroVelocidades;
  estado_busqueda_ = 2;
}

void MotorCAT::Vigilancia() {
  vigilancia_.SetEnabled(false);
  if (ptt_ || buscar_.Enabled()) return;
  sondeo_.SetEnabled(false);
  timeout_.SetEnabled(false);
  timeout_puerto_.SetEnabled(false);
  hueco_.SetEnabled(false);
  CambiarEstado(EstadoCAT::NoEncontrada);
}

// ---- Receiving ----

void MotorCAT::AnadirBuffer(const Bytes& trozo) {
  bytes_cat_ += trozo.size();
  buffer_ += trozo;
  // A line that never stops talking keeps only the newest bytes.
  if (buffer_.size() > kMaxBufferCAT) buffer_.erase(buffer_.begin(), buffer_.end() - kMaxBufferCAT);
}

// A framed family's rig is alive while it talks: every chunk on line that
// does not begin with a NUL (line noise, a break) restarts the watchdog,
// whether or not its answers can be read, so a rig that sends its answers
// slowly, in pieces, or answers what it cannot do with "?;" stays on line.
void MotorCAT::SenalDeVida(const Bytes& trozo) {
  if (EnLinea() && trozo.front() != 0) vigilancia_.Reiniciar(15000);
}

void MotorCAT::AlRecibir(const Bytes& trozo) {
  if (trozo.empty()) return;
  const RegistroEmisora& r = Registro();
  const FamilyTraits rasgos = Familia().Traits();
  switch (rasgos.framing) {
    case Framing::Stream: {
      // Any chunk shows the port alive; on line the poll waits for a quiet gap.
      timeout_puerto_.SetEnabled(false);
      respondido_ = true;
      const bool en_linea = EnLinea();
      if (en_linea) {
        sondeo_.SetEnabled(false);
        hueco_.Reiniciar(50);
      }
      Familia().Recibir(r, ClasePeticion::Ninguna, trozo, *this);
      // Brought on line by this chunk: its first command waits for the quiet gap too.
      if (!en_linea && EnLinea()) {
        sondeo_.SetEnabled(false);
        hueco_.Reiniciar(50);
      }
      return;
    }
    case Framing::Terminator: {
      SenalDeVida(trozo);
      AnadirBuffer(trozo);
      if (!EnLinea()) return JuzgarPronto();
      // Every complete answer is decoded, in order; a partial one waits.
      bool alguna = false;
      for (auto fin = std::find(buffer_.begin(), buffer_.end(), rasgos.end_mark); fin != buffer_.end();
           fin = std::find(buffer_.begin(), buffer_.end(), rasgos.end_mark)) {
        const Bytes respuesta(buffer_.begin(), fin + 1);
        buffer_.erase(buffer_.begin(), fin + 1);
        alguna = true;
        Familia().Recibir(r, tipo_peticion_, respuesta, *this);
        if (!EnLinea()) return;
      }
      if (alguna) {
        timeout_.SetEnabled(false);
        Adelantar();
      }
      return;
    }
    case Framing::Length: {
      SenalDeVida(trozo);
      AnadirBuffer(trozo);
      respondido_ = true;
      if (!EnLinea()) return JuzgarPronto();
      if (longitud_respuesta_ <= 0 || buffer_.size() < static_cast<size_t>(longitud_respuesta_)) {
        // The reply to a command, or part of an answer: a waiting command
        // goes once no answer is awaited.
        return Adelantar();
      }
      const Bytes respuesta(buffer_.begin(), buffer_.begin() + longitud_respuesta_);
      buffer_.clear();
      bytes_cat_ = 0;
      timeout_.SetEnabled(false);
      const ClasePeticion tipo = tipo_peticion_;
      tipo_peticion_ = ClasePeticion::Ninguna;
      Familia().Recibir(r, tipo, respuesta, *this);
      Adelantar();
      return;
    }
    case Framing::None:
      return;
  }
}

void MotorCAT::RespuestaRecibida() {
  vigilancia_.Reiniciar(15000);
  // A family that frames its own answers tells here that one was complete.
  if (Familia().Traits().framing == Framing::Stream) timeout_.SetEnabled(false);
}

void MotorCAT::FrecuenciaLeida(int64_t hz) {
  const int64_t banda = FrecuenciaDesdeTransverter(hz, dial_hz_, cfg_.osciladores);
  const int64_t dial = DialDeLectura(banda, compensacion_);
  if (dial == dial_hz_) return;
  dial_hz_ = dial;
  eventos_.DialLeido(dial);
}

void MotorCAT::PotenciaLeida(const civ::BarraPotencia& barra) { eventos_.PotenciaLeida(barra); }

// Every SWR reading makes the protection option available, for a while in a
// family that says how long.
void MotorCAT::LecturaSWR(bool alta) {
  eventos_.OpcionSWR(true);
  if (const int ms = Familia().Traits().swr_option_ms; ms > 0) opcion_swr_.Reiniciar(ms);
  eventos_.SWRLeido(alta);
}

// ---- On line ----

void MotorCAT::EmisoraEncontrada() {
  if (EnLinea()) return;
  identidad_rig_ = identidad_abierta_;
  buscar_.SetEnabled(false);
  vigilancia_.SetEnabled(false);
  timeout_.SetEnabled(false);
  timeout_puerto_.SetEnabled(false);
  busqueda_en_curso_ = false;
  const RegistroEmisora& r = Registro();
  for (auto& s : ranuras_) s.clear();
  Familia().Reiniciar();
  cfg_.opciones.indicativo_modo_datos = indicativo_modo_datos_ && indicativo_modo_datos_();
  if (valor_af_) cfg_.opciones.ganancia_af_tentec = valor_af_();
  const AjusteEmisora ajuste = Familia().AplicarComandos(r, cfg_.opciones);
  Poner(ajuste.comandos);
  // The saved power position as the model's range held it.
  if (ajuste.controles.barra) cfg_.opciones.potencia_tentec = ajuste.controles.barra->Valor;
  sondeo_.Reiniciar(IntervaloSondeo());
  const int v = std::clamp(prueba_.velocidad, 1, 6);
  const std::string puerto =
      prueba_.puerto >= 1 && prueba_.puerto <= static_cast<int>(cfg_.puertos.size()) ? cfg_.puertos[prueba_.puerto - 1]
                                                                                      : std::string();
  estado_ = EstadoCAT::EnLinea;
  DesactivarPTT();
  CambiarEstado(EstadoCAT::EnLinea, puerto + ", " + r.Velocidad[v - 1] + " bps");
  cfg_.guardado = prueba_;
  if (EnLinea()) eventos_.ControlesEncontrada(ajuste.controles);
  if (Familia().Traits().tune_on_connect) EstablecerFrecuencia(dial_hz_);
  OpcionCompensacion(cfg_.usar_calibracion);
}

void MotorCAT::TickSondeo() {
  const Framing framing = Familia().Traits().framing;
  // A tick brought forward for a waiting command: the poll keeps its interval.
  if (sondeo_.Interval() != IntervaloSondeo()) sondeo_.Reiniciar(IntervaloSondeo());
  // Stream: answers may come unasked, so the time-out runs from every tick.
  // Framed: a tick waits while an answer is due, a text one a whole interval.
  switch (framing) {
    case Framing::Stream:
      timeout_.SetInterval(IntervaloTimeOut());
      timeout_.SetEnabled(true);
      break;
    case Framing::Terminator:
      if (timeout_.Corriendo()) {
        sondeo_.Reiniciar(IntervaloSondeo());
        return;
      }
      bytes_cat_ = 0;
      buffer_.clear();
      break;
    case Framing::Length:
      if (timeout_.Corriendo()) return;
      [[fallthrough]];
    case Framing::None:
      bytes_cat_ = 0;
      buffer_.clear();
      tipo_peticion_ = ClasePeticion::Ninguna;
      break;
  }
  // At shutdown PTT off goes before anything else that waits.
  if (cerrando_ && !ranuras_[kRanuraPTTOff].empty()) {
    Escribir(ranuras_[kRanuraPTTOff]);
    ranuras_[kRanuraPTTOff].clear();
    if (framing == Framing::Terminator) Adelantar();
    return;
  }
  for (auto& s : ranuras_) {
    if (!s.empty()) {
      const Bytes b = std::move(s);
      s.clear();
      Escribir(b);
      // Commands of a terminated family get no reply: the next one follows at once.
      if (framing == Framing::Terminator) Adelantar();
      return;
    }
  }
  if (cerrando_) sondeo_.SetEnabled(false);
  Rotacion();
  if (cerrando_) FinApagado();
}

void MotorCAT::Rotacion() {
  auto pedido = Familia().NextPoll(Registro(), ptt_, FrecuenciaRig(dial_hz_));
  if (!pedido || pedido->bytes.empty()) return;
  if (Familia().Traits().framing != Framing::Stream) {
    timeout_.Reiniciar(IntervaloTimeOut());
    tipo_peticion_ = pedido->tipo;
    longitud_respuesta_ = pedido->longitud;
  }
  Escribir(pedido->bytes);
}

void MotorCAT::HuecoIcom() {
  hueco_.SetEnabled(false);
  if (EnLinea()) sondeo_.Reiniciar(RanuraEsperando() ? 1 : IntervaloSondeo());
}

// ---- Commands ----

int64_t MotorCAT::FrecuenciaRig(int64_t dial_hz) const {
  return FrecuenciaHaciaTransverter(dial_hz + CompensacionHz(dial_hz, compensacion_), cfg_.osciladores);
}

void MotorCAT::EstablecerFrecuencia(int64_t dial_hz) {
  // No dial yet (a harness that has not been given one): nothing to send.
  if (!cfg_.cat_seleccionado || dial_hz <= 0) return;
  const RegistroEmisora& r = Registro();
  const int64_t rig = FrecuenciaRig(dial_hz);
  // The limit is the rig's own: a transverter band's intermediate frequency
  // is what the rig is tuned to.
  if (r.FrecuenciaMaxima > 0 && rig > r.FrecuenciaMaxima) return;
  if (!margen_frecuencia_.Enabled()) {
    margen_frecuencia_.SetInterval(400);
    margen_frecuencia_.SetEnabled(true);
  }
  Poner(Familia().ComandoFrecuencia(r, rig, cfg_.opciones, ptt_));
}

void MotorCAT::EstablecerPotencia(int nivel) {
  margen_potencia_.Reiniciar(400);
  Poner(Familia().ComandoPotencia(Registro(), nivel, FrecuenciaRig(dial_hz_)));
}

void MotorCAT::SintonizadorOn() { Poner(Familia().ComandoSintonizador(Registro(), true)); }
void MotorCAT::SintonizadorOff() { Poner(Familia().ComandoSintonizador(Registro(), false)); }
void MotorCAT::Sintonizar() { Poner(Familia().ComandoSintonizar(Registro())); }

void MotorCAT::SeleccionarAntena(const std::string& banda) {
  static const char* const kFilas[14] = {"LF",  "MF",  "160m", "80m", "60m", "40m", "30m",
                                         "20m", "17m", "15m",  "12m", "11m", "10m", "6m"};
  auto igual = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (int fila = 0; fila < 14; ++fila) {
    const bool coincide = fila < 2 ? banda == kFilas[fila] : igual(banda, kFilas[fila]);
    if (!coincide) continue;
    const int k = cfg_.antenas[fila];
    if (k < 1 || k > 4) return;
    if (auto c = Familia().ComandoAntena(Registro(), k)) Poner({*c});
    return;
  }
}

// A PTT command replaces the opposite one still waiting in its slot (the
// release queued when the rig came on line must not follow a keying).
void MotorCAT::ActivarPTT() {
  ranuras_[kRanuraPTTOff].clear();
  Poner(Familia().ComandoPTT(Registro(), true));
  Manipulado(true);
}

void MotorCAT::DesactivarPTT() {
  ranuras_[kRanuraPTTOn].clear();
  Poner(Familia().ComandoPTT(Registro(), false));
  Manipulado(false);
}

void MotorCAT::Manipulado(bool activo) {
  const bool estaba = ptt_;
  ptt_ = activo;
  timeout_.SetEnabled(false);
  if (activo) {
    timeout_puerto_.SetEnabled(false);
    return;
  }
  if (!estaba) return;
  if (sondeo_.Enabled()) sondeo_.Reiniciar(IntervaloSondeo());
  vigilancia_.SetEnabled(false);
}

std::string MotorCAT::PuertoCAT() const {
  if (puerto_.Abierto()) return puerto_.Dispositivo();
  const int p = cfg_.guardado.puerto;
  return p >= 1 && p <= static_cast<int>(cfg_.puertos.size()) ? cfg_.puertos[p - 1] : std::string();
}

void MotorCAT::OpcionCompensacion(bool usar_calibracion) {
  if (!EnLinea()) return;
  cfg_.usar_calibracion = usar_calibracion;
  compensacion_ = CompensacionVigente(usar_calibracion, cfg_.ppm_calibracion, cfg_.modelo_calibracion, cfg_.modelo,
                                      cfg_.deslizador_ppm);
  EstablecerFrecuencia(dial_hz_);
}

void MotorCAT::DeslizadorCompensacion(int ppm) {
  cfg_.deslizador_ppm = ppm;
  compensacion_ = static_cast<float>(ppm);
  EstablecerFrecuencia(dial_hz_);
}

// ---- Shutdown ----

void MotorCAT::Apagar(std::function<void()> hecho, int limite_ms) {
  al_apagar_ = std::move(hecho);
  if (!Registro().ComandoSalida.empty()) ranuras_[kRanuraSalida] = Registro().ComandoSalida;
  // A PTT-on still waiting must never reach the rig now.
  ranuras_[kRanuraPTTOn].clear();
  Poner(Familia().ComandoPTT(Registro(), false));
  ptt_ = false;
  cerrando_ = true;
  if (!sondeo_.Enabled() || !EnLinea()) {
    // Nothing polls: the release goes straight out when the port is open.
    if (puerto_.Abierto() && EnLinea()) Escribir(ranuras_[kRanuraPTTOff]);
    FinApagado();
    return;
  }
  limite_apagado_.Reiniciar(limite_ms);
}

void MotorCAT::FinApagado() {
  limite_apagado_.SetEnabled(false);
  DetenerTodo();
  buscar_.SetEnabled(false);
  if (auto f = std::move(al_apagar_)) {
    al_apagar_ = nullptr;
    f();
  }
}

}  // namespace zirko
