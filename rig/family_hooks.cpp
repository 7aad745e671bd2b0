/*
 * Builds the commands and poll requests sent to a rig and passes its answers on as readings, for
 * the CI-V family, the text family and a family without a codec. CrearFamilia picks the object;
 * the engine then calls OpeningProbe and Judge while it scans, AplicarComandos once a rig is
 * found, and NextPoll on the poll ticks. NextPoll chooses a kind of request and leaves the bytes
 * to Pedir, and what comes back goes to Recibir, which reports through the EnlaceFamilia it is
 * handed. The rotation counters live in the family objects and carry over between connections.
 */
#include "rig/family_hooks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "rig/drivers/answers.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/drivers/text/text_codec.h"
#include "rig/family_binary.h"

namespace zirko {

namespace {

// An empty row text means the model lacks that request, so the caller gets no request instead of
// one without bytes.
std::optional<Peticion> DeFila(const Bytes& bytes, int longitud, ClasePeticion tipo) {
  if (bytes.empty()) return std::nullopt;
  return Peticion{bytes, longitud, tipo};
}

// The length is tested first, so std::equal cannot read past the end of a shorter b.
bool StartsWith(const Bytes& b, std::string_view p) {
  return b.size() >= p.size() && std::equal(p.begin(), p.end(), b.begin());
}

bool Contains(const Bytes& b, const Bytes& needle) {
  // std::search finds an empty needle at the start, so without this test an empty pattern would
  // match whatever had arrived.
  if (needle.empty()) return false;
  return std::search(b.begin(), b.end(), needle.begin(), needle.end()) != b.end();
}

// "FA" followed by a digit, whatever the frequency.
bool ContainsFrequencyAnswer(const Bytes& b) {
  // The bound is written as i + 2 because size() - 2 would wrap round on a buffer of fewer than
  // two bytes. The digit test keeps an echoed "FA;" request from passing as an answer: "FA0"
  // matches, "FA;" does not.
  for (size_t i = 0; i + 2 < b.size(); ++i) {
    if (b[i] == 'F' && b[i + 1] == 'A' && b[i + 2] >= '0' && b[i + 2] <= '9') return true;
  }
  return false;
}

}  // namespace

int FamiliaCAT::BitsParada(std::string_view) const { return 1; }

// ---- From the row ----

ComandosRanura FamiliaDeFila::ComandoPTT(const RegistroEmisora& r, bool activar) {
  if (activar) return {{kRanuraPTTOn, r.ComandoPTTOn}};
  return {{kRanuraPTTOff, r.ComandoPTTOff}};
}

ComandosRanura FamiliaDeFila::ComandoSintonizador(const RegistroEmisora& r, bool encender) {
  if (encender) return {{kRanuraSintonizadorOn, r.ComandoSintonizadorOn}};
  return {{kRanuraSintonizadorOff, r.ComandoSintonizadorOff}};
}

ComandosRanura FamiliaDeFila::ComandoSintonizar(const RegistroEmisora& r) { return {ComandoSintonizarTexto(r)}; }

std::optional<ComandoRanura> FamiliaDeFila::ComandoAntena(const RegistroEmisora& r, int k) {
  // k is checked before it indexes the row: antennas 1 to 4 are elements 0 to 3. An antenna
  // without a text gives no command, so nothing is queued for it.
  if (k < 1 || k > 4 || r.ComandoAntena[k - 1].empty()) return std::nullopt;
  return ComandoRanura{kRanuraAntena, r.ComandoAntena[k - 1]};
}

std::optional<Peticion> FamiliaDeFila::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) {
  switch (tipo) {
    case ClasePeticion::Estado:
      return DeFila(r.PeticionEstado, r.LongitudRespuestaEstado, tipo);
    case ClasePeticion::Medidor:
      return DeFila(r.PeticionMedidor, r.LongitudRespuestaMedidor, tipo);
    case ClasePeticion::Potencia:
      // GrupoPotencia counts its groups from 1, hence the - 1. This is the one request here that
      // depends on the frequency.
      return DeFila(r.PeticionPotencia[GrupoPotencia(rig_hz) - 1], r.LongitudRespuestaPotencia, tipo);
    case ClasePeticion::Ocupado:
      return DeFila(r.PeticionOcupado, r.LongitudRespuestaOcupado, tipo);
    case ClasePeticion::PotenciaDirecta:
      return DeFila(r.PeticionPotenciaDirecta, 0, tipo);
    case ClasePeticion::PotenciaReflejada:
      return DeFila(r.PeticionPotenciaReflejada, 0, tipo);
    case ClasePeticion::Memoria:
      return DeFila(r.PeticionMemoria1, r.LongitudMemoria1, tipo);
    case ClasePeticion::Identificacion:
      // The request goes out under the kind Ninguna, not Identificacion, so Recibir is not told
      // that the answer is an identification.
      return DeFila(r.PeticionIdentificacion, r.LongitudRespuestaIdentificacion, ClasePeticion::Ninguna);
    default:
      return std::nullopt;
  }
}

void FamiliaDeFila::Reiniciar() {
  // The row's texts are read afresh for every command and poll: nothing of
  // the last connection is kept here to forget.
}

// ---- No codec ----

AjusteEmisora FamiliaSinCodec::AplicarComandos(const RegistroEmisora&, const OpcionesAjuste&) { return {}; }

ComandosRanura FamiliaSinCodec::ComandoFrecuencia(const RegistroEmisora&, int64_t, const OpcionesAjuste&, bool) {
  return {};
}

ComandosRanura FamiliaSinCodec::ComandoPotencia(const RegistroEmisora&, int, int64_t) { return {}; }

void FamiliaSinCodec::Recibir(const RegistroEmisora&, ClasePeticion, const Bytes&, EnlaceFamilia&) {}

// ---- CI-V ----

FamilyTraits FamiliaCIV::Traits() const {
  // A port that stays silent is given up after 500 ms, half the answer time-out. The poll tick
  // keeps its default of 100 ms.
  return {.framing = Framing::Stream, .answer_timeout_ms = 1000, .silent_port_ms = 500, .tune_on_connect = false};
}

Probe FamiliaCIV::OpeningProbe(const RegistroEmisora& r, bool) {
  // The frequency argument can be 0 because this family's Pedir ignores it. The same request is
  // written twice, and no answer length is announced since the driver frames the stream.
  auto pedido = Pedir(r, ClasePeticion::Frecuencia, 0);
  if (!pedido) return {};
  return {{pedido->bytes, pedido->bytes}, 0};
}

void FamiliaCIV::Reiniciar() {
  // Nothing of a connection is kept: the driver follows the link it is
  // handed, and the rotation's step carries over from one connection to the
  // next, as every poll counter does.
}

std::optional<Peticion> FamiliaCIV::NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) {
  // step_ runs 1, 2, 3, 4 and back to 1, starting from 0, so each kind is asked once in four
  // ticks: at 100 ms a tick, the frequency at best every 400 ms.
  step_ = step_ % 4 + 1;
  switch (step_) {
    case 1: return Pedir(r, ClasePeticion::SWR, rig_hz);
    // While keyed, the busy turn is spent without a request; it is not passed on to the next kind.
    case 2: return keyed ? std::nullopt : Pedir(r, ClasePeticion::Ocupado, rig_hz);
    case 3: return Pedir(r, ClasePeticion::Potencia, rig_hz);
    default: return Pedir(r, ClasePeticion::Frecuencia, rig_hz);
  }
}

AjusteEmisora FamiliaCIV::AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) {
  // The row's lock and tuner texts serve only as signs that the model has those functions; the
  // bytes come from the codec. Without a tuner text the state goes in as Desconocido, whatever the
  // window says.
  return {civ::AplicarComandosIcom(civ::ParametrosCIV::DeRegistro(r), o.bloqueo && !r.ComandoBloqueoOn.empty(),
                                   r.ComandoSintonizadorOn.empty() ? EstadoSintonizador::Desconocido
                                                                   : o.sintonizador),
          {}};
}

ComandosRanura FamiliaCIV::ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                             bool) {
  return civ::ComandoFrecuenciaIcom(civ::ParametrosCIV::DeRegistro(r), rig_hz, o.conector_trasero);
}

ComandosRanura FamiliaCIV::ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t) {
  return {civ::ComandoPotenciaIcom(civ::ParametrosCIV::DeRegistro(r), nivel)};
}

ComandosRanura FamiliaCIV::ComandoPTT(const RegistroEmisora& r, bool activar) {
  const auto p = civ::ParametrosCIV::DeRegistro(r);
  return {activar ? civ::ComandoPTTOnIcom(p) : civ::ComandoPTTOffIcom(p)};
}

ComandosRanura FamiliaCIV::ComandoSintonizador(const RegistroEmisora& r, bool encender) {
  const auto p = civ::ParametrosCIV::DeRegistro(r);
  return {encender ? civ::ComandoTunerOnIcom(p) : civ::ComandoTunerOffIcom(p)};
}

ComandosRanura FamiliaCIV::ComandoSintonizar(const RegistroEmisora& r) {
  return {civ::ComandoSintonizarIcom(civ::ParametrosCIV::DeRegistro(r))};
}

std::optional<ComandoRanura> FamiliaCIV::ComandoAntena(const RegistroEmisora& r, int k) {
  return civ::ComandoAntenaIcom(civ::ParametrosCIV::DeRegistro(r), k);
}

std::optional<Peticion> FamiliaCIV::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t) {
  const auto p = civ::ParametrosCIV::DeRegistro(r);
  switch (tipo) {
    case ClasePeticion::Frecuencia:
      return Peticion{civ::PedirFrecuenciaIcom(p), 0, tipo};
    case ClasePeticion::SWR:
      return Peticion{civ::PedirSWRIcom(p), 0, tipo};
    case ClasePeticion::Ocupado:
      return Peticion{civ::PedirSquelchIcom(p), 0, tipo};
    case ClasePeticion::Potencia:
      return Peticion{civ::PedirPotenciaIcom(p), 0, tipo};
    default:
      return std::nullopt;
  }
}

void FamiliaCIV::Recibir(const RegistroEmisora& r, ClasePeticion, const Bytes& trozo, EnlaceFamilia& enlace) {
  // The driver is made on the first chunk and again only when another link object arrives,
  // compared by address. In between it is kept, so one driver sees the successive chunks of a
  // stream.
  if (!driver_ || enlace_ != &enlace) {
    driver_ = std::make_unique<civ::DriverCIV>(enlace);
    enlace_ = &enlace;
  }
  driver_->RecibirIcom(r, trozo);
}

// ---- Text commands ----

FamilyTraits FamiliaTexto::Traits() const {
  return {.framing = Framing::Terminator, .end_mark = ';', .swr_option_ms = 4000};
}

int FamiliaTexto::BitsParada(std::string_view velocidad) const { return velocidad == "4800" ? 2 : 1; }

Probe FamiliaTexto::OpeningProbe(const RegistroEmisora& r, bool handshake) {
  // Judge makes the same "ID" test on the row; the two must agree, or the probe would ask for one
  // answer and the judgement look for another.
  const Bytes pedido = BytesDeTexto(StartsWith(r.RespuestaIdentificacion, "ID") ? "ID;" : "FA;");
  if (handshake) return {{pedido}, 0};
  return {{pedido, pedido}, 0};
}

Verdict FamiliaTexto::Judge(const RegistroEmisora& r, Bytes& received, size_t, int) {
  // The answer is searched for anywhere in the buffer, so bytes that came ahead of it do no harm.
  const bool seen = StartsWith(r.RespuestaIdentificacion, "ID") ? Contains(received, r.RespuestaIdentificacion)
                                                                 : ContainsFrequencyAnswer(received);
  if (!seen) return Verdict::Retry;
  // Emptying the engine's buffer keeps the probe's answer from being read as the start of a later
  // one.
  received.clear();
  return Verdict::Found;
}

std::optional<Peticion> FamiliaTexto::NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) {
  // Six ticks make a full round: frequency, meter, frequency, power, frequency, busy. At 100 ms a
  // tick the frequency is asked every 200 ms and each of the others every 600 ms.
  if (!frequency_turn_) {
    frequency_turn_ = true;
    return Pedir(r, ClasePeticion::Frecuencia, rig_hz);
  }
  frequency_turn_ = false;
  step_ = step_ % 3 + 1;
  switch (step_) {
    case 1: return Pedir(r, ClasePeticion::Medidor, rig_hz);
    case 2: return Pedir(r, ClasePeticion::Potencia, rig_hz);
    default: return keyed ? std::nullopt : Pedir(r, ClasePeticion::Ocupado, rig_hz);
  }
}

Bytes FamiliaTexto::ModoDatos(const RegistroEmisora& r) const {
  return texto::ModoDatos(r, modo_datos_indicativo_ ? std::optional<Bytes>(r.ComandoModoDatosIndicativo) : std::nullopt);
}

AjusteEmisora FamiliaTexto::AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) {
  // The flag must be set before the next line calls ModoDatos, so that this very set-up already
  // uses the alternate mode.
  if (o.indicativo_modo_datos && !r.ComandoModoDatosIndicativo.empty()) modo_datos_indicativo_ = true;
  return {texto::AplicarComandosKenwood(r, ModoDatos(r), {o.bloqueo, o.proteccion_swr, o.sintonizador}), {}};
}

ComandosRanura FamiliaTexto::ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste&,
                                               bool) {
  rig_hz_ = rig_hz;
  return texto::ComandoFrecuenciaKenwood(r, rig_hz, ModoDatos(r));
}

ComandosRanura FamiliaTexto::ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) {
  return {texto::ComandoPotenciaKenwood(r, nivel, rig_hz)};
}

std::optional<Peticion> FamiliaTexto::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) {
  // Kept for Recibir, which has no frequency parameter and gives this value to the codec as the
  // one in force when the answer is read.
  rig_hz_ = rig_hz;
  switch (tipo) {
    case ClasePeticion::Frecuencia:
      return Peticion{texto::PedirFrecuenciaKenwood(), 0, tipo};
    case ClasePeticion::Potencia:
      return Peticion{texto::PedirPotenciaKenwood(), 0, tipo};
    case ClasePeticion::Ocupado:
      return Peticion{texto::PedirSquelchKenwood(), 0, tipo};
    case ClasePeticion::Medidor:
      return Peticion{texto::PedirMedidorKenwood(r), 0, tipo};
    default:
      return std::nullopt;
  }
}

void FamiliaTexto::Recibir(const RegistroEmisora& r, ClasePeticion, const Bytes& respuesta, EnlaceFamilia& enlace) {
  // The codec gets the link's present state by value and returns a single reading; reporting it to
  // the link is left to the switch below. The kind of the request is not passed on, so an answer
  // is told by its own content.
  const texto::EstadoTexto e{enlace.PTTActivo(), enlace.RetencionFrecuencia(), enlace.RetencionPotencia(),
                             enlace.SquelchRetenido(), rig_hz_};
  const texto::LecturaTexto l = texto::ProcesarRespuestaKenwood(r, respuesta, e);
  using Tipo = texto::LecturaTexto::Tipo;
  switch (l.tipo) {
    case Tipo::Descartada:
      return;  // nothing to read (its chunk kept the link alive)
    case Tipo::Frecuencia:
      enlace.FrecuenciaLeida(l.hz);
      break;
    case Tipo::Squelch:
      enlace.AvisoSquelch(l.mostrar);
      break;
    case Tipo::SWR:
      enlace.LecturaSWR(l.alta);
      break;
    case Tipo::Potencia:
      enlace.PotenciaLeida(l.barra);
      break;
    // Another kind of reading has nothing to report but still counts as an answer, as it reaches
    // RespuestaRecibida below; a discarded one returns before it.
    default:
      break;
  }
  enlace.RespuestaRecibida();
}

std::unique_ptr<FamiliaCAT> CrearFamilia(FamiliaProtocolo familia) {
  switch (familia) {
    case FamiliaProtocolo::CIV:
      return std::make_unique<FamiliaCIV>();
    case FamiliaProtocolo::Texto:
      return std::make_unique<FamiliaTexto>();
    case FamiliaProtocolo::Yaesu:
      return std::make_unique<FamiliaYaesu>();
    case FamiliaProtocolo::TenTec:
      return std::make_unique<FamiliaTenTec>();
    // An unlisted family still gets an object, so the result is never null. The caller owns it,
    // and its poll counters start afresh.
    default:
      return std::make_unique<FamiliaSinCodec>();
  }
}

}  // namespace zirko
