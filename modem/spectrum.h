// Spectrum analysis: eight times per symbol, the last symbol of the analysis
// stream is transformed, the band's noise floor is measured robustly and
// every bin is filed as a signal-to-noise ratio into one analysis step of the
// level tables that the decoder reads back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "modem/analysis_tables.h"
#include "modem/submodes.h"

namespace zirko {

class Modem;
class PlanesFFT;
class MessageBoxes;

class AnalizadorEspectro {
 public:
  AnalizadorEspectro(Modem& modem, const PlanesFFT& fft, MessageBoxes* cajas = nullptr);

  void AnalizarEspectro(TipoModo& modo);

  // Step counters, entries 1 and 2; the sub-mode's bContadorPaso names the
  // one in use. Not reset by a change of sub-mode.
  std::array<int16_t, 3> iPasoAnalisis{};

  // The floor of the last spectrum (for tests).
  float UltimoSuelo() const { return suelo_; }

 private:
  Modem& modem_;
  const PlanesFFT& fft_;
  MessageBoxes* cajas_;
  std::vector<TipoComplejo> buffer_;
  std::vector<float> magnitudes_;
  float suelo_ = 0;
};

}  // namespace zirko
