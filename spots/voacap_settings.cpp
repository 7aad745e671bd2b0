#include "spots/voacap_settings.h"

#include "settings/settings_store.h"
#include "spots/voacap.h"

namespace zirko {

namespace {
constexpr size_t kBuffer = 10;

void Leer(const Instantanea& a, const std::string& clave, std::string& caja) {
  if (auto v = a.Leer(kSeccionVoacap, clave, kBuffer); v && !v->empty()) caja = *v;
}
}  // namespace

TextosVoacap TextosInicialesVoacap() {
  TextosVoacap t;
  for (size_t i = 0; i < 9; ++i) {
    t.ganancia[i] = BandasVoacap()[i].ganancia;
    t.swr[i] = BandasVoacap()[i].swr;
  }
  t.potencia = "20";
  t.longitud1 = "20";
  t.longitud2 = "1";
  return t;
}

void LeerVOACAP(const Instantanea& a, TextosVoacap& t) {
  for (size_t i = 0; i < 9; ++i) Leer(a, "Antenna Gain" + std::to_string(i + 1), t.ganancia[i]);
  for (size_t i = 0; i < 9; ++i) Leer(a, "SWR" + std::to_string(i + 1), t.swr[i]);
  Leer(a, "Power", t.potencia);
  Leer(a, "Longitud1", t.longitud1);
  Leer(a, "Longitud2", t.longitud2);
}

void GuardarVOACAP(Lote& l, const TextosVoacap& t) {
  for (size_t i = 0; i < 9; ++i) l.Poner(kSeccionVoacap, "Antenna Gain" + std::to_string(i + 1), t.ganancia[i]);
  for (size_t i = 0; i < 9; ++i) l.Poner(kSeccionVoacap, "SWR" + std::to_string(i + 1), t.swr[i]);
  l.Poner(kSeccionVoacap, "Power", t.potencia);
  l.Poner(kSeccionVoacap, "Longitud1", t.longitud1);
  l.Poner(kSeccionVoacap, "Longitud2", t.longitud2);
}

}  // namespace zirko
