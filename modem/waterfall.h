// The waterfall line: every 2048 samples of the 8 kHz stream, windowed,
// become one line of 768 coloured columns (0 to 3 kHz), the picture scrolls one pixel row
// every 1024 samples, the sub-mode's band edges are marked in red, and a
// remote client operating this station gets each line and scroll as text,
// published into the station state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modem/analysis_tables.h"
#include "radio/station_state.h"

namespace zirko {

class PlanesFFT;

inline constexpr int kColumnasWaterfall = 768;
inline constexpr int kMuestrasWaterfall = 2048;

// RGB of a point: red + 256 green + 65536 blue.
inline constexpr uint32_t RGB(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The picture (frmPrincipal.pctWaterfall): the Qt adapter draws into an image.
class LienzoWaterfall {
 public:
  virtual ~LienzoWaterfall() = default;
  // Copy the picture onto itself one pixel row lower.
  virtual void DesplazarFila() = 0;
  // Draw columns 1..768 (index 0 unused) at the top row, points 2 pixels wide.
  virtual void DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& colores) = 0;
};

class Waterfall {
 public:
  // iMarcasBanda: the modem's band mark columns (entries 1 and 2), read at
  // every line.
  Waterfall(const PlanesFFT& fft, const std::array<int16_t, 3>& iMarcasBanda);

  void SetLienzo(LienzoWaterfall* l) { lienzo_ = l; }
  // The station state that each line and scroll is published into while a
  // remote client operates this station.
  void SetEstado(StationState* e) { estado_ = e; }

  // One complex 8 kHz sample.
  void DibujarWaterfall(TipoComplejo muestra);

  uint8_t bColorWaterfall = 1;  // 1 "Grey Scale", 2 "Green Phosfore"

  // The last line drawn: pixel values (0..255, 0 for marks), colours, and
  // the scale it used.
  const std::array<uint8_t, kColumnasWaterfall + 1>& Pixeles() const { return pixeles_; }
  const std::array<uint32_t, kColumnasWaterfall + 1>& Colores() const { return colores_; }
  float UltimaEscala() const { return ultima_escala_; }
  int Lineas() const { return lineas_; }

  // The link character of a pixel value: "#" and "$" would read as frame
  // delimiters, so 35 and 36 go out as 39 and 40.
  static char CaracterEnlace(int p);

 private:
  void DibujarLinea();
  bool Remoto() const { return estado_ && estado_->RemotoServidor(); }

  const PlanesFFT& fft_;
  const std::array<int16_t, 3>& marcas_;
  StationState* estado_ = nullptr;
  LienzoWaterfall* lienzo_ = nullptr;

  std::array<TipoComplejo, kMuestrasWaterfall> muestras_{};
  std::array<float, kMuestrasWaterfall> ventana_{};  // applied before the transform
  int indice_ = 0;
  float suma_ = 0;  // magnitudes of the previous line
  int cuenta_scroll_ = 0;
  std::array<uint8_t, kColumnasWaterfall + 1> pixeles_{};
  std::array<uint32_t, kColumnasWaterfall + 1> colores_{};
  float ultima_escala_ = 0;
  int lineas_ = 0;
};

}  // namespace zirko
