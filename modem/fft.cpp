#include "modem/fft.h"

#include <fftw3.h>

#include <vector>

static_assert(sizeof(zirko::TipoComplejo) == sizeof(fftwf_complex), "TipoComplejo must match fftwf_complex");

namespace zirko {

namespace {
void* Planear(int n) {
  std::vector<TipoComplejo> tmp(static_cast<size_t>(n));
  auto* io = reinterpret_cast<fftwf_complex*>(tmp.data());
  // Unaligned: the plan runs on whatever buffer the caller hands in.
  return fftwf_plan_dft_1d(n, io, io, FFTW_FORWARD, FFTW_ESTIMATE | FFTW_UNALIGNED);
}
}  // namespace

// The chain's lengths are planned at their first transform, not while the
// program builds its window.
PlanesFFT::PlanesFFT() {
  for (int n : {256, 512, 1024, 2048, 8192}) planes_[n] = nullptr;
}

PlanesFFT::~PlanesFFT() {
  for (auto& [n, p] : planes_)
    if (p) fftwf_destroy_plan(static_cast<fftwf_plan>(p));
}

void PlanesFFT::Preparar(int n) {
  if (n <= 0 || (n & (n - 1)) != 0) return;
  void*& p = planes_[n];
  if (!p) p = Planear(n);
}

bool PlanesFFT::FFT(int n, TipoComplejo* x) const {
  auto it = planes_.find(n);
  if (it == planes_.end()) return false;
  if (!it->second) it->second = Planear(n);
  auto* io = reinterpret_cast<fftwf_complex*>(x);
  fftwf_execute_dft(static_cast<fftwf_plan>(it->second), io, io);
  return true;
}

}  // namespace zirko
