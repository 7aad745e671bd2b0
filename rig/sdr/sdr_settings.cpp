/*
 * Moves the I/Q corrections and channel swap flags between the settings store and `iq_`. Loading
 * has two steps: `Preparar` reads into a separate copy and leaves `iq_` untouched, then `Aplicar`
 * puts that copy in force. Saving reads `iq_` directly, so values prepared but not applied are not
 * written.
 */
#include "rig/sdr/sdr_settings.h"

#include <algorithm>
#include <string>

#include "platform/numbers.h"
#include "settings/setting_values.h"

namespace zirko {

namespace {

// A missing or unreadable key leaves the value as it was.
void Leer(const Instantanea& f, const std::string& s, const std::string& clave, float limite, float& destino) {
  if (const auto v = NumeroDe(f.Leer(s, clave, 20))) {
    // Out-of-range values are clamped, not rejected: 900 with a limit of 800 becomes 800.
    destino = static_cast<float>(std::clamp(*v, -static_cast<double>(limite), static_cast<double>(limite)));
  }
}

std::string TextoValor(float v) {
  // Whole values are written without decimals, 12.0 as "12".
  return v == static_cast<float>(static_cast<int64_t>(v)) ? Texto(static_cast<int64_t>(v)) : Formato(v, 1, 4);
}

}  // namespace

void SDRSettings::Preparar(const SettingsStore& store, const Instantanea& f) {
  const std::string s = store.Seccion("RIG");
  Leido l;
  // Starting from the current records lets absent keys keep their values; record 0, outside the
  // loop, is carried over unchanged.
  l.registros = iq_.CorreccionesSDR;
  for (int n = 1; n <= 19; ++n) {
    const std::string k = std::to_string(n);
    TipoCorreccionSDR& r = l.registros[n];
    Leer(f, s, "Fase TX" + k, 800, r.sngFaseTX);
    Leer(f, s, "Fase RX" + k, 800, r.sngFaseRX);
    Leer(f, s, "Ganancia RX" + k, 500, r.sngGananciaRX);
    Leer(f, s, "Ganancia TX" + k, 500, r.sngGananciaTX);
    r.bModificado = Interruptor(f.Leer(s, "Modificado" + k, 10), r.bModificado == 1) ? 1 : 0;
  }
  const std::string t = store.Seccion("Tarjeta Sonido");
  // A missing or empty key counts as 1, and a value other than 1 gives 2. `Guardar` writes 2 as
  // "0", which reads back as 2.
  for (auto [clave, destino] : {std::pair{"LRInput", &l.lr_entrada}, std::pair{"LROutput", &l.lr_salida}}) {
    const auto v = f.Leer(t, clave, 10);
    *destino = !v || v->empty() || Val(*v) == 1.0 ? 1 : 2;
  }
  leido_ = l;
}

void SDRSettings::Aplicar() {
  if (!leido_) return;
  iq_.CorreccionesSDR = leido_->registros;
  iq_.bIntercambioLRInput = leido_->lr_entrada;
  iq_.bIntercambioLROutput = leido_->lr_salida;
  // Called last, once `iq_` holds the new values.
  if (aplicado_) aplicado_();
}

void SDRSettings::Guardar(const SettingsStore& store, Lote& l) {
  const std::string s = store.Seccion("RIG");
  for (int n = 1; n <= 19; ++n) {
    const std::string k = std::to_string(n);
    const TipoCorreccionSDR& r = iq_.CorreccionesSDR[n];
    l.Poner(s, "Fase TX" + k, TextoValor(r.sngFaseTX));
    l.Poner(s, "Fase RX" + k, TextoValor(r.sngFaseRX));
    l.Poner(s, "Ganancia RX" + k, TextoValor(r.sngGananciaRX));
    l.Poner(s, "Ganancia TX" + k, TextoValor(r.sngGananciaTX));
    l.Poner(s, "Modificado" + k, TextoInterruptor(r.bModificado == 1));
  }
  const std::string t = store.Seccion("Tarjeta Sonido");
  l.Poner(t, "LRInput", iq_.bIntercambioLRInput == 1 ? "1" : "0");
  l.Poner(t, "LROutput", iq_.bIntercambioLROutput == 1 ? "1" : "0");
}

}  // namespace zirko
