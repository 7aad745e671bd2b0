// The forward FFT of the receive chain (spectrum analysis and waterfall):
// X(k) = sum over m of x(m) e^(-i 2 pi k m / n), unnormalised, in place.
// FFTW3 single precision; one plan per length, made when the object is set
// up (plan creation is slow and not thread-safe), never in the block path.
#pragma once

#include <map>

#include "modem/analysis_tables.h"

namespace zirko {

class PlanesFFT {
 public:
  // Plans for the lengths the chain uses (256, 512, 1024, 2048, 8192), each
  // made at its first transform.
  PlanesFFT();
  ~PlanesFFT();
  PlanesFFT(const PlanesFFT&) = delete;
  PlanesFFT& operator=(const PlanesFFT&) = delete;

  // Makes the plan for another power-of-two length.
  void Preparar(int n);
  bool Preparado(int n) const { return planes_.count(n) > 0; }

  // FFT(n, x): x[0..n-1] transformed in place. Returns false (x unchanged)
  // when no plan was made for n.
  bool FFT(int n, TipoComplejo* x) const;

 private:
  // The lengths there are plans for; null until the first transform of it.
  mutable std::map<int, void*> planes_;
};

}  // namespace zirko
