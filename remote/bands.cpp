#include "remote/bands.h"

#include <cctype>

#include "modem/submodes.h"
#include "platform/numbers.h"

namespace zirko {

namespace {
constexpr int32_t Color(int r, int g, int b) { return r | (g << 8) | (b << 16); }

bool IgualSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

const std::array<CajaBanda, kCajasBanda>& CajasBanda() {
  static const std::array<CajaBanda, kCajasBanda> cajas{{
      {"LF", Color(84, 84, 84)},       {"MF", Color(84, 84, 84)},       {"160m", Color(102, 255, 51)},
      {"80m", Color(204, 51, 204)},    {"60m", Color(51, 51, 204)},     {"40m", Color(51, 102, 204)},
      {"30m", Color(102, 204, 102)},   {"20m", Color(255, 204, 0)},     {"17m", Color(255, 255, 51)},
      {"15m", Color(204, 153, 102)},   {"12m", Color(142, 35, 35)},     {"11m", Color(255, 102, 255)},
      {"10m", Color(255, 102, 255)},   {"6m", Color(255, 0, 0)},        {"2m", Color(255, 51, 102)},
      {"70cm", Color(255, 153, 153)},
  }};
  return cajas;
}

bool BandaAbiertaEn(std::string_view flags, int n) {
  return n >= 1 && n <= kCajasBanda && static_cast<size_t>(n) <= flags.size() && flags[static_cast<size_t>(n - 1)] == '1';
}

int32_t ColorCajaBanda(std::string_view flags, int n) {
  if (n < 1 || n > kCajasBanda) return kColorBandaCerrada;
  return BandaAbiertaEn(flags, n) ? CajasBanda()[static_cast<size_t>(n - 1)].color : kColorBandaCerrada;
}

std::string AlternarBanda(std::string_view flags, int n) {
  std::string r(flags);
  if (n < 1 || n > kCajasBanda || static_cast<size_t>(n) > r.size()) return r;
  char& c = r[static_cast<size_t>(n - 1)];
  c = c == '1' ? '0' : '1';
  return r;
}

bool FlagsBandasValidos(std::string_view flags) {
  if (flags.size() > 17) return false;
  for (const char c : flags)
    if (c != '0' && c != '1') return false;
  return true;
}

bool BandaPermitida(bool bandas_mostradas, std::string_view flags, int32_t dial_hz) {
  if (!bandas_mostradas) return true;
  const std::string banda = BandaDeFrecuencia(dial_hz / 1'000'000.0).Nombre;
  for (int n = 1; n <= kCajasBanda; ++n)
    if (BandaAbiertaEn(flags, n) && IgualSinCaso(CajasBanda()[static_cast<size_t>(n - 1)].texto, banda)) return true;
  return false;
}

}  // namespace zirko
