/*
 * Moves the beacon, palette and display settings between the store and their windows. Preparar
 * reads into members without touching the window, and Aplicar hands those members to it, so a
 * profile switch can give up between the two with the screen unchanged. Guardar takes its values
 * from the window and not from the members, which may be older than what the user has since
 * chosen. Keys and section names must therefore agree between Preparar and Guardar.
 */
#include "settings/display_settings.h"

#include "platform/numbers.h"
#include "settings/setting_values.h"

namespace zirko {

namespace {

// Item counts handed to IndiceMenu next to each menu's default.
constexpr int kColores = 7, kResoluciones = 2, kIdiomas = 15, kPaletas = 2;

// Menu items count from 1. With nothing checked, nullopt is handed over in place of a number, so 0
// is not stored as an index.
void PonerIndice(Lote& l, const std::string& seccion, const char* clave, int marcado) {
  if (marcado > 0)
    l.Poner(seccion, clave, Texto(marcado));
  else
    l.Poner(seccion, clave, std::nullopt);
}

}  // namespace

// The limits are tested before rounding: 0.7 gives 1, 12.4 gives 12, and what reaches the cast
// lies from 1 to 12. A text that holds no number gives 4, like an absent one.
int PosicionBeacon(const std::optional<std::string>& texto) {
  auto n = NumeroDe(texto);
  if (!n) return 4;
  if (*n < 1) return 1;
  if (*n > 12) return 12;
  return static_cast<int>(RedondearPar(*n));
}

void BeaconSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  x_ = PosicionBeacon(a.Leer(store.Seccion("BEACON"), "X", 10));
}

void BeaconSettings::Aplicar() { ventana_->PonerSldBeacon(x_); }

void BeaconSettings::Guardar(const SettingsStore& store, Lote& l) {
  l.Poner(store.Seccion("BEACON"), "X", Texto(ventana_->sldBeacon()));
}

void WaterfallPaletteSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  tipo_ = IndiceMenu(a.Leer(store.Seccion("Fuente"), "TipoWaterfall", 50), kPaletas, 2);
}

void WaterfallPaletteSettings::Aplicar() { ventana_->mnuColorWaterfall_Click(tipo_); }

void WaterfallPaletteSettings::Guardar(const SettingsStore& store, Lote& l) {
  PonerIndice(l, store.Seccion("Fuente"), "TipoWaterfall", ventana_->ColorWaterfallMarcado());
}

// The stored text is returned as written, so "137.50" keeps its last zero. "0" and "2147483.648"
// give "136.0"; the limit in hertz is 2147483647, the largest signed 32-bit number.
std::string UltimaFrecuencia(const std::optional<std::string>& texto) {
  auto n = NumeroDe(texto);
  if (!n || *n <= 0 || *n > 2147483.647) return kFrecuenciaInicial;
  return *texto;
}

void DisplaySettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  frecuencia_ = UltimaFrecuencia(a.Leer(store.Seccion("Frecuencia"), "Ultima Frecuencia", 30));
  color_ = IndiceMenu(a.Leer(store.Seccion("Pantalla"), "Color", 50), kColores, 3);
  resolucion_ = IndiceMenu(a.Leer(store.Seccion("Pantalla"), "Resolucion", 50), kResoluciones, 1);
  idioma_ = IndiceMenu(a.Leer(store.Seccion("Idioma"), "Idioma", 50), kIdiomas, 1);
  std::string conmutadores = store.Seccion("Conmutadores");
  alarma_ = Interruptor(a.Leer(conmutadores, "Alarma", 50), true);
  waterfall_ = Interruptor(a.Leer(conmutadores, "WaterFall", 50), false);
  spots_ = Interruptor(a.Leer(conmutadores, "Spots", 10), true);
  auto_qso_ = Interruptor(a.Leer(conmutadores, "Auto QSO", 10), false);
  modo_ = Interruptor(a.Leer("Conmutadores", "Mode", 10), true);
}

// The shared last frequency is set here and not in Preparar, so a switch that is refused leaves
// the old profile's value in place.
void DisplaySettings::Aplicar() {
  // The dial passes through 136.0 kHz; the caller puts sUltimaFrecuencia on it later.
  ventana_->EscribirDial(kFrecuenciaInicial);
  *ultima_ = frecuencia_;
  ventana_->mnuColour_Click(color_);
  ventana_->mnuResolucion_Click(resolucion_);
  ventana_->mnuTipoIdioma_Click(idioma_);
  ventana_->MostrarAlarma(alarma_);
  // The image clicked is the opposite of the wanted state: true clicks the OFF image. Guardar
  // reads the state back from whether the ON image is visible.
  if (waterfall_)
    ventana_->imgOFFWaterFall_Click();
  else
    ventana_->imgONWaterFall_Click();
  ventana_->PonerAllSpots(spots_);
  ventana_->PonerAutoQSO(auto_qso_);
  ventana_->MostrarModo(modo_);
}

void DisplaySettings::Guardar(const SettingsStore& store, Lote& l) {
  l.Poner(store.Seccion("Frecuencia"), "Ultima Frecuencia", ventana_->TextoDial());
  PonerIndice(l, store.Seccion("Pantalla"), "Color", ventana_->ColourMarcado());
  PonerIndice(l, store.Seccion("Pantalla"), "Resolucion", ventana_->ResolucionMarcada());
  PonerIndice(l, store.Seccion("Idioma"), "Idioma", ventana_->TipoIdiomaMarcado());
  std::string conmutadores = store.Seccion("Conmutadores");
  l.Poner(conmutadores, "Alarma", TextoInterruptor(ventana_->imgONAlarmVisible()));
  l.Poner(conmutadores, "WaterFall", TextoInterruptor(ventana_->imgONWaterFallVisible()));
  l.Poner(conmutadores, "Spots", TextoInterruptor(ventana_->chkAllSpots()));
  l.Poner(conmutadores, "Auto QSO", TextoInterruptor(ventana_->chkAutoQSO()));
  // OFF is tested first and wins if both images are visible. With neither visible no state is
  // known, and nullopt is handed over instead of a guess.
  if (ventana_->imgOFFModeVisible())
    l.Poner("Conmutadores", "Mode", "0");
  else if (ventana_->imgONModeVisible())
    l.Poner("Conmutadores", "Mode", "1");
  else
    l.Poner("Conmutadores", "Mode", std::nullopt);
}

}  // namespace zirko
