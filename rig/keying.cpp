/*
 * Keys and releases the transmitter and the CW key, and keeps the users of a shared serial port on
 * different lines. Keying reads the window's choices in e_, picks a route (CAT command, port
 * lines, USB board or nothing to raise) and records what it raised in ptt_subida_ or cw_subida_.
 * Release works from those records and from por_cat_ and sdr_, so a changed choice does not alter
 * what is undone. The flags ptt_ and cw_ together decide what Soltar tells the engine.
 * ComprobarLineasPuertos works apart from this: it edits the line choices in e_ that a later
 * keying will read.
 */
#include "rig/keying.h"

#include "platform/program_log.h"
#include "rig/serial/port_list.h"
#include "ui/language.h"

namespace zirko {

namespace {

// An empty name matches nothing, not even another empty one, so two ports that are both unset
// never count as shared.
bool Mismo(const std::string& a, const std::string& b) { return !a.empty() && !b.empty() && MismoPuerto(a, b); }

// A refusal's message, and under it the rig window's setting that mends it.
std::string Con(const std::string& texto, TextoIdioma ajuste) { return texto + "\n\n" + TextoPrograma(ajuste); }
}  // namespace

// With linea 1, RTS and RTS+DTR are blocked and DTR stays; with 3 all three are blocked. With 0
// the both-lines choice would still be blocked, so callers skip the call when nothing is selected.
void GrupoLineas::BloquearPor(int linea) {
  if (linea == 1 || linea == 3) Bloquear(1);
  if (linea == 2 || linea == 3) Bloquear(2);
  Bloquear(3);
}

// A null estado or cajas is replaced by an object this class owns, so the other methods use them
// without a check. The motor gets no such fallback and must not be null.
Manipulador::Manipulador(Partes p)
    : motor_(p.motor),
      puerto_ptt_(p.ptt),
      puerto_cw_(p.cw),
      estado_(p.estado ? p.estado : &estado_nulo_),
      cajas_(p.cajas ? p.cajas : &cajas_nulas_),
      p_(std::move(p)) {}

void Manipulador::SetEstado(StationState* e) { estado_ = e ? e : &estado_nulo_; }
// The switch on the CAT port drives the CAT port's own lines.
LineasModem* Manipulador::CatLines(const std::string& device) {
  if (!motor_->Configuracion().cat_seleccionado || !motor_->Puerto().Abierto() || !MismoPuerto(device, PuertoCAT()))
    return nullptr;
  return &motor_->Puerto().Lineas();
}

// The switch on the PTT port takes it between transmissions.
void Manipulador::ReleasePttPort(const std::string& device) {
  // Closing through CerrarPuerto also clears the records of lines held on this port, so a later
  // release does not write to it.
  if (puerto_ptt_ && puerto_ptt_->Abierto() && MismoPuerto(device, puerto_ptt_->Dispositivo())) CerrarPuerto(false);
}

void Manipulador::SetCajas(MessageBoxes* c) { cajas_ = c ? c : &cajas_nulas_; }

std::string Manipulador::PuertoCAT() const { return motor_->PuertoCAT(); }

// Decides between the CAT command and port lines. Under CAT it follows the model record: 1 means
// lines, 2 means lines only with the rear connector chosen, and other values mean the command.
bool Manipulador::LineasNecesarias() const {
  switch (e_.metodo) {
    case MetodoPTT::LineasSinCAT:
      return true;
    case MetodoPTT::SDR:
      return e_.tipo_sdr == kSDRConversorLF;
    case MetodoPTT::CAT: {
      const uint8_t c = motor_->Registro().CapacidadPTT;
      return c == 1 || (c == 2 && motor_->Configuracion().opciones.conector_trasero);
    }
    default:
      return false;
  }
}

// Finds which port object already holds the named port, so that it is not opened a second time.
// The order matters: CAT, then band switch, then PTT, then CW. If CW names the same port as PTT
// and the PTT port is open, the key line is set on the PTT object. The CAT port is considered only
// under the CAT method.
Manipulador::Objeto Manipulador::ObjetoDe(const std::string& puerto, bool para_cw) {
  if (e_.metodo == MetodoPTT::CAT && Mismo(puerto, PuertoCAT())) return Objeto::CAT;
  if (conmutador_->LineasConmutadorAbierto() && Mismo(puerto, conmutador_->PuertoConmutador())) return Objeto::Remoto;
  if (!para_cw) return Objeto::PTT;
  if (puerto_ptt_ && puerto_ptt_->Abierto() && Mismo(puerto, e_.puerto_ptt)) return Objeto::PTT;
  return Objeto::CW;
}

// A port that is closed or absent gives null, which Subir turns into a refusal.
LineasModem* Manipulador::LineasDe(Objeto o) {
  switch (o) {
    case Objeto::CAT:
      return motor_->Puerto().Abierto() ? &motor_->Puerto().Lineas() : nullptr;
    case Objeto::Remoto:
      return conmutador_->LineasConmutadorAbierto();
    case Objeto::PTT:
      return puerto_ptt_ && puerto_ptt_->Abierto() ? &puerto_ptt_->Lineas() : nullptr;
    case Objeto::CW:
      return puerto_cw_ && puerto_cw_->Abierto() ? &puerto_cw_->Lineas() : nullptr;
    default:
      return nullptr;
  }
}

// Raises the chosen line or lines (RTS first); the other line is left as it is.
bool Manipulador::Subir(LineasModem* l, const GrupoLineas& g, Subida& s) {
  if (!l) return false;
  if (g.RTS()) {
    // Marked before the write, so that Bajar also lowers a line whose raising reported failure.
    s.rts = true;
    if (!l->PonerRTS(true)) return false;
  }
  if (g.DTR()) {
    s.dtr = true;
    if (!l->PonerDTR(true)) return false;
  }
  return true;
}

void Manipulador::Bajar(Subida& s) {
  if (s.lineas) {
    if (s.rts) s.lineas->PonerRTS(false);
    if (s.dtr) s.lineas->PonerDTR(false);
  }
  // Emptying the record makes a second call harmless, and keeps a later release from lowering a
  // line that another user has raised since.
  s = {};
}

// A link refusal: told to the remote client only, or shown here.
bool Manipulador::ErrorEnlace(const std::string& texto, const std::string& titulo) {
  // While a remote client is served, neither the callback nor a box runs here; the client's notice
  // is the whole report.
  if (estado_->RemotoServidor()) {
    estado_->KeyingRefused(KeyingFault::Cat);
    return false;
  }
  if (p_.al_rechazar) p_.al_rechazar({false});
  cajas_->Mostrar(texto, titulo, Botones::Ok, Icono::Exclamacion);
  return false;
}

// A port refusal: told to the remote client and shown here; the beacon stops.
bool Manipulador::ErrorPuerto(const std::string& texto, Icono icono) {
  if (estado_->RemotoServidor()) estado_->KeyingRefused(KeyingFault::Port);
  cajas_->Mostrar(texto, "Port Error", Botones::Ok, icono);
  if (p_.al_rechazar) p_.al_rechazar({true});
  return false;
}

// A port refusal of PTT or of the CW key: what it raised is dropped first.
bool Manipulador::Rechazar(bool cw, const std::string& texto, Icono icono) {
  // Clears only the side that was refused. If the CW key is refused during a PTT transmission, cw_
  // goes false, ptt_ stays true, and Soltar leaves the engine keyed.
  Bajar(cw ? cw_subida_ : ptt_subida_);
  (cw ? cw_ : ptt_) = false;
  Soltar();
  return ErrorPuerto(texto, icono);
}

// The engine sees the transmitter keyed while PTT or the CW key holds it.
void Manipulador::Soltar() { motor_->Manipulado(ptt_ || cw_); }

InicioPTT Manipulador::ActivarPTT(std::function<void(bool)> listo) {
  constexpr InicioPTT kRechazado = InicioPTT::Rechazado, kManipulado = InicioPTT::Manipulado;
  // A remote client raises nothing locally and leaves ptt_ false, so DesactivarPTT has nothing to
  // undo there.
  if (estado_->RemotoCliente()) {
    if (estado_->BandaPermitidaRemoteSwitch()) return kManipulado;
    cajas_->Mostrar("TX is not allowed for this QRG", "TX not allowed", Botones::Ok, Icono::Exclamacion);
    return kRechazado;
  }
  const MetodoPTT m = e_.metodo;
  auto enlace = [this](const std::string& texto, const std::string& titulo) {
    ErrorEnlace(texto, titulo);
    return InicioPTT::Rechazado;
  };
  // These link checks come before any state changes, so their refusals only report. From the point
  // where ptt_ is set, a refusal must go through Rechazar or undo the keying itself.
  if (m == MetodoPTT::CAT && !motor_->EnLinea()) return enlace(Con("CAT disconnected", TextoIdioma::AjusteCAT), "CAT Error");
  if (m == MetodoPTT::SDR && e_.usb == IndicadorUSB::Cerrado) return enlace(Con("USB error", TextoIdioma::AjusteUSB), "SDR Error");
  if (m == MetodoPTT::SDR && e_.tipo_sdr != kSDRConversorLF && e_.usb == IndicadorUSB::Oculto)
    return enlace(Con("TX not available", TextoIdioma::AjusteTipoSDR), "SDR Error");

  ptt_ = true;
  motor_->Manipulado(true);
  if (m == MetodoPTT::VOX || m == MetodoPTT::Ninguno) return kManipulado;
  if (m == MetodoPTT::SDR && e_.tipo_sdr != kSDRConversorLF) {
    sdr_ = true;
    if (!p_.conmutar_sdr) return kManipulado;
    // Numbers each transmit request. If request 1 is still pending when PTT is released and keyed
    // again, request 2 starts; the answer to 1 then differs from the counter, reports false to its
    // own listo and leaves the new keying alone.
    const uint64_t esta = ++peticion_sdr_;
    p_.conmutar_sdr(true, [this, esta, listo = std::move(listo)](bool hecho) {
      // Released, or keyed again, while the request was under way.
      const bool vigente = esta == peticion_sdr_ && sdr_ && ptt_;
      if (vigente && !hecho) {
        // The board did not switch: nothing stays keyed, and the operator
        // is told as when the board is known to be off line.
        sdr_ = ptt_ = false;
        p_.conmutar_sdr(false, {});
        Soltar();
        ErrorEnlace(Con("USB error", TextoIdioma::AjusteUSB), "SDR Error");
      }
      if (listo) listo(vigente && hecho);
    });
    return InicioPTT::Pendiente;
  }
  if (m == MetodoPTT::CAT && !LineasNecesarias()) {
    motor_->ActivarPTT();
    // Remembers the route, so the release sends the CAT command even if the method has been
    // changed meanwhile.
    por_cat_ = true;
    return kManipulado;
  }

  // By the lines of a serial port.
  auto rechazar = [this](const std::string& texto, Icono icono) {
    Rechazar(false, texto, icono);
    return InicioPTT::Rechazado;
  };
  const std::string puerto = e_.elegido_ptt;
  // Under CAT the rigs that may take PTT either way offer "Via CAT" instead.
  const bool via_cat = m == MetodoPTT::CAT && motor_->Registro().CapacidadPTT == 2;
  if (puerto.empty())
    return rechazar(Con("Select a COM Port", via_cat ? TextoIdioma::AjustePuertoPTTViaCAT : TextoIdioma::AjustePuertoPTT), Icono::Critico);
  if (e_.ptt.elegida == 0) return rechazar(Con("Select a PTT Pin", TextoIdioma::AjustePinPTT), Icono::Critico);
  const Objeto o = ObjetoDe(puerto, false);
  if (o == Objeto::PTT) {
    // The PTT port is reopened at each keying, so that it opens with the levels of the current
    // choice: choice 1 gives RTS on and DTR off.
    if (puerto_ptt_ && puerto_ptt_->Abierto()) puerto_ptt_->Cerrar();
    AjustesPuerto a;
    a.rts = e_.ptt.RTS();
    a.dtr = e_.ptt.DTR();
    if (!puerto_ptt_ || !puerto_ptt_->Abrir(puerto, a))
      return rechazar(Con(puerto + " not available", TextoIdioma::AjusteOcupadoPTT), Icono::Exclamacion);
    // Set at once after the open: the levels the choice asks for, both lines.
    LineasModem& l = puerto_ptt_->Lineas();
    // Recorded ahead of the writes, so a refusal on the next line still lowers whichever line was
    // raised.
    ptt_subida_ = {&l, a.rts, a.dtr};
    if (!l.PonerRTS(a.rts) || !l.PonerDTR(a.dtr))
      return rechazar(Con(puerto + " not available", TextoIdioma::AjusteOcupadoPTT), Icono::Exclamacion);
    return kManipulado;
  }
  // Here the port is already open for another user, so only the chosen lines are touched and the
  // others keep that user's levels.
  ptt_subida_ = {LineasDe(o), false, false};
  if (!Subir(ptt_subida_.lineas, e_.ptt, ptt_subida_))
    return rechazar(Con(puerto + " not available", TextoIdioma::AjusteOcupadoPTT), Icono::Exclamacion);
  return kManipulado;
}

void Manipulador::DesactivarPTT() {
  if (estado_->RemotoCliente()) return;
  // A key still down goes up with the transmitter.
  if (cw_) SoltarCW();
  // By now the CW key is up, but ptt_ was still set when SoltarCW ran, so the engine saw no gap. A
  // repeated call ends here.
  if (!ptt_) return;
  ptt_ = false;
  if (sdr_) {
    sdr_ = false;
    if (p_.conmutar_sdr) p_.conmutar_sdr(false, {});
  }
  Bajar(ptt_subida_);
  if (por_cat_) {
    por_cat_ = false;
    motor_->DesactivarPTT();
    return;
  }
  Soltar();
}

bool Manipulador::PulsarCW() {
  cw_ = true;
  motor_->Manipulado(true);
  auto rechazar = [this](const std::string& texto, Icono icono) { return Rechazar(true, texto, icono); };
  const std::string puerto = e_.elegido_cw;
  if (puerto.empty()) return rechazar(Con("Select a COM Port", TextoIdioma::AjustePuertoCW), Icono::Critico);
  if (e_.cw_lineas.elegida == 0) return rechazar(Con("Select a CW Pin", TextoIdioma::AjustePinCW), Icono::Critico);
  const Objeto o = ObjetoDe(puerto, true);
  // The port is opened at the first key-down and stays open between elements; SoltarCW only lowers
  // the line. Both lines are put low after the open, before the chosen one is raised.
  if (o == Objeto::CW && puerto_cw_ && !puerto_cw_->Abierto()) {
    if (!puerto_cw_->Abrir(puerto, AjustesPuerto{}))
      return rechazar(Con(puerto + " not available", TextoIdioma::AjusteOcupadoCW), Icono::Exclamacion);
    LineasModem& l = puerto_cw_->Lineas();
    if (!l.PonerRTS(false) || !l.PonerDTR(false))
      return rechazar(Con(puerto + " not available", TextoIdioma::AjusteOcupadoCW), Icono::Exclamacion);
  }
  cw_subida_ = {LineasDe(o), false, false};
  if (!Subir(cw_subida_.lineas, e_.cw_lineas, cw_subida_))
    return rechazar(Con(puerto + " not available", TextoIdioma::AjusteOcupadoCW), Icono::Exclamacion);
  return true;
}

void Manipulador::SoltarCW() {
  if (estado_->RemotoCliente() || !cw_) return;
  Bajar(cw_subida_);
  // Cleared before Soltar, which reads it: with PTT still held the engine stays keyed, otherwise
  // it is released.
  cw_ = false;
  Soltar();
}

void Manipulador::CerrarPuerto(bool cw) {
  PuertoSerie* p = cw ? puerto_cw_ : puerto_ptt_;
  if (!p || !p->Abierto()) return;
  // Both records are checked because the CW line may be held on the PTT port object. They are
  // cleared before the close so that no later Bajar writes to a closed port.
  for (Subida* s : {&cw_subida_, &ptt_subida_}) {
    if (s->lineas == &p->Lineas()) *s = {};
  }
  p->Lineas().PonerRTS(false);
  p->Lineas().PonerDTR(false);
  p->Cerrar();
}

void Manipulador::CerrarPuertosTransmision() {
  CerrarPuerto(true);
  CerrarPuerto(false);
  // The key counts as up only if closing the ports took its line away. A key held on the CAT or
  // band-switch port keeps its record and stays down.
  if (cw_ && !cw_subida_.lineas) {
    cw_ = false;
    Soltar();
  }
}

// Drops lines and board without sending a CAT command, since the link is gone. Clearing sdr_ also
// makes a pending board request answer false.
bool Manipulador::EnlacePerdido() {
  if (!ptt_ && !cw_) return false;
  Bajar(cw_subida_);
  Bajar(ptt_subida_);
  if (sdr_ && p_.conmutar_sdr) p_.conmutar_sdr(false, {});
  sdr_ = false;
  por_cat_ = false;
  ptt_ = cw_ = false;
  motor_->Manipulado(false);
  return true;
}

void Manipulador::AvisarEnlacePerdido(bool perdido) {
  // Runs even when the operator dropped the link; perdido only governs the notices below.
  if (p_.al_rechazar) p_.al_rechazar({.puerto = false, .perdida = true});
  if (!perdido) return;
  if (estado_->RemotoServidor()) {
    // A base may run unattended: no box waits here. Its operator reads the
    // same word in the program's log; the remote station is told.
    estado_->KeyingRefused(KeyingFault::Cat);
    Registrar("CAT Error", "CAT disconnected while the remote station transmitted: its transmission was ended. " +
                               TextoPrograma(TextoIdioma::AjusteCAT));
    return;
  }
  cajas_->Mostrar(Con("CAT disconnected", TextoIdioma::AjusteCAT), "CAT Error", Botones::Ok, Icono::Exclamacion);
}

// Each pass enables every choice, blocks those that clash, and moves a user to the one line left
// free. PTT goes before CW, and CW before the band switch. Example: PTT and CW both on RTS of one
// port; CW loses choices 1 and 3, its selection falls to 0 and becomes 2 (DTR), and the second
// pass changes nothing and ends the loop.
void Manipulador::ComprobarLineasPuertos() {
  const bool rem = conmutador_->ConmutadorEnUso();
  const std::string puerto_rem = rem ? conmutador_->PuertoConmutador() : std::string();
  LineasConmutador remoto = rem ? conmutador_->EleccionLineasConmutador() : LineasConmutador{};
  GrupoLineas g_rem{remoto.habilitada, remoto.elegida};
  // A new selection runs the rig window's handlers, which run this check
  // again: repeated here until nothing changes.
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    const int antes_ptt = e_.ptt.elegida, antes_cw = e_.cw_lineas.elegida;
    // Enabled afresh in each pass, so a block caused by an earlier selection does not linger.
    e_.ptt.habilitada = {true, true, true};
    if (e_.cw) e_.cw_lineas.habilitada = {true, true, true};
    if (rem) g_rem.habilitada = {true, true, true};

    auto compartido = [&] {
      const int linea = e_.ptt.elegida;
      if (linea == 0) return;
      if (rem && Mismo(puerto_rem, e_.puerto_ptt)) g_rem.BloquearPor(linea);
      if (e_.cw && Mismo(e_.puerto_cw, e_.puerto_ptt)) e_.cw_lineas.BloquearPor(linea);
    };
    if (e_.metodo == MetodoPTT::CAT && motor_->EnLinea()) {
      const std::string cat = PuertoCAT();
      const AjustesPuerto& a = motor_->AjustesAbiertos();
      auto por_cat = [&](GrupoLineas& g, const std::string& p) {
        if (!Mismo(p, cat)) return;
        // Handshake uses RTS as well, so it blocks the same choices as a raised RTS. If the CAT
        // port holds DTR too, all three are blocked and the selection stays at 0.
        if (a.handshake || a.rts) {
          g.Bloquear(1);
          g.Bloquear(3);
        }
        if (a.dtr) {
          g.Bloquear(2);
          g.Bloquear(3);
        }
      };
      por_cat(e_.ptt, e_.puerto_ptt);
      if (e_.cw) por_cat(e_.cw_lineas, e_.puerto_cw);
      if (rem) por_cat(g_rem, puerto_rem);
      // When PTT goes by CAT command its line choice is not in use and must not block the others.
      if (LineasNecesarias()) compartido();
    } else if (e_.metodo == MetodoPTT::LineasSinCAT || e_.metodo == MetodoPTT::SDR) {
      compartido();
    }
    if (e_.cw && rem && Mismo(puerto_rem, e_.puerto_cw) && e_.cw_lineas.elegida != 0)
      g_rem.BloquearPor(e_.cw_lineas.elegida);

    // Selects a line only when exactly one of RTS and DTR is free. With both free the selection is
    // kept, even if it is 0.
    auto libre = [](GrupoLineas& g) {
      if (g.habilitada[0] && !g.habilitada[1]) {
        g.elegida = 1;
      } else if (g.habilitada[1] && !g.habilitada[0]) {
        g.elegida = 2;
      }
    };
    libre(e_.ptt);
    if (e_.cw) libre(e_.cw_lineas);
    if (rem) libre(g_rem);
    // The limit of four passes keeps choices that never settle from looping forever.
    if (e_.ptt.elegida == antes_ptt && e_.cw_lineas.elegida == antes_cw) break;
  }
  if (rem) {
    const LineasConmutador nuevo{g_rem.habilitada, g_rem.elegida};
    // The band switch is written only when its choice or its enabled set differs from what was
    // read at the start.
    if (!(nuevo == remoto)) conmutador_->PonerEleccionLineasConmutador(nuevo);
  }
  if (p_.al_cambiar_lineas) p_.al_cambiar_lineas();
}

}  // namespace zirko
