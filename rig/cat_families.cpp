/*
 * Picks by protocol family the driver for received CAT text and the tune command, and builds the
 * TenTec gain command; the functions keep no state, so timers and decoding stay with the
 * ReceptorFamilias passed in.
 */
#include "rig/cat_families.h"

namespace zirko {

void DespacharRecepcionCAT(FamiliaProtocolo familia, ReceptorFamilias& r, const std::string& texto) {
  const bool texto_familia = familia == FamiliaProtocolo::Yaesu || familia == FamiliaProtocolo::Kenwood ||
                             familia == FamiliaProtocolo::TenTec;
  if (texto.empty() && texto_familia) return;
  // A leading NUL is no sign of life: the text still reaches the driver, but the watchdog is not
  // restarted.
  const bool vivo = !texto.empty() && texto[0] != '\0';
  switch (familia) {
    case FamiliaProtocolo::Icom:
      r.PausarSondeoIcom();
      r.RecibirIcom(texto);
      break;
    case FamiliaProtocolo::Kenwood:
      if (vivo) r.ReiniciarVigilancia();
      r.RecibirKenwood(texto);
      break;
    case FamiliaProtocolo::TenTec:
      if (vivo) r.ReiniciarVigilancia();
      r.RecibirTentec(texto);
      break;
    case FamiliaProtocolo::Yaesu:
      if (vivo) r.ReiniciarVigilancia();
      r.RecibirYaesu(texto);
      break;
    default:
      break;
  }
}

ComandoSintonia ComandoSintoniaDe(FamiliaProtocolo familia) {
  switch (familia) {
    case FamiliaProtocolo::Icom: return ComandoSintonia::Icom;
    case FamiliaProtocolo::Yaesu:
    case FamiliaProtocolo::Kenwood:
    case FamiliaProtocolo::TenTec: return ComandoSintonia::Texto;
    default: return ComandoSintonia::Ninguno;
  }
}

std::string ComandoGananciaTenTec(const std::string& letra, int valor_barra, bool mitad) {
  // The bar runs backwards: position 55 gives 200, or 100 when halved.
  int g = 255 - valor_barra;
  if (mitad) g /= 2;
  if (g < 0) g = 0;
  if (g > 255) g = 255;
  // The gain goes out as one raw byte, and the counted constructor keeps it even when it is 0.
  return letra + std::string(1, static_cast<char>(static_cast<unsigned char>(g))) + "\r";
}

}  // namespace zirko
