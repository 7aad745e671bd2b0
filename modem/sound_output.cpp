#include "modem/sound_output.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace zirko {

namespace {

// Nearest whole number, halves to even, held inside the 16-bit range.
int16_t A16Bits(float v, uint64_t& limitadas) {
  int64_t n = RedondearPar(v);
  if (n > 32767 || n < -32768 || std::isnan(v)) {
    ++limitadas;
    if (std::isnan(v)) return 0;
    return n > 0 ? int16_t{32767} : int16_t{-32768};
  }
  return static_cast<int16_t>(n);
}

}  // namespace

void PreparadorSalida::PrepararBloqueSalida(const BloqueMuestras& bloque, const AjustesSalida& a) {
  const bool sdr = a.bSDRTXActivo;
  const float p = a.sngFaseTX;
  const float g = a.sngGananciaTX;
  const int d = std::clamp(a.iRetardoTX, -kRetardoMaximo, kRetardoMaximo);
  const float c = std::cos(std::atan(p));
  const float divisor = (1.0f + g) * c;

  for (int k = 0; k < kFramesBloque; ++k) {
    const float f = bloque[2 * k];
    const float s = bloque[2 * k + 1];
    float primero, segundo;
    // Scaling.
    if (a.bRemotoCliente) {
      primero = 0.0f;
      segundo = 0.0f;
    } else if (!sdr) {
      if (a.chkATT10) {
        primero = f / 10.0f;
        segundo = s / 10.0f;
      } else {
        primero = f;
        segundo = s;
      }
    } else if (a.bIntercambioLROutput == 2) {
      primero = s / 2.0f;
      segundo = f / 2.0f;
    } else {
      primero = f / 2.0f;
      segundo = s / 2.0f;
    }

    // The I/Q correction of the SDR path, through the delay line.
    if (sdr) {
      auto& linea = sngLineaRetardoTX;
      std::copy(linea.begin() + 1, linea.end(), linea.begin());
      linea[4] = {primero, segundo};
      float i = linea[4][0];
      float q = linea[4][1];
      if (d > 0) i = linea[4 - d][0];
      if (d < 0) q = linea[4 + d][1];
      primero = i / divisor;
      segundo = p * i + q;
      // A remote client sends nothing, not even the tail of the delay line.
      if (a.bRemotoCliente) primero = segundo = 0.0f;
    }

    // Conversion.
    iBloqueSalida[2 * k] = A16Bits(primero, limitadas_);
    iBloqueSalida[2 * k + 1] = A16Bits(segundo, limitadas_);
  }
}

}  // namespace zirko
