// The binary Yaesu and TenTec families on the CAT engine, over their codecs
// (rig/drivers/yaesu, rig/drivers/tentec): the engine frames each answer by
// the length its request announced and hands it over whole.
//
// Their poll rotation: the status (or, lacking one, the identification)
// every other tick, and three requests in turn between, a request the model
// lacks passing its turn to the next in the same tick.
#pragma once

#include <array>
#include <optional>

#include "rig/drivers/yaesu/yaesu_codec.h"
#include "rig/family_hooks.h"

namespace zirko {

class BinaryFamily : public FamiliaDeFila {
 public:
  std::optional<Peticion> NextPoll(const RegistroEmisora& r, bool keyed, int64_t rig_hz) override;

 protected:
  using Steps = std::array<ClasePeticion, 3>;
  explicit BinaryFamily(const Steps& steps) : steps_(steps) {}
  // While true the rotation sends only the memory read.
  virtual bool MemoriaPendiente(const RegistroEmisora& r) const = 0;

 private:
  Steps steps_;
  bool status_turn_ = false;  // the status was asked on the last tick
  int step_ = 0;
};

class FamiliaYaesu : public BinaryFamily {
 public:
  FamiliaYaesu() : BinaryFamily({ClasePeticion::Medidor, ClasePeticion::Potencia, ClasePeticion::Ocupado}) {}
  // Always two.
  int BitsParada(std::string_view) const override { return 2; }
  // The probe is the row's start command and identification request; the
  // answer must have the announced length, and the identification byte (or
  // no echo of the request's filler byte where the row has none).
  FamilyTraits Traits() const override;
  Probe OpeningProbe(const RegistroEmisora& r, bool handshake) override;
  Verdict Judge(const RegistroEmisora& r, Bytes& received, size_t count, int expected) override;
  AjusteEmisora AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  void Reiniciar() override;
  void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta, EnlaceFamilia& enlace) override;

 protected:
  bool MemoriaPendiente(const RegistroEmisora& r) const override;

 private:
  std::optional<yaesu::MemoriaPotencia> memoria_;  // the power setting last read
  bool memoria1_ = false;                          // the first memory answer stored
  int64_t rig_hz_ = 0;
};

class FamiliaTenTec : public BinaryFamily {
 public:
  FamiliaTenTec()
      : BinaryFamily({ClasePeticion::PotenciaDirecta, ClasePeticion::PotenciaReflejada, ClasePeticion::Potencia}) {}
  // The probe is the row's identification request; any answer will do for a
  // row without an identification position, else the two bytes there must
  // match.
  FamilyTraits Traits() const override;
  Probe OpeningProbe(const RegistroEmisora& r, bool handshake) override;
  Verdict Judge(const RegistroEmisora& r, Bytes& received, size_t count, int expected) override;
  AjusteEmisora AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta, EnlaceFamilia& enlace) override;

 protected:
  // The TenTec reads no memory: the rotation never waits on one.
  bool MemoriaPendiente(const RegistroEmisora&) const override { return false; }

 private:
  float directa_ = 0.0f;
};

}  // namespace zirko
