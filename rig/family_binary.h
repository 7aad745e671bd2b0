// The binary Yaesu and TenTec families on the CAT engine, over their codecs
// (rig/drivers/yaesu, rig/drivers/tentec): the engine frames each answer by
// the length its request announced and hands it over whole.
#pragma once

#include <optional>

#include "rig/drivers/yaesu/yaesu_codec.h"
#include "rig/family_hooks.h"

namespace zirko {

class FamiliaYaesu : public FamiliaDeFila {
 public:
  ComandosRanura AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  bool MemoriaPendiente(const RegistroEmisora& r) const override;
  void Reiniciar() override;
  void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta, EnlaceFamilia& enlace) override;

 private:
  std::optional<yaesu::MemoriaPotencia> memoria_;  // the power setting last read
  bool memoria1_ = false;                          // the first memory answer stored
  int64_t rig_hz_ = 0;
};

class FamiliaTenTec : public FamiliaDeFila {
 public:
  ComandosRanura AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) override;
  ComandosRanura ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste& o,
                                   bool ptt) override;
  ComandosRanura ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) override;
  std::optional<Peticion> Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) override;
  void Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta, EnlaceFamilia& enlace) override;

 private:
  float directa_ = 0.0f;
};

}  // namespace zirko
