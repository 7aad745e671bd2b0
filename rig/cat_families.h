// The protocol families' share of the CAT link: which family driver gets the
// bytes the CAT port received, which tune command a family uses, and the
// TenTec AF-gain command.
#pragma once

#include <string>

#include "rig/command_slots.h"
#include "rig/rig.h"

namespace zirko {

// The family drivers' receive side.
class ReceptorFamilias {
 public:
  virtual ~ReceptorFamilias() = default;
  // CI-V: tmrTimeOutPuertoIcom and tmrSistemaIcom stopped,
  // tmrMargenTranquilidadIcom stopped and started again.
  virtual void PausarSondeoIcom() = 0;
  // frmRig.tmrDetectarCorteEmisora stopped and started again (the rig is alive).
  virtual void ReiniciarVigilancia() = 0;
  virtual void RecibirIcom(const std::string& texto) = 0;
  virtual void RecibirYaesu(const std::string& texto) = 0;
  virtual void RecibirKenwood(const std::string& texto) = 0;
  virtual void RecibirTentec(const std::string& texto) = 0;
};

// Hands what the CAT port received to the driver of the family. The first
// character's code decides whether the rig is alive; an empty read reaches
// only a CI-V driver. No driver for the family: the text is dropped.
void DespacharRecepcionCAT(FamiliaProtocolo familia, ReceptorFamilias& r, const std::string& texto);

// The tune command of a family: CI-V has its own, the text families share one.
enum class ComandoSintonia { Ninguno, Icom, Texto };
ComandoSintonia ComandoSintoniaDe(FamiliaProtocolo familia);

// The TenTec AF gain command: letter, one byte, CR. `mitad`: the model's row
// halves the gain (GananciaAFMitad).
std::string ComandoGananciaTenTec(const std::string& letra, int valor_barra, bool mitad);

}  // namespace zirko
