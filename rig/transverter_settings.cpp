/*
 * Turns the text of the oscillator boxes into whole Hz and carries the transverter settings
 * between the profile and the window. Loading takes two steps: Preparar fills the members from the
 * stored values, then Aplicar merges them into what the window holds and sets it in one call.
 * Guardar reads the window, not those members, so changes made since loading are saved.
 */
#include "rig/transverter_settings.h"

#include <cmath>
#include <limits>

#include "platform/numbers.h"
#include "settings/setting_values.h"

namespace zirko {

// These spellings are part of the stored keys, used for both reading and writing; changing one
// would leave values already saved under it unread.
const char* ClaveBandaTransverter(int banda) {
  static const char* const k[kBandasTransverter] = {"LF", "MF", "6M", "4M", "2M", "70cm"};
  return banda >= 0 && banda < kBandasTransverter ? k[banda] : "";
}

const char* EtiquetaBandaTransverter(int banda) {
  static const char* const k[kBandasTransverter] = {"LF", "MF", "6m", "4m", "2m", "70cm"};
  return banda >= 0 && banda < kBandasTransverter ? k[banda] : "";
}

std::string NormalizarOscilador(std::string_view texto) {
  std::string s(texto);
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  return s;
}

std::optional<int32_t> OsciladorHz(std::string_view texto_mhz) {
  const double hz = Val(texto_mhz) * 1'000'000.0;
  // This check comes before rounding so that infinities, NaN and huge values never reach the
  // 64-bit conversion. The half-unit margin leaves borderline values to the second check:
  // 2147483647.5 passes here, rounds to 2147483648 and is refused there.
  if (!std::isfinite(hz) || hz > std::numeric_limits<int32_t>::max() + 0.5 ||
      hz < std::numeric_limits<int32_t>::min() - 0.5) {
    return std::nullopt;
  }
  const int64_t v = RedondearPar(hz);
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(v);
}

ResultadoTransverter AplicarTransverter(const AjustesTransverter& a, const Osciladores& anteriores) {
  ResultadoTransverter r;
  for (int b = 0; b < kBandasTransverter; ++b) {
    const auto hz = OsciladorHz(a.oscilador[b]);
    r.rechazado[b] = !hz.has_value();
    r.osciladores[b] = hz ? *hz : anteriores[b];
    // Being switched off wins over both the new and the previous oscillator, but a bad value in
    // the box is still flagged as refused.
    if (!a.activo[b]) r.osciladores[b] = 0;
  }
  return r;
}

void TransverterSettings::Preparar(const SettingsStore& store, const Instantanea& archivo) {
  const std::string seccion = store.Seccion("TV");
  for (int b = 0; b < kBandasTransverter; ++b) {
    activo_[b] = Interruptor(archivo.Leer(seccion, std::string("ON ") + ClaveBandaTransverter(b), 10), false);
  }
  for (int b = 0; b < kBandasTransverter; ++b) {
    auto t = archivo.Leer(seccion, std::string("Oscilador ") + ClaveBandaTransverter(b), 10);
    // A missing or empty entry stays unset, so Aplicar keeps the text the window already has for
    // that band.
    oscilador_[b] = t && !t->empty() ? std::optional<std::string>(NormalizarOscilador(*t)) : std::nullopt;
  }
}

void TransverterSettings::Aplicar() {
  AjustesTransverter a = ventana_.Valores();
  a.activo = activo_;
  for (int b = 0; b < kBandasTransverter; ++b) {
    if (oscilador_[b]) a.oscilador[b] = *oscilador_[b];
  }
  ventana_.PonerValores(a);
}

void TransverterSettings::Guardar(const SettingsStore& store, Lote& lote) {
  const std::string seccion = store.Seccion("TV");
  const AjustesTransverter a = ventana_.Valores();
  for (int b = 0; b < kBandasTransverter; ++b) {
    lote.Poner(seccion, std::string("ON ") + ClaveBandaTransverter(b), TextoInterruptor(a.activo[b]));
  }
  for (int b = 0; b < kBandasTransverter; ++b) {
    lote.Poner(seccion, std::string("Oscilador ") + ClaveBandaTransverter(b), a.oscilador[b]);
  }
}

}  // namespace zirko
