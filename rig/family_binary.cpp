/*
 * Runs the poll rotation shared by the binary families and adapts the Yaesu and TenTec codecs to
 * the family interface. NextPoll alternates a status request with one of three further steps, and
 * the family's Pedir builds the bytes. The answer comes back to Recibir with the class of its
 * request, is decoded by the codec and is passed on through EnlaceFamilia. Values needed between
 * calls are kept as members: the turn and step, the last rig frequency, the Yaesu power memory and
 * the TenTec forward power.
 */
#include "rig/family_binary.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "rig/drivers/tentec/tentec_codec.h"

namespace zirko {

namespace {

Peticion DeBinaria(const PeticionBinaria& p, ClasePeticion clase) { return Peticion{p.bytes, p.longitud, clase}; }

// The row's identification, hexadecimal text, against the bytes received.
bool SameHex(const Bytes& bytes, const std::string& hex) {
  const std::string got = HexDeBytes(bytes);
  // Equal sizes are tested first, so std::equal cannot run past the end of hex. The cast is needed
  // because toupper is undefined for a negative char.
  return got.size() == hex.size() && std::equal(got.begin(), got.end(), hex.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

}  // namespace

// ---- The rotation ----

std::optional<Peticion> BinaryFamily::NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) {
  // A pending memory read comes before everything else and leaves the turn and step as they were,
  // so it repeats until Recibir sees its answer.
  if (MemoriaPendiente(r)) return Pedir(r, ClasePeticion::Memoria, rig_hz);
  // status_turn_ is true once the status turn has been taken, so the next call goes to the steps
  // below.
  if (!status_turn_) {
    status_turn_ = true;
    if (!r.PeticionEstado.empty()) return Pedir(r, ClasePeticion::Estado, rig_hz);
    return FamiliaDeFila::Pedir(r, ClasePeticion::Identificacion, rig_hz);
  }
  status_turn_ = false;
  // Cycles 1, 2, 3, 1; a starting value of 0 also leads to 1.
  step_ = step_ % 3 + 1;
  // Steps without a request are passed over in the same turn, but step_ does not move with them.
  // If only step 3 has a request, it is sent on each of the three turns. The search does not wrap,
  // so a turn that starts at an empty step 3 polls nothing.
  for (int step = step_; step <= 3; ++step) {
    const ClasePeticion t = steps_[step - 1];
    // Squelch is not asked for while transmitting, and the turn ends here without trying the later
    // steps.
    if (t == ClasePeticion::Ocupado && keyed) return std::nullopt;
    auto pedido = Pedir(r, t, rig_hz);
    // The Yaesu Pedir returns a request even when the row's command is empty, so the bytes have to
    // be checked as well.
    if (pedido && !pedido->bytes.empty()) return pedido;
  }
  return std::nullopt;
}

// ---- Binary Yaesu ----

FamilyTraits FamiliaYaesu::Traits() const {
  return {.framing = Framing::Length, .poll_ms = 200, .answer_timeout_ms = 600};
}

Probe FamiliaYaesu::OpeningProbe(const RegistroEmisora& r, bool) {
  // The start command goes ahead of the identification request; it is empty for models that need
  // none.
  return {{r.ComandoInicio, r.PeticionIdentificacion}, r.LongitudRespuestaIdentificacion};
}

// Needs exactly the expected number of bytes. An identification byte, when the row has one,
// settles the result alone: the FT-990 must have 90 in byte 5. Otherwise the answer is accepted
// unless the echo byte matches.
Verdict FamiliaYaesu::Judge(const RegistroEmisora& r, Bytes& received, size_t count, int expected) {
  if (expected <= 0 || count != static_cast<size_t>(expected)) return Verdict::Rejected;
  if (r.PosicionIdentificacion != 0) {
    const size_t i = r.PosicionIdentificacion - 1;
    if (i >= received.size()) return Verdict::Rejected;
    return SameHex({received[i]}, r.Identificacion) ? Verdict::Found : Verdict::Rejected;
  }
  if (r.PosicionEco != 0) {
    const size_t i = r.PosicionEco - 1;
    if (i < received.size() && SameHex({received[i]}, r.ByteEco)) return Verdict::Rejected;
  }
  return Verdict::Found;
}

AjusteEmisora FamiliaYaesu::AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) {
  return {yaesu::AplicarComandosYaesu(r, o.bloqueo, o.sintonizador), {}};
}

ComandosRanura FamiliaYaesu::ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste&,
                                               bool ptt) {
  // Recibir gets no frequency, so it picks the band group from the last one given here or to
  // Pedir.
  rig_hz_ = rig_hz;
  return yaesu::ComandoFrecuenciaYaesu(r, rig_hz, ptt);
}

ComandosRanura FamiliaYaesu::ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) {
  // Without a matching power reading in memoria_ there is no command, and the empty result writes
  // no slot.
  if (auto c = yaesu::ComandoPotenciaYaesu(r, nivel, rig_hz, memoria_)) return {*c};
  return {};
}

std::optional<Peticion> FamiliaYaesu::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) {
  rig_hz_ = rig_hz;
  switch (tipo) {
    case ClasePeticion::Estado:
      return DeBinaria(yaesu::PedirEstadoYaesu(r), tipo);
    case ClasePeticion::Potencia:
      return DeBinaria(yaesu::PedirPotenciaYaesu(r, rig_hz), tipo);
    case ClasePeticion::Ocupado:
      return DeBinaria(yaesu::PedirSquelchYaesu(r), tipo);
    case ClasePeticion::Medidor:
      return DeBinaria(yaesu::PedirMedidorYaesu(r), tipo);
    case ClasePeticion::Memoria:
      return DeBinaria(yaesu::PedirMemoriaYaesu(r), tipo);
    default:
      return FamiliaDeFila::Pedir(r, tipo, rig_hz);
  }
}

bool FamiliaYaesu::MemoriaPendiente(const RegistroEmisora& r) const {
  // Models without this request are never pending, so their rotation starts at once.
  return !r.PeticionMemoria1.empty() && !memoria1_;
}

void FamiliaYaesu::Reiniciar() {
  // Dropping the reading blocks power writes until a new one arrives, and clearing memoria1_ makes
  // the memory request go out again.
  memoria_.reset();
  memoria1_ = false;
}

void FamiliaYaesu::Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
                           EnlaceFamilia& enlace) {
  switch (tipo) {
    case ClasePeticion::Estado:
      // During the hold the answer is dropped, not stored for later.
      if (!enlace.RetencionFrecuencia()) {
        if (auto hz = yaesu::LeerFrecuenciaYaesu(r, respuesta)) enlace.FrecuenciaLeida(*hz);
      }
      break;
    case ClasePeticion::Potencia:
      if (auto p = yaesu::LeerPotenciaYaesu(r, respuesta, rig_hz_)) {
        // Kept even while the bar is held, so a write can use the latest flag and second byte.
        memoria_ = p->memoria;
        if (!enlace.RetencionPotencia()) enlace.PotenciaLeida(p->barra);
      }
      break;
    case ClasePeticion::Ocupado:
      if (auto a = yaesu::AvisoSquelchYaesu(r, respuesta, enlace.PTTActivo(), enlace.SquelchRetenido())) {
        enlace.AvisoSquelch(*a);
      }
      break;
    case ClasePeticion::Medidor:
      if (auto s = yaesu::LecturaSWRYaesu(r, respuesta, enlace.PTTActivo())) enlace.LecturaSWR(*s);
      break;
    case ClasePeticion::Memoria:
      // The content is not decoded; its arrival is enough to let the rotation go on.
      memoria1_ = true;
      break;
    default:
      break;
  }
  // Reported for each answer, including those that could not be decoded or were dropped by a hold.
  enlace.RespuestaRecibida();
}

// ---- TenTec ----

FamilyTraits FamiliaTenTec::Traits() const { return {.framing = Framing::Length, .poll_ms = 50}; }

// An expected length of 0 leaves Judge to accept an answer of any length from one byte up.
Probe FamiliaTenTec::OpeningProbe(const RegistroEmisora& r, bool) { return {{r.PeticionIdentificacion}, 0}; }

Verdict FamiliaTenTec::Judge(const RegistroEmisora& r, Bytes& received, size_t count, int expected) {
  // Unlike the Yaesu test, extra bytes are allowed; only an empty or short answer fails.
  if (count < 1 || count < static_cast<size_t>(expected)) return Verdict::Rejected;
  if (r.PosicionIdentificacion == 0) return Verdict::Found;
  const size_t i = r.PosicionIdentificacion - 1;
  // The identification takes two bytes: position 2 gives i = 1 and needs at least three bytes
  // received.
  if (i + 2 > received.size()) return Verdict::Rejected;
  return SameHex(Bytes(received.begin() + i, received.begin() + i + 2), r.Identificacion) ? Verdict::Found
                                                                                          : Verdict::Rejected;
}

AjusteEmisora FamiliaTenTec::AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) {
  tentec::AjusteTentec a =
      tentec::AplicarComandosTentec(r, o.ganancia_af_tentec, o.potencia_tentec, o.bloqueo, o.sintonizador);
  // Only the command list is moved out, so the other members of a can still be read here. The last
  // flag needs both a power bar and a row that asks for power on connecting.
  return {std::move(a.comandos), {a.muestra_af, a.barra, a.barra && r.PotenciaAlConectar}};
}

ComandosRanura FamiliaTenTec::ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste&,
                                                bool) {
  return tentec::ComandoFrecuenciaTentec(r, rig_hz);
}

ComandosRanura FamiliaTenTec::ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t) {
  return {tentec::ComandoPotenciaTentec(r, nivel)};
}

std::optional<Peticion> FamiliaTenTec::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) {
  switch (tipo) {
    case ClasePeticion::Estado:
      return DeBinaria(tentec::PedirEstadoTentec(r), tipo);
    case ClasePeticion::PotenciaDirecta:
      // No request lets NextPoll try the next step in the same turn.
      if (r.PeticionPotenciaDirecta.empty()) return std::nullopt;
      return DeBinaria(tentec::PedirPotenciaDirectaTentec(r), tipo);
    case ClasePeticion::PotenciaReflejada:
      if (r.PeticionPotenciaReflejada.empty()) return std::nullopt;
      return DeBinaria(tentec::PedirPotenciaReflejadaTentec(r), tipo);
    default:
      return FamiliaDeFila::Pedir(r, tipo, rig_hz);
  }
}

void FamiliaTenTec::Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
                            EnlaceFamilia& enlace) {
  switch (tipo) {
    case ClasePeticion::Estado:
      if (!enlace.RetencionFrecuencia()) {
        if (auto hz = tentec::LeerFrecuenciaTentec(r, respuesta)) enlace.FrecuenciaLeida(*hz);
      }
      break;
    case ClasePeticion::PotenciaDirecta:
      if (auto v = tentec::LeerPotenciaTentec(respuesta)) {
        // Kept for the reflected answer, which is judged against the latest forward reading.
        directa_ = *v;
        // A forward reading alone is never high; it shows the SWR option.
        enlace.LecturaSWR(false);
      }
      break;
    case ClasePeticion::PotenciaReflejada:
      if (auto v = tentec::LeerPotenciaTentec(respuesta)) {
        // When not keyed the reading is reported as not high, whatever the two powers are.
        enlace.LecturaSWR(enlace.PTTActivo() && tentec::SWRExcesivo(directa_, *v));
      }
      break;
    default:
      break;
  }
  enlace.RespuestaRecibida();
}

}  // namespace zirko
