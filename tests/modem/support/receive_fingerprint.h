// Fingerprints of everything the receive chain produces over one synthesized
// transmission: every decode, every waterfall line and scroll, the level peak
// after every block, every analysis row the spectrum writes (as it stands
// after the block) and, at the end, the whole analysis and candidate tables.
// Each is an FNV-1a hash of the exact bytes, so any change of arithmetic or
// order shows.
#pragma once

#include <cstdint>

#include "tools/zirko-modem/synth.h"

namespace zirko::prueba {

struct HuellasRecepcion {
  uint64_t decodificaciones = 0;
  uint64_t waterfall = 0;
  uint64_t nivel = 0;
  uint64_t tablas = 0;
  int decodificadas = 0;
  int lineas = 0;
};

HuellasRecepcion HuellasDeRecepcion(const OpcionesSintesis& o);

// One transmission and the fingerprints recorded for it.
struct CasoHuella {
  const char* nombre;
  int32_t dial;
  bool largo;
  const char* indicativo;
  double snr_db;
  double deriva_hz;  // from chip 900
  HuellasRecepcion esperado;
};

// Runs the case and expects its recorded fingerprints (GoogleTest checks;
// prints the fingerprints it found, ready to paste).
void ComprobarHuellas(const CasoHuella& c);

}  // namespace zirko::prueba
