// Turns a 0.128 s sample block of the transmit, pilot and tune steps into the
// 16-bit stereo data the output device plays: silence for a remote client,
// the 1/10 attenuator, or the I/Q path of a USB SDR with its swap, halving
// and phase, gain and delay corrections. Pure: no device, no window.
#pragma once

#include <array>
#include <cstdint>

#include "modem/audio_io.h"
#include "radio/iq_settings.h"

namespace zirko {

// A sample block: kFramesBloque (first, second) pairs, interleaved like a
// stereo block; unless swapped, first goes left and second right.
using BloqueMuestras = BloqueEstereo;

class PreparadorSalida {
 public:
  static constexpr int kRetardoMaximo = 4;

  // PrepararBloqueSalida: fills iBloqueSalida from the block. A value that
  // leaves the 16-bit range after the SDR correction is held at the nearest
  // end of the range and counted.
  void PrepararBloqueSalida(const BloqueMuestras& bloque, const AjustesSalida& ajustes);

  // The prepared block, read by the output ring's refill.
  BloqueEstereo iBloqueSalida{};

  // Samples held at the range ends since the program started.
  uint64_t MuestrasLimitadas() const { return limitadas_; }

 private:
  // sngLineaRetardoTX: the last five (first, second) pairs of the SDR path
  // as scaled, before the correction; the newest is the last entry. Kept
  // from block to block, never cleared.
  std::array<std::array<float, 2>, 5> sngLineaRetardoTX{};
  uint64_t limitadas_ = 0;
};

}  // namespace zirko
