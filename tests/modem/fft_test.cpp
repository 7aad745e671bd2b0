#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "modem/fft.h"

namespace zirko {
namespace {

TEST(FFT, UnnormalisedForwardTransformInPlace) {
  PlanesFFT planes;
  for (int n : {256, 2048}) {
    std::vector<TipoComplejo> x(static_cast<size_t>(n));
    for (int m = 0; m < n; ++m) x[static_cast<size_t>(m)] = {std::sin(0.3f * m) + 0.5f, std::cos(0.07f * m * m)};
    const std::vector<TipoComplejo> entrada = x;
    ASSERT_TRUE(planes.FFT(n, x.data()));
    for (int k : {0, 1, 17, n / 2, n - 1}) {
      std::complex<double> s = 0;
      for (int m = 0; m < n; ++m)
        s += std::complex<double>(entrada[static_cast<size_t>(m)].Re, entrada[static_cast<size_t>(m)].Im) *
             std::polar(1.0, -2.0 * M_PI * k * m / n);
      EXPECT_NEAR(x[static_cast<size_t>(k)].Re, s.real(), 1e-3 * n) << n << " " << k;
      EXPECT_NEAR(x[static_cast<size_t>(k)].Im, s.imag(), 1e-3 * n) << n << " " << k;
    }
  }
}

TEST(FFT, OnlyPreparedLengthsRun) {
  PlanesFFT planes;
  for (int n : {256, 512, 1024, 2048, 8192}) EXPECT_TRUE(planes.Preparado(n)) << n;
  std::vector<TipoComplejo> x(64, TipoComplejo{1, 0});
  EXPECT_FALSE(planes.FFT(64, x.data()));
  EXPECT_EQ(x[0].Re, 1.0f);
  planes.Preparar(64);
  ASSERT_TRUE(planes.FFT(64, x.data()));
  EXPECT_FLOAT_EQ(x[0].Re, 64.0f);
  EXPECT_NEAR(x[1].Re, 0.0f, 1e-4);
}

}  // namespace
}  // namespace zirko
