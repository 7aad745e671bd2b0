// What the CAT engine asks of a protocol family: the set-up commands when the
// rig is found, the command builders, the poll requests, and the decoding of
// what the rig answers. The engine owns the port, the slots, the timers and
// the framing of answers; a family only turns values into bytes and back.
//
// FamiliaDeFila holds what the families share from the row (the copiers of
// PTT, tuner and antenna texts, the poll requests read from the row); a
// protocol whose codec is not attached gets FamiliaSinCodec, which decodes
// nothing and builds no frequency or power command.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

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

// Options of the setup window that the set-up commands read.
struct OpcionesAjuste {
  bool bloqueo = false;         // chkLock
  bool proteccion_swr = false;  // chkSWRProtection
  EstadoSintonizador sintonizador = EstadoSintonizador::Desconocido;
  bool conector_trasero = false;  // the rig's rear connector carries the audio
  int ganancia_af_tentec = 128;   // the TenTec AF bar
  int potencia_tentec = 30;       // the TenTec power saved
};

class FamiliaCAT {
 public:
  virtual ~FamiliaCAT() = default;

  virtual ComandosRanura AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) = 0;
  // `ptt`: the transmitter is keyed (a model may tune with another opcode then).
  virtual ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                           bool ptt) = 0;
  virtual ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) = 0;
  // PTT on/off into slots 1/2, tuner on/off into 36/35.
  virtual ComandosRanura ComandoPTT(const RegistroEmisora& r, bool activar) = 0;
  virtual ComandosRanura ComandoSintonizador(const RegistroEmisora& r, bool encender) = 0;
  // Slot 38 := the command for antenna k (1..4); none queues nothing.
  virtual std::optional<ComandoRanura> ComandoAntena(const RegistroEmisora& r, int k) = 0;

  // A poll request of the given kind; none when the model lacks it.
  virtual std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) = 0;
  // While true the binary poll sends only the memory read.
  virtual bool MemoriaPendiente(const RegistroEmisora& r) const = 0;
  // Forget what a previous connection stored.
  virtual void Reiniciar() = 0;

  // What the rig sent: for CI-V every received chunk; for the other families
  // one whole answer (text up to its ";", binary the expected bytes).
  virtual void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
                       EnlaceFamilia& enlace) = 0;
};

// The families that send the row's own texts: PTT on/off, tuner on/off and
// the antenna commands copied from the row, and the poll requests read from
// it. They keep nothing between connections and wait for no memory read
// unless they say otherwise.
class FamiliaDeFila : public FamiliaCAT {
 public:
  ComandosRanura ComandoPTT(const RegistroEmisora& r, bool activar) override;
  ComandosRanura ComandoSintonizador(const RegistroEmisora& r, bool encender) override;
  std::optional<ComandoRanura> ComandoAntena(const RegistroEmisora& r, int k) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  bool MemoriaPendiente(const RegistroEmisora& r) const override;
  void Reiniciar() override;
};

// A protocol with no codec attached: it sends the row's texts and polls, but
// builds no set-up, frequency or power command and decodes nothing.
class FamiliaSinCodec final : public FamiliaDeFila {
 public:
  ComandosRanura AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
               EnlaceFamilia& enlace) override;
};

// CI-V over the codec and driver of rig/drivers/civ.
class FamiliaCIV : public FamiliaCAT {
 public:
  ComandosRanura AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  ComandosRanura ComandoPTT(const RegistroEmisora& r, bool activar) override;
  ComandosRanura ComandoSintonizador(const RegistroEmisora& r, bool encender) override;
  std::optional<ComandoRanura> ComandoAntena(const RegistroEmisora& r, int k) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  // No memory read to wait for; the driver follows the link it is handed.
  bool MemoriaPendiente(const RegistroEmisora&) const override { return false; }
  void Reiniciar() override {}
  // Runs inside the engine's receive call: the rig found by one of its
  // frames leaves the driver that decodes it in place.
  void Recibir(const RegistroEmisora& r, ClasePeticion, const Bytes& trozo, EnlaceFamilia& enlace) override;

 private:
  std::unique_ptr<civ::DriverCIV> driver_;
  EnlaceFamilia* enlace_ = nullptr;
};

// The text-command family over its codec (rig/drivers/text): "AI0;" and the
// row's set-up commands, "FA;", "PC;", "BY;" and the meter request, and the
// frequency, busy, meter and power answers.
class FamiliaTexto : public FamiliaDeFila {
 public:
  ComandosRanura AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  void Recibir(const RegistroEmisora& r, ClasePeticion, const Bytes& respuesta, EnlaceFamilia& enlace) override;

 private:
  int64_t rig_hz_ = 0;
};

// The family of a protocol (FamiliaSinCodec for none).
std::unique_ptr<FamiliaCAT> CrearFamilia(int protocolo);

}  // namespace zirko
