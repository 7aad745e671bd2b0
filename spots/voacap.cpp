#include "spots/voacap.h"

#include <cmath>

#include "radio/callsign.h"
#include "radio/locator.h"
#include "platform/numbers.h"
#include "ui/language.h"

namespace zirko {

namespace {

// Latitude and longitude with four decimals (about 10 m).
std::string Grados(double g) { return Formato(g, 1, 4); }

std::string Kilovatios(const std::string& vatios) { return ComaAPunto(Formato(Val(vatios) / 1000.0, 1, 3)); }

// The callsign as typed when it (or its base callsign) passes the check.
std::string NombreValido(const std::string& indicativo) {
  if (!ValidarIndicativo(indicativo).empty() || !ValidarIndicativo(IndicativoBase(indicativo)).empty())
    return CodificarURL(indicativo);
  return {};
}

bool Posicion(std::string locator, TipoLatLon& p) {
  if (ValidarLocator(locator) != 1) return false;
  p = LocatorALatLon(locator);
  return true;
}

std::string Base(const DatosVoacap& d) { return d.base.empty() ? kVoacapPorDefecto : d.base; }

bool CaminoValido(const std::string& c) { return c == "Short" || c == "Long"; }

}  // namespace

const std::array<BandaVoacap, 9>& BandasVoacap() {
  static const std::array<BandaVoacap, 9> k = {{
      {"80m", "3.585", 0.01166f, 204, 51, 204, "-6", "20"},
      {"60m", "5.367", 0.0125f, 51, 51, 204, "-4", "10"},
      {"40m", "7.100", 0.01833f, 51, 102, 204, "-2", "1.5"},
      {"30m", "10.148", 0.02166f, 102, 204, 102, "0", "5"},
      {"20m", "14.103", 0.02666f, 255, 204, 0, "0", "1.5"},
      {"17m", "18.111", 0.02833f, 255, 255, 51, "0", "5"},
      {"15m", "21.110", 0.03333f, 204, 153, 102, "1", "5"},
      {"12m", "24.987", 0.03666f, 142, 35, 35, "2", "5"},
      {"10m", "28.295", 0.04f, 255, 102, 255, "2", "5"},
  }};
  return k;
}

std::string FrecuenciaBandaVoacap(int banda) {
  if (banda < 1 || banda > 9) return {};
  return BandasVoacap()[static_cast<size_t>(banda - 1)].frecuencia;
}

ConsultaVoacap ConsultaPuntoAPunto(const DatosVoacap& d, const std::string& potencia, const std::string& camino) {
  ConsultaVoacap q;
  TipoLatLon tx, rx;
  if (RedondearPar(Val(potencia)) == 0) {
    q.error = ErrorVoacap::PotenciaCero;
  } else if (!Posicion(d.locator, tx)) {
    q.error = ErrorVoacap::LocatorPropio;
  } else if (!Posicion(d.otro_locator, rx)) {
    q.error = ErrorVoacap::LocatorOtro;
  }
  if (q.error != ErrorVoacap::Ninguno || !CaminoValido(camino)) return q;
  q.url = Base(d) + "voacap.php?year=" + Texto(d.anio) + "&month=" + Texto(d.mes) +
          "&txname=" + NombreValido(d.indicativo) + "&txlat=" + Grados(tx.Latitud) + "&txlon=" +
          Grados(tx.Longitud) + "&txantenna=isotrope.ant&txpower=" + Kilovatios(potencia) +
          "&txmode=22&rxname=" + NombreValido(d.otro_indicativo) + "&rxlat=" + Grados(rx.Latitud) +
          "&rxlon=" + Grados(rx.Longitud) + "&rxantenna=isotrope.ant&path=" + camino;
  return q;
}

ConsultaVoacap ConsultaArea(const DatosVoacap& d, const std::string& potencia, const std::string& eirp, int banda,
                            const std::string& camino) {
  ConsultaVoacap q;
  TipoLatLon tx;
  const std::string frecuencia = FrecuenciaBandaVoacap(banda);
  if (frecuencia.empty()) {
    q.error = ErrorVoacap::Banda;
  } else if (RedondearPar(Val(potencia)) == 0) {
    q.error = ErrorVoacap::PotenciaCero;
  } else if (!Posicion(d.locator, tx)) {
    q.error = ErrorVoacap::LocatorPropio;
  }
  if (q.error != ErrorVoacap::Ninguno || !CaminoValido(camino)) return q;
  q.url = Base(d) + "voaarea.php?time=" + Texto(d.hora) + "&band=" + frecuencia + "&year=" + Texto(d.anio) +
          "&month=" + Texto(d.mes) + "&txname=" + NombreValido(d.indicativo) + "&txlat=" + Grados(tx.Latitud) +
          "&txlon=" + Grados(tx.Longitud) + "&txantenna=isotrope.ant&txpower=" + Kilovatios(eirp) +
          "&txmode=17&rxantenna=isotrope.ant&path=" + camino;
  return q;
}

std::string TextoErrorVoacap(ErrorVoacap e) {
  switch (e) {
    case ErrorVoacap::PotenciaCero: return TextoPrograma(TextoIdioma::VoacapPotenciaCero);
    case ErrorVoacap::LocatorPropio: return TextoPrograma(TextoIdioma::VoacapLocatorPropio);
    case ErrorVoacap::LocatorOtro: return TextoPrograma(TextoIdioma::VoacapLocatorOtro);
    case ErrorVoacap::Banda: return TextoPrograma(TextoIdioma::VoacapBanda);
    case ErrorVoacap::Ninguno: break;
  }
  return {};
}

std::optional<SalidaEIRP> CalcularEIRP(int banda, const EntradaEIRP& e) {
  if (banda < 1 || banda > 9) return std::nullopt;
  const double l1 = Val(e.longitud1);
  if (l1 < 0) return std::nullopt;
  const double l2 = Val(e.longitud2);
  if (l2 < 0) return std::nullopt;
  const double swr = Val(e.swr);
  if (swr < 1) return std::nullopt;
  const double k = BandasVoacap()[static_cast<size_t>(banda - 1)].k;
  const double perdida = l1 * k * ((swr - 1) / 4 + 1) + l2 * k;
  const double vatios = Val(e.potencia);
  const double p = vatios > 0 ? 10 * std::log10(vatios) : 0;
  const double g = Val(e.ganancia);
  const double eirp = std::pow(10.0, (p + g - perdida) / 10);
  if (!std::isfinite(eirp)) return std::nullopt;
  return SalidaEIRP{ComaAPunto(Formato(perdida, 1, 1)), ComaAPunto(Formato(eirp, 1, 0))};
}

std::string SoloEnteros(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ',' && c != '.') r += c;
  return r;
}

std::string ComaAPunto(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c == ',') c = '.';
  return r;
}

}  // namespace zirko
