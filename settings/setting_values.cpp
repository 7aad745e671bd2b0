/*
 * Turns stored settings text into numbers, menu indexes, switches and pixel positions by layering
 * the range check of EnteroEnRango on NumeroDe, and turns a position back into text.
 */
#include "settings/setting_values.h"

#include <cmath>
#include <limits>

#include "platform/numbers.h"

namespace zirko {

std::optional<double> NumeroDe(const std::optional<std::string>& texto) {
  if (!texto) return std::nullopt;
  double v = Val(*texto);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int64_t> EnteroEnRango(const std::optional<std::string>& texto, int64_t minimo, int64_t maximo) {
  auto n = NumeroDe(texto);
  if (!n) return std::nullopt;
  int64_t e = RedondearPar(*n);
  if (e < minimo || e > maximo) return std::nullopt;
  return e;
}

int IndiceMenu(const std::optional<std::string>& texto, int items, int por_defecto) {
  // With items at 0 the range 1..0 is empty, so the default comes back.
  auto e = EnteroEnRango(texto, 1, items);
  return e ? static_cast<int>(*e) : por_defecto;
}

bool Interruptor(const std::optional<std::string>& texto, bool por_defecto) {
  auto n = NumeroDe(texto);
  if (!n) return por_defecto;
  // Compared without rounding: "1.4" is off here, while IndiceMenu would round it to 1.
  return *n == 1.0;
}

int PixelGuardado(const std::optional<std::string>& texto, int por_defecto) {
  if (!texto || texto->empty()) return por_defecto;
  // Half of int's range, so the sum of two such positions still fits an int.
  auto n = EnteroEnRango(texto, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
  return n ? static_cast<int>(*n) : 0;
}

std::string TextoPixel(double pixeles) {
  float f = static_cast<float>(pixeles);
  if (std::nearbyint(f) == f) return Texto(static_cast<int64_t>(f));
  return Formato(f, 1, 2);
}

}  // namespace zirko
