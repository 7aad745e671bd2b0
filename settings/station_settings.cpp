#include "settings/station_settings.h"

#include "settings/setting_values.h"

namespace zirko {

namespace {

struct ClaveCasilla {
  CasillaEstacion casilla;
  const char* clave;
};
struct ClaveCampo {
  CampoEstacion campo;
  const char* clave;
  size_t buffer;
};

constexpr ClaveCasilla kCasillas[] = {
    {CasillaEstacion::chkCWID, "CW ID"},
    {CasillaEstacion::chkCWLocator, "CW Locator"},
    {CasillaEstacion::chkMillas, "Millas"},
    {CasillaEstacion::chkCATpower, "CATPower"},
};

// In the order of reading and of writing.
constexpr ClaveCampo kCampos[] = {
    {CampoEstacion::txtCallsign, "Callsign", 50}, {CampoEstacion::txtName, "Name", 50},
    {CampoEstacion::txtQTH, "QTH", 90},           {CampoEstacion::txtLocator, "Locator", 50},
    {CampoEstacion::txtPower, "Potencia", 10},    {CampoEstacion::txtLFAntena, "LF Antena", 50},
    {CampoEstacion::txtMFAntena, "MF Antena", 50}, {CampoEstacion::txtHFAntena, "HF Antena", 50},
    {CampoEstacion::txtVHFAntena, "VHF Antena", 50}, {CampoEstacion::txtUHFAntena, "UHF Antena", 50},
};

size_t I(CasillaEstacion c) { return static_cast<size_t>(c); }
size_t I(CampoEstacion c) { return static_cast<size_t>(c); }

}  // namespace

void StationSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  std::string seccion = store.Seccion("Operador");
  for (const auto& k : kCasillas) casillas_[I(k.casilla)] = Interruptor(a.Leer(seccion, k.clave, 10), false);
  for (const auto& k : kCampos) textos_[I(k.campo)] = a.Leer(seccion, k.clave, k.buffer).value_or("");
}

void StationSettings::Aplicar() {
  for (auto c : {CasillaEstacion::chkCWID, CasillaEstacion::chkCWLocator, CasillaEstacion::chkMillas})
    ventana_->PonerCasilla(c, casillas_[I(c)]);
  for (const auto& k : kCampos) ventana_->PonerTexto(k.campo, textos_[I(k.campo)]);
  // Last: a ticked CATPower replaces the stored power by the rig's reading.
  ventana_->PonerCasilla(CasillaEstacion::chkCATpower, casillas_[I(CasillaEstacion::chkCATpower)]);
}

void StationSettings::Guardar(const SettingsStore& store, Lote& l) {
  std::string seccion = store.Seccion("Operador");
  for (const auto& k : kCasillas) l.Poner(seccion, k.clave, TextoInterruptor(ventana_->Casilla(k.casilla)));
  for (const auto& k : kCampos) l.Poner(seccion, k.clave, ventana_->Texto(k.campo));
}

}  // namespace zirko
