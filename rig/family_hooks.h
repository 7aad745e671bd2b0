// What the CAT engine asks of a protocol family: its pace and the way its
// answers are framed, the probe sent on a candidate port and the judgement of
// what came back, the set-up commands when the rig is found, the command
// builders, the poll rotation, and the decoding of what the rig answers. The
// engine owns the port, the slots, the timers and the receive buffer; a
// family turns values into bytes and back and says what its bytes mean.
//
// FamiliaDeFila holds what the families share from the row (the copiers of
// PTT, tuner and antenna texts, the poll requests read from the row); a
// protocol whose codec is not attached gets FamiliaSinCodec, which decodes
// nothing and builds no frequency or power command.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rig/bytes.h"
#include "rig/command_slots.h"
#include "rig/drivers/civ/civ_driver.h"
#include "rig/model_table.h"

namespace zirko {

// The link state and readings a family reports to the engine.
using EnlaceFamilia = civ::EnlaceCIV;

// The kinds of poll request.
enum class ClasePeticion : uint8_t {
  Frecuencia,
  Medidor,
  Potencia,
  Ocupado,
  Estado,
  PotenciaDirecta,
  PotenciaReflejada,
  Memoria,
  Identificacion,
  SWR,
  Ninguna = 9,  // nothing to decode
};

// One request on the wire and the answer it expects (0 bytes: framed by the
// family's own end mark, or judged when the answer time-out expires).
struct Peticion {
  Bytes bytes;
  int longitud = 0;
  ClasePeticion tipo = ClasePeticion::Ninguna;
};

// How a family's answers are cut out of what the port receives.
enum class Framing : uint8_t {
  None,        // nothing is decoded
  Stream,      // every received chunk goes to the family, which frames it
  Terminator,  // an answer ends in the family's end mark
  Length,      // an answer is as long as its request announced
};

// A family's pace and framing.
struct FamilyTraits {
  Framing framing = Framing::None;
  char end_mark = ';';          // Terminator: the last byte of an answer
  int poll_ms = 100;            // the poll tick
  int answer_timeout_ms = 200;  // the answer time-out, unless the row sets its own
  // A candidate port that stays silent this long after the probe moves the
  // scan on to the next baud rate; 0 = the answer time-out alone judges.
  int silent_port_ms = 0;
  bool tune_on_connect = true;  // the dial is sent when the rig comes on line
  // An SWR reading shows the SWR protection option this long (0: until the
  // link drops or a scan starts).
  int swr_option_ms = 0;
};

// What goes out on a candidate port right after it opens, and the length of
// the answer expected (0: judged by what arrived when the time-out expires).
struct Probe {
  std::vector<Bytes> writes;
  int answer_length = 0;
};

// The judgement of a candidate when its answer time-out expires.
enum class Verdict {
  Wait,      // nothing to judge: the scan waits for its own timers
  Found,     // the rig answered: it comes on line
  Rejected,  // next candidate
  Retry,     // open the same candidate once more before rejecting it
};

// Options of the setup window that the set-up commands read.
struct OpcionesAjuste {
  bool bloqueo = false;         // chkLock
  bool proteccion_swr = false;  // chkSWRProtection
  EstadoSintonizador sintonizador = EstadoSintonizador::Desconocido;
  bool conector_trasero = false;  // the rig's rear connector carries the audio
  int ganancia_af_tentec = 128;   // the TenTec AF bar
  int potencia_tentec = 30;       // the TenTec power saved
  // The operator's base callsign is the one the settings name for the
  // model's alternate data mode (RegistroEmisora::ComandoModoDatosIndicativo).
  bool indicativo_modo_datos = false;
};

// What the set-up of a rig just found asks of the main window besides its
// commands: the TenTec AF gain bar shown, the power bar's range with the
// saved position on it, and that position sent to the rig at once.
struct ControlesEmisora {
  bool ganancia_af = false;
  std::optional<civ::BarraPotencia> barra;
  bool aplicar_potencia = false;
  bool operator==(const ControlesEmisora&) const = default;
};

// AplicarComandos' whole result.
struct AjusteEmisora {
  ComandosRanura comandos;
  ControlesEmisora controles;
};

class FamiliaCAT {
 public:
  virtual ~FamiliaCAT() = default;

  virtual FamilyTraits Traits() const = 0;
  // The stop bits of the CAT port at `velocidad` (the baud rate as the row
  // writes it); 8 data bits and no parity for every family.
  virtual int BitsParada(std::string_view velocidad) const;
  // `handshake`: the port was opened with RTS/CTS.
  virtual Probe OpeningProbe(const RegistroEmisora& r, bool handshake) = 0;
  // `received`: what the candidate sent since the probe (the engine's capped
  // buffer, which a recognised answer may consume); `count`: every byte
  // received, also those the cap dropped; `expected`: the answer length the
  // probe announced.
  virtual Verdict Judge(const RegistroEmisora& r, Bytes& received, size_t count, int expected) = 0;

  virtual AjusteEmisora AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) = 0;
  // `ptt`: the transmitter is keyed (a model may tune with another opcode then).
  virtual ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                           bool ptt) = 0;
  virtual ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) = 0;
  // PTT on/off into slots 1/2, tuner on/off into 36/35.
  virtual ComandosRanura ComandoPTT(const RegistroEmisora& r, bool activar) = 0;
  virtual ComandosRanura ComandoSintonizador(const RegistroEmisora& r, bool encender) = 0;
  // The model's tune command into slot 37.
  virtual ComandosRanura ComandoSintonizar(const RegistroEmisora& r) = 0;
  // Slot 38 := the command for antenna k (1..4); none queues nothing.
  virtual std::optional<ComandoRanura> ComandoAntena(const RegistroEmisora& r, int k) = 0;

  // A poll request of the given kind; none when the model lacks it.
  virtual std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) = 0;
  // The next request of the poll rotation, once per poll tick on line
  // (`keyed`: the transmitter is keyed, when no busy request goes out); none,
  // or one without bytes, sends nothing this tick.
  virtual std::optional<Peticion> NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) = 0;
  // Forget what a previous connection stored.
  virtual void Reiniciar() = 0;

  // What the rig sent: for CI-V every received chunk; for the other families
  // one whole answer (text up to its ";", binary the expected bytes).
  virtual void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
                       EnlaceFamilia& enlace) = 0;
};

// The families that send the row's own texts: PTT on/off, tuner on/off and
// the antenna commands copied from the row, and the poll requests read from
// it. They keep nothing between connections.
class FamiliaDeFila : public FamiliaCAT {
 public:
  ComandosRanura ComandoPTT(const RegistroEmisora& r, bool activar) override;
  ComandosRanura ComandoSintonizador(const RegistroEmisora& r, bool encender) override;
  ComandosRanura ComandoSintonizar(const RegistroEmisora& r) override;
  std::optional<ComandoRanura> ComandoAntena(const RegistroEmisora& r, int k) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  void Reiniciar() override;
};

// A protocol with no codec attached: it sends the row's texts and polls, but
// builds no set-up, frequency or power command and decodes nothing.
class FamiliaSinCodec final : public FamiliaDeFila {
 public:
  // Nothing is framed, at the default pace.
  FamilyTraits Traits() const override { return {}; }
  // Nothing goes out on a candidate port.
  Probe OpeningProbe(const RegistroEmisora&, bool) override { return {}; }
  // No answer is recognised: the scan waits for its own timers.
  Verdict Judge(const RegistroEmisora&, Bytes&, size_t, int) override { return Verdict::Wait; }
  AjusteEmisora AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> NextPoll(const RegistroEmisora&, bool, int64_t) override { return std::nullopt; }
  void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
               EnlaceFamilia& enlace) override;
};

// CI-V over the codec and driver of rig/drivers/civ.
class FamiliaCIV : public FamiliaCAT {
 public:
  // The rig's frames may come unasked: the answer time-out is armed on every
  // poll tick, and a quiet gap after each chunk holds the poll back.
  FamilyTraits Traits() const override;
  Probe OpeningProbe(const RegistroEmisora& r, bool handshake) override;
  // Recognition comes from a frame the driver decodes; a time-out rejects.
  Verdict Judge(const RegistroEmisora&, Bytes&, size_t, int) override { return Verdict::Rejected; }
  AjusteEmisora AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  ComandosRanura ComandoPTT(const RegistroEmisora& r, bool activar) override;
  ComandosRanura ComandoSintonizador(const RegistroEmisora& r, bool encender) override;
  ComandosRanura ComandoSintonizar(const RegistroEmisora& r) override;
  std::optional<ComandoRanura> ComandoAntena(const RegistroEmisora& r, int k) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  // SWR, busy, power, frequency.
  std::optional<Peticion> NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) override;
  void Reiniciar() override;
  // Runs inside the engine's receive call: the rig found by one of its
  // frames leaves the driver that decodes it in place.
  void Recibir(const RegistroEmisora& r, ClasePeticion, const Bytes& trozo, EnlaceFamilia& enlace) override;

 private:
  std::unique_ptr<civ::DriverCIV> driver_;
  EnlaceFamilia* enlace_ = nullptr;
  int step_ = 0;
};

// The text-command family over its codec (rig/drivers/text): "AI0;" and the
// row's set-up commands, "FA;", "PC;", "BY;" and the meter request, and the
// frequency, busy, meter and power answers.
class FamiliaTexto : public FamiliaDeFila {
 public:
  FamilyTraits Traits() const override;
  // Two at exactly "4800", the rate of the older rigs that want them; else one.
  int BitsParada(std::string_view velocidad) const override;
  // "ID;" for a row that knows its identification answer, else "FA;"; sent
  // twice unless the port has a handshake.
  Probe OpeningProbe(const RegistroEmisora& r, bool handshake) override;
  // Found on the identification (or any frequency) answer; a silent or wrong
  // candidate is tried once more before it is rejected.
  Verdict Judge(const RegistroEmisora& r, Bytes& received, size_t count, int expected) override;
  AjusteEmisora AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  // The frequency every other tick; meter, power and busy in turn between.
  std::optional<Peticion> NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) override;
  void Recibir(const RegistroEmisora& r, ClasePeticion, const Bytes& respuesta, EnlaceFamilia& enlace) override;

 private:
  Bytes ModoDatos(const RegistroEmisora& r) const;

  int64_t rig_hz_ = 0;
  // A row came on line for the operator its alternate data mode is for:
  // that mode stays, for every connection, until the program ends.
  bool modo_datos_indicativo_ = false;
  bool frequency_turn_ = false;  // the frequency was asked on the last tick
  int step_ = 0;
};

// The family's object (FamiliaSinCodec for none).
std::unique_ptr<FamiliaCAT> CrearFamilia(FamiliaProtocolo familia);

}  // namespace zirko
