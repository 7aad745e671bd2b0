#include "settings/station_data.h"

#include <algorithm>
#include <exception>

#include "radio/callsign.h"
#include "radio/locator.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "settings/configuration.h"

namespace zirko {

namespace {

// One step of the OK sequence: a failure is skipped and the next step runs.
template <class F>
void Paso(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

bool CampoDeMensaje(CampoEstacion c) {
  switch (c) {
    case CampoEstacion::txtCallsign:
    case CampoEstacion::txtName:
    case CampoEstacion::txtQTH:
    case CampoEstacion::txtLFAntena:
    case CampoEstacion::txtMFAntena:
    case CampoEstacion::txtHFAntena:
    case CampoEstacion::txtVHFAntena:
    case CampoEstacion::txtUHFAntena:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CaracterPermitido(CampoEstacion campo, char c) {
  if (!CampoDeMensaje(campo)) return true;
  auto u = static_cast<unsigned char>(c);
  return c != '#' && c != '$' && u >= 0x20 && u != 0x7F;
}

std::string TextoCampoEstacion(CampoEstacion campo, std::string texto) {
  std::erase_if(texto, [campo](char c) { return !CaracterPermitido(campo, c); });
  if (campo == CampoEstacion::txtCallsign)
    for (char& c : texto)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return texto;
}

std::string MitadPotencia(const std::string& caption) { return Formato(Val(caption) / 2, 1, 0); }

std::string LocatorAlCargar(const std::string& locator) {
  return ValidarLocator(locator) ? FormatearLocator(locator) : locator;
}

DatosEstacion::DatosEstacion(TimerDriver& reloj, Partes p)
    : timers_(reloj, kTimers, [this](size_t) { tmrPower_Timer(); }), tmrPower(timers_[0]), p_(p) {
  if (!p_.spots) p_.spots = &sin_spots_;
  if (!p_.estado) p_.estado = &sin_estado_;
}

bool DatosEstacion::Form_Load() {
  StationDataWindow& v = *p_.ventana;
  p_.config->LeerEstacion();
  std::string locator = v.Texto(CampoEstacion::txtLocator);
  v.PonerTexto(CampoEstacion::txtLocator, LocatorAlCargar(locator));
  auto caption = LecturaEnVatios();
  if (!caption) return false;
  if (v.Casilla(CasillaEstacion::chkCATpower)) v.PonerTexto(CampoEstacion::txtPower, MitadPotencia(*caption));
  return true;
}

void DatosEstacion::tmrPower_Timer() {
  tmrPower.SetEnabled(false);
  Paso([&] { p_.spots->SendStationData(); });
}

void DatosEstacion::chkCATpower_Click() {
  if (!p_.ventana->Casilla(CasillaEstacion::chkCATpower)) return;
  // Only a reading in watts is a power; a percent reading leaves the box.
  auto caption = LecturaEnVatios();
  if (caption) p_.ventana->PonerTexto(CampoEstacion::txtPower, MitadPotencia(*caption));
}

std::optional<std::string> DatosEstacion::LecturaEnVatios() const {
  auto caption = p_.lblPotencia ? p_.lblPotencia() : std::nullopt;
  if (!caption || caption->find('W') == std::string::npos) return std::nullopt;
  return caption;
}

bool DatosEstacion::cmdOK_Click() {
  StationDataWindow& v = *p_.ventana;
  if (p_.estado->RemotoCliente()) Paso([&] { p_.estado->OperatorChanged(); });

  std::string indicativo = v.Texto(CampoEstacion::txtCallsign);
  std::erase(indicativo, ' ');
  v.PonerTexto(CampoEstacion::txtCallsign, indicativo);

  std::string locator = v.Texto(CampoEstacion::txtLocator);
  if (!locator.empty() && !ValidarLocator(locator)) {
    p_.cajas->Mostrar("Locator not valid", "Locator Error", Botones::Ok, Icono::Critico);
    return false;
  }
  v.PonerTexto(CampoEstacion::txtLocator, FormatearLocator(locator));

  indicativo = v.Texto(CampoEstacion::txtCallsign);
  if (p_.estado->RemotoServidor() && IndicativoBase(indicativo) == IndicativoBase(p_.estado->UsuarioRemoto())) {
    Paso([&] { p_.spots->CerrarCluster(); });
  } else {
    Paso([&] { p_.spots->ConectarCluster(); });
    tmrPower.SetEnabled(false);
    Paso([&] { p_.spots->SendStationData(); });
  }

  Paso([&] { p_.config->GuardarEstacion(); });

  if (p_.estado->RemotoServidor()) Paso([&] { p_.estado->StationDataChanged(); });
  if (p_.ComponerCodigo) Paso(p_.ComponerCodigo);
  Paso([&] { p_.spots->InformarPSKReporter(); });
  return true;
}

}  // namespace zirko
