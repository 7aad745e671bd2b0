// The screen-size layout of the main window (AjustarResolucion): where each
// control of frmPrincipal, by its id, stands for "1024x768" and "1024x600".
// Positions are pixels inside the window's client area; the window itself is
// 1022 x 766.
#pragma once

#include <map>

#include "station/main_controls.h"

namespace zirko {

struct Rect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const Rect&) const = default;
};

inline constexpr int kAnchoVentana = 1022;   // 15330 twips
inline constexpr int kAltoVentana = 766;     // 11490 twips
inline constexpr int kTwipsPorPixel = 15;

class Disposicion {
 public:
  Disposicion();  // every control at its design place

  // One pass: head, the block of the chosen size, the common tail.
  void AjustarResolucion();

  Rect& operator[](IdControl control);
  const Rect& operator[](IdControl control) const;
  const std::map<IdControl, Rect>& Controles() const { return c_; }

  int iResolucion = 0;        // 1 "1024x768", 2 "1024x600"
  int iOffsetWaterfallY = 0;  // waterfall top + 50
  int AnchoTwips = 0, AltoTwips = 0;
  bool restaurar = false;     // the pass asks for WindowState normal

 private:
  std::map<IdControl, Rect> c_;
};

}  // namespace zirko
