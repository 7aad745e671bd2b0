/*
 * Moves the sound card choices between the active profile's section and the window, and picks the
 * keys and limits of the volume levels. Preparar copies the stored texts into members and Aplicar
 * puts them on the window, so Preparar has to run first. Guardar reads the window directly and
 * stores a device by list index and name, so that a reordered list still finds it.
 */
#include "settings/sound_settings.h"

#include "platform/numbers.h"
#include "settings/setting_values.h"

namespace zirko {

namespace {

bool SDRTransmite(const RigSettingsLink& rig) { return rig.optSDR() && rig.TipoSDRSeleccionado() == 2; }

// A device without a name removes the key, so that no older name outlives it.
std::optional<std::string_view> NombreGuardado(const std::string& nombre) {
  if (nombre.empty()) return std::nullopt;
  // The view points into the caller's string; a temporary passed by Guardar lives until Poner
  // returns.
  return nombre;
}

}  // namespace

int IndiceDispositivo(const std::optional<std::string>& texto, int items) {
  // An empty list makes the range 0..-1, which no number meets, so the result is 0.
  auto e = EnteroEnRango(texto, 0, static_cast<int64_t>(items) - 1);
  return e ? static_cast<int>(*e) : 0;
}

int IndiceDispositivoConNombre(const std::optional<std::string>& indice, const std::optional<std::string>& nombre,
                               int items, const std::function<std::string(int)>& texto) {
  int i = IndiceDispositivo(indice, items);
  // The stored index is tried first, so of two devices with the same name the chosen one is kept.
  // With index 1, name "USB" and a list of "HDMI", "Mic", "USB", entry 1 differs and the search
  // below gives 2.
  if (!nombre || nombre->empty() || texto(i) == *nombre) return i;
  for (int j = 0; j < items; ++j)
    if (texto(j) == *nombre) return j;
  return i;
}

const char* ClaveVolumenAF(const RigSettingsLink& rig) {
  return SDRTransmite(rig) ? "Volumen AF SDR" : "Volumen AF";
}

const char* ClaveVolumenTX(const RigSettingsLink& rig) {
  return SDRTransmite(rig) ? "Volumen TX SDR" : "Volumen TX";
}

std::optional<int32_t> NivelGuardado(const Instantanea& a, const std::string& seccion, const char* clave) {
  // A level outside the range is dropped, not clamped: 70000 gives nullopt rather than 65535.
  auto e = EnteroEnRango(a.Leer(seccion, clave, 10), 0, 65535);
  if (!e) return std::nullopt;
  return static_cast<int32_t>(*e);
}

void SoundCardSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  std::string seccion = store.Seccion("Tarjeta Sonido");
  att_ = Interruptor(a.Leer(seccion, "ATT", 10), false);
  entrada_ = a.Leer(seccion, "Entrada", 50);
  salida_ = a.Leer(seccion, "Salida", 50);
  nombre_entrada_ = a.Leer(seccion, kClaveNombreEntrada, 256);
  nombre_salida_ = a.Leer(seccion, kClaveNombreSalida, 256);
}

void SoundCardSettings::Aplicar() {
  ventana_->PonerATT10(att_);
  int entradas = ventana_->EntradasEnLista();
  if (entradas >= 1) {
    ventana_->PonerIndiceEntrada(IndiceDispositivoConNombre(
        entrada_, nombre_entrada_, entradas, [this](int i) { return ventana_->TextoEntrada(i); }));
    ventana_->cboTarjetaSonidoentrada_Click();
  }
  int salidas = ventana_->SalidasEnLista();
  if (salidas >= 1)
    ventana_->PonerIndiceSalida(IndiceDispositivoConNombre(salida_, nombre_salida_, salidas,
                                                           [this](int i) { return ventana_->TextoSalida(i); }));
}

void SoundCardSettings::Guardar(const SettingsStore& store, Lote& l) {
  std::string seccion = store.Seccion("Tarjeta Sonido");
  l.Poner(seccion, "ATT", TextoInterruptor(ventana_->chkATT10()));
  // An empty list leaves the stored device keys untouched, so the choice survives a run without
  // devices.
  if (ventana_->EntradasEnLista() >= 1) {
    l.Poner(seccion, "Entrada", Texto(ventana_->IndiceEntrada()));
    l.Poner(seccion, kClaveNombreEntrada, NombreGuardado(ventana_->TextoEntrada(ventana_->IndiceEntrada())));
  }
  if (ventana_->SalidasEnLista() >= 1) {
    l.Poner(seccion, "Salida", Texto(ventana_->IndiceSalida()));
    l.Poner(seccion, kClaveNombreSalida, NombreGuardado(ventana_->TextoSalida(ventana_->IndiceSalida())));
  }
}

}  // namespace zirko
