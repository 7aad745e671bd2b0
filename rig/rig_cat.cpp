/*
 * Joins the station's rig interface to the CAT engine and the keying object. Station calls go down
 * to motor_ or manipulador_, or to the USB SDR board when the SDR method is chosen. The engine's
 * events come back through the private EventosCAT overrides and go on to eventos_ or to a
 * callback, which may be unset and is tested first. The PTT method lives both in the keying
 * choices and in the engine's cat_seleccionado flag, so changes go through ElegirMetodo to keep
 * the two in step.
 */
#include "rig/rig_cat.h"

#include "platform/numbers.h"
#include "rig/capabilities.h"
#include "rig/drivers/answers.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/drivers/tentec/tentec_codec.h"
#include "rig/serial/port_list.h"

namespace zirko {

void AvisarBarraPotencia(StationState& estado, const civ::BarraPotencia& b) {
  if (!estado.RemotoServidor()) return;
  estado.PowerBarChanged({ByteAcotado(b.Max), ByteAcotado(b.Min), ByteAcotado(b.Valor)});
}

// Members are built in declaration order, so motor_ exists before manipulador_ receives its
// address. eventos is held by reference and must outlive this object.
RigCAT::RigCAT(TimerDriver& reloj, PuertoSerie& puerto, const TablaEmisoras& tabla, EventosRig& eventos)
    : eventos_(eventos), motor_(reloj, puerto, tabla, *this), manipulador_([this] {
        Manipulador::Partes p;
        p.motor = &motor_;
        return p;
      }()) {
  manipulador_.SetAlRechazar([this](const RechazoPTT& r) { eventos_.ManipulacionRechazada(r); });
  manipulador_.Elecciones().metodo = motor_.Configuracion().cat_seleccionado ? MetodoPTT::CAT : MetodoPTT::VOX;
}

void RigCAT::ElegirMetodo(MetodoPTT m) {
  manipulador_.Elecciones().metodo = m;
  // Any method but CAT clears the flag, so the CAT half of EnlaceActivo then reads false even
  // while the engine is on line.
  motor_.Configuracion().cat_seleccionado = m == MetodoPTT::CAT;
}

MetodoRemoto RigCAT::MetodoActual() const {
  switch (manipulador_.Elecciones().metodo) {
    case MetodoPTT::CAT: return MetodoRemoto::CAT;
    case MetodoPTT::VOX: return MetodoRemoto::VOX;
    case MetodoPTT::LineasSinCAT: return MetodoRemoto::Lineas;
    default: return MetodoRemoto::Ninguno;
  }
}

void RigCAT::ElegirMetodoPTT(MetodoRemoto m) {
  const MetodoPTT metodo = m == MetodoRemoto::CAT      ? MetodoPTT::CAT
                           : m == MetodoRemoto::VOX    ? MetodoPTT::VOX
                           : m == MetodoRemoto::Lineas ? MetodoPTT::LineasSinCAT
                                                       : MetodoPTT::Ninguno;
  // MetodoActual reports Ninguno for the SDR method too, so handing that value back here leaves
  // the current choice alone.
  if (metodo == MetodoPTT::Ninguno) return;
  if (al_elegir_metodo) {
    al_elegir_metodo(metodo);
  } else {
    ElegirMetodo(metodo);
  }
}

void RigCAT::BloquearControles(bool mensaje) {
  if (al_bloquear_controles) al_bloquear_controles(true, mensaje);
}

void RigCAT::DesbloquearControles() {
  if (al_bloquear_controles) al_bloquear_controles(false, false);
}

EstadoEnlace RigCAT::EstadoCAT() const {
  switch (motor_.Estado()) {
    // The zirko:: prefix is needed because inside the class EstadoCAT names this method, which
    // hides the enum.
    case zirko::EstadoCAT::Buscando:
      return EstadoEnlace::Buscando;
    case zirko::EstadoCAT::EnLinea:
      return EstadoEnlace::Activo;
    case zirko::EstadoCAT::NoEncontrada:
      return EstadoEnlace::Perdido;
    default:
      return EstadoEnlace::NoUsado;
  }
}

int32_t RigCAT::FrecuenciaHaciaTransverter(int32_t hz) const {
  return static_cast<int32_t>(zirko::FrecuenciaHaciaTransverter(hz, motor_.Configuracion().osciladores));
}

void RigCAT::EstablecerFrecuencia(int32_t hz) {
  // Under the SDR method the board is tuned; nothing goes over CAT.
  if (SDRSeleccionado()) {
    if (sdr_) sdr_->FrecuenciaSDR(hz, 1);
    return;
  }
  // Stores the dial before translation, so that CambiarOsciladores can send the same dial again
  // after the oscillators change.
  motor_.SetDial(hz);
  motor_.EstablecerFrecuencia(hz);
}

void RigCAT::CambiarOsciladores(const Osciladores& o) {
  motor_.Configuracion().osciladores = o;
  if (EnlaceActivo()) motor_.EstablecerFrecuencia(motor_.Dial());
}

void RigCAT::EstablecerPotencia(int valor) {
  // A transmitting board driven from the sound card: the power is the sound
  // card's transmit level; nothing goes to a rig.
  if (SDRSeleccionado() && sdr_ && sdr_->Transmite()) {
    // This path skips the engine's EstablecerPotencia, so the hold-off is requested here.
    motor_.RetenerPotencia();
    if (fijar_nivel_tx) fijar_nivel_tx(valor);
    return;
  }
  motor_.EstablecerPotencia(valor);
}

void RigCAT::Sintonizar() { motor_.Sintonizar(); }

void RigCAT::GananciaAF(int valor_barra) {
  // The model's row says whether it halves the gain byte.
  if (const auto c = tentec::ComandoGananciaAFTentec(motor_.Registro(), valor_barra))
    motor_.PonerComando(c->ranura, c->bytes);
}

void RigCAT::PonerComandoSalida() {
  const Bytes& salida = motor_.Registro().ComandoSalida;
  if (!salida.empty()) motor_.PonerComando(kRanuraSalida, salida);
}

void RigCAT::SetCerrandoPrograma() {
  // Nothing stays keyed on the way out, whatever path keyed it.
  manipulador_.DesactivarPTT();
  manipulador_.CerrarPuertosTransmision();
  // Set before Apagar: if the callback ran at once, setting the flag afterwards would leave
  // SondeosActivos true with nothing left to clear it.
  drenando_ = true;
  motor_.Apagar([this] { drenando_ = false; });
}

CapacidadesRig RigCAT::Capacidades() const {
  CapacidadesRig c = CapacidadesDe(motor_.Registro(), motor_.Configuracion().modelo);
  // The same test as in EstablecerPotencia, so the capability shown agrees with where the power
  // value goes.
  c.sdr_de_transmision = SDRSeleccionado() && sdr_ && sdr_->Transmite();
  return c;
}

void RigCAT::EstadoCambiado(zirko::EstadoCAT e, const std::string& detalle) {
  // A link that goes down leaves nothing keyed.
  const bool antes = en_linea_;
  en_linea_ = e == zirko::EstadoCAT::EnLinea;
  // EnlacePerdido runs only on the step from on line to another state. With EnLinea, NoEncontrada,
  // Buscando in turn, it runs at NoEncontrada and is skipped at Buscando, because en_linea_ is
  // already false.
  const bool soltado = antes && !en_linea_ && manipulador_.EnlacePerdido();
  const bool fuera = e == zirko::EstadoCAT::SinEnlace || (e == zirko::EstadoCAT::Buscando && motor_.Escaneando());
  // The state sent is read from the engine, not from e, so the engine must have stored its new
  // state before raising this event.
  eventos_.EnlaceCambiado({EstadoCAT(), fuera});
  if (al_cambiar_estado) al_cambiar_estado(e, detalle);
  // Down while keyed: told last, once everything shows the link down.
  if (soltado) manipulador_.AvisarEnlacePerdido(e == zirko::EstadoCAT::NoEncontrada);
}

void RigCAT::DialLeido(int64_t hz) { eventos_.FrecuenciaLeida({static_cast<int32_t>(hz)}); }

void RigCAT::PotenciaLeida(const civ::BarraPotencia& b) {
  if (al_leer_potencia) al_leer_potencia(b);
}

void RigCAT::ControlesEncontrada(const ControlesEmisora& c) {
  if (al_encontrar) al_encontrar(c);
}

void RigCAT::OpcionSWR(bool mostrar) {
  if (al_opcion_swr) al_opcion_swr(mostrar);
}

// Two high readings while the SWR warning is down raise it.
void RigCAT::SWRLeido(bool alta) {
  // A reading that is not high leaves the counter as it is: high, low, high raises the warning on
  // the third. The count returns to zero when the warning is raised or through
  // BorrarContadorSWRAlto.
  if (!alta) return;
  if (++contador_swr_ >= 2) {
    contador_swr_ = 0;
    eventos_.SWRAlto({});
  }
}

void RigCAT::PuertoNoExiste(const std::string& ruta) { PuertoAjeno(ruta, false); }

// The path, and who holds it: the program that opened it, or, for a
// pseudo-terminal that is another device, the program behind its other end.
void RigCAT::PuertoAjeno(const std::string& ruta, bool otro_dispositivo) {
  std::string texto = ruta + texto_puerto_no_existe;
  std::optional<DuenoPuerto> d = QuienRetiene(ruta);
  // The far end is looked up only if no direct holder was found and the path leads to another
  // device; PuertoNoExiste passes false and so skips this.
  if (!d && otro_dispositivo) d = DuenoDelOtroExtremo(ruta);
  if (d) {
    texto += "\n\n" + TextoDueno(ruta, *d);
  } else if (SondearPuerto(ruta) == EstadoPuerto::SinPermiso) {
    texto += "\n\n" + ruta + ": this user may not read and write it";
  }
  if (otro_dispositivo) texto += "\n\n" + ruta + ": another device than the rig's; it is not opened";
  manipulador_.Cajas().Mostrar(texto, ruta + " Error", Botones::Ok, Icono::Exclamacion);
}

}  // namespace zirko
