#include "modem/waterfall.h"

#include <cmath>

#include "modem/fft.h"
#include "platform/numbers.h"

namespace zirko {

Waterfall::Waterfall(const PlanesFFT& fft, const std::array<int16_t, 3>& iMarcasBanda)
    : fft_(fft), marcas_(iMarcasBanda) {
  // Four-term Blackman-Harris: side lobes 92 dB down, so a steady tone that
  // falls between two columns stays within a few columns instead of
  // spreading over the whole line. Divided by its mean, so that a tone on a
  // column's centre keeps the magnitude it has without the window.
  constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
  for (int n = 0; n < kMuestrasWaterfall; ++n) {
    const double a = 2.0 * M_PI * n / kMuestrasWaterfall;
    ventana_[static_cast<size_t>(n)] =
        static_cast<float>((a0 - a1 * std::cos(a) + a2 * std::cos(2 * a) - a3 * std::cos(3 * a)) / a0);
  }
}

char Waterfall::CaracterEnlace(int p) {
  if (p == 35) p = 39;
  if (p == 36) p = 40;
  return static_cast<char>(static_cast<uint8_t>(p));
}

void Waterfall::DibujarWaterfall(TipoComplejo muestra) {
  muestras_[static_cast<size_t>(indice_)] = muestra;
  if (++indice_ >= kMuestrasWaterfall) {
    indice_ = 0;
    DibujarLinea();
  }
  if (++cuenta_scroll_ >= 1024) {
    cuenta_scroll_ = 0;
    if (lienzo_) lienzo_->DesplazarFila();
    if (Remoto()) estado_->WaterfallLine("R");
  }
}

void Waterfall::DibujarLinea() {
  for (size_t n = 0; n < muestras_.size(); ++n) {
    muestras_[n].Re *= ventana_[n];
    muestras_[n].Im *= ventana_[n];
  }
  fft_.FFT(kMuestrasWaterfall, muestras_.data());
  const float escala = suma_ != 0.0f ? suma_ * 0.04f / 2048.0f : 2000.0f;
  ultima_escala_ = escala;
  suma_ = 0.0f;
  const bool remoto = Remoto();
  std::string pieza;
  int numero = 1;
  if (remoto) pieza = "01";
  for (int x = 1; x <= kColumnasWaterfall; ++x) {
    char c;
    if (x == marcas_[1] || x == marcas_[2]) {
      pixeles_[static_cast<size_t>(x)] = 0;
      colores_[static_cast<size_t>(x)] = RGB(255, 0, 0);
      c = static_cast<char>(255);
    } else {
      const TipoComplejo& b = muestras_[static_cast<size_t>(x)];
      const float m = std::sqrt(b.Re * b.Re + b.Im * b.Im);
      suma_ += m;
      const float v = m / escala;
      const int p = v > 255.0f ? 0 : static_cast<int>(255 - RedondearPar(v));
      pixeles_[static_cast<size_t>(x)] = static_cast<uint8_t>(p);
      colores_[static_cast<size_t>(x)] =
          bColorWaterfall == 2 ? RGB(0, static_cast<uint32_t>(255 - p), 0)
                               : RGB(static_cast<uint32_t>(p), static_cast<uint32_t>(p), static_cast<uint32_t>(p));
      c = CaracterEnlace(p);
    }
    if (remoto) {
      pieza.push_back(c);
      if (x % 32 == 0) {
        estado_->WaterfallLine(pieza);
        if (++numero > 24) numero = 1;
        pieza = (numero < 10 ? "0" : "") + std::to_string(numero);
      }
    }
  }
  if (lienzo_) lienzo_->DibujarLinea(colores_);
  ++lineas_;
}

}  // namespace zirko
