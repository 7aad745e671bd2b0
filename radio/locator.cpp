#include "radio/locator.h"

#include <cmath>

#include "radio/callsign.h"
#include "platform/numbers.h"

namespace zirko {

namespace {

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Coordinates of a locator already known to be valid and in upper case.
TipoLatLon Centro(const std::string& s) {
  TipoLatLon r;
  r.Longitud = (s[0] - 'A') * 20 + (s[2] - '0') * 2 + ((s[4] - 'A') + 0.5) / 12 - 180;
  r.Latitud = (s[1] - 'A') * 10 + (s[3] - '0') + ((s[5] - 'A') + 0.5) / 24 - 90;
  return r;
}

std::string Redondeado(double x) {
  if (!std::isfinite(x)) return "";  // the number overflowed
  return Formato(x, 1, 0);
}

}  // namespace

uint8_t ValidarLocator(std::string_view loc) {
  if (loc.size() != 6) return 0;
  std::string s = Mayusculas(loc);
  auto entre = [](char c, char a, char b) { return c >= a && c <= b; };
  bool ok = entre(s[0], 'A', 'R') && entre(s[1], 'A', 'R') && entre(s[2], '0', '9') &&
            entre(s[3], '0', '9') && entre(s[4], 'A', 'X') && entre(s[5], 'A', 'X');
  return ok ? 1 : 0;
}

std::string FormatearLocator(std::string_view loc) {
  if (!ValidarLocator(loc)) return "";
  std::string s = Mayusculas(loc);
  s[4] = Minuscula(s[4]);
  s[5] = Minuscula(s[5]);
  return s;
}

TipoLatLon LocatorALatLon(std::string& loc) {
  if (!ValidarLocator(loc)) return {};
  loc = Mayusculas(loc);
  return Centro(loc);
}

double GradosARadianes(double grados) { return grados / 180 * kPi; }
double RadianesAGrados(double radianes) { return radianes * 180 / kPi; }

double ArcoCoseno(double x) {
  if (std::isnan(x)) return 0;
  if (x > 1) x = 1;
  if (x < -1) x = -1;
  // The same angle as arctan(-x / sqrt(1 - x^2)) + pi / 2, defined at +-1 too.
  return std::atan2(std::sqrt(1 - x * x), x);
}

std::string CalcularDistancia(std::string& a, std::string& b) {
  if (!ValidarLocator(a) || !ValidarLocator(b)) return "";
  TipoLatLon p = LocatorALatLon(a);
  TipoLatLon q = LocatorALatLon(b);
  if (p.Latitud == q.Latitud && p.Longitud == q.Longitud) return "0";
  // Held in single precision, as the station always computed them.
  float colat1 = static_cast<float>(GradosARadianes(90 - p.Latitud));
  float colat2 = static_cast<float>(GradosARadianes(90 - q.Latitud));
  float dif = static_cast<float>(GradosARadianes(q.Longitud - p.Longitud));
  double x = std::sin(static_cast<double>(colat1)) * std::sin(static_cast<double>(colat2)) *
                 std::cos(static_cast<double>(dif)) +
             std::cos(static_cast<double>(colat1)) * std::cos(static_cast<double>(colat2));
  return Formato(ArcoCoseno(x) * kRadioTierraKm, 1, 0);
}

double CalcularRumbo(std::string& origen, std::string& destino) {
  if (!ValidarLocator(origen) || !ValidarLocator(destino)) return 0;
  TipoLatLon p = LocatorALatLon(origen);
  TipoLatLon q = LocatorALatLon(destino);
  if (p.Latitud == q.Latitud && p.Longitud == q.Longitud) return 0;
  double lat1 = GradosARadianes(p.Latitud), lon1 = GradosARadianes(p.Longitud);
  double lat2 = GradosARadianes(q.Latitud), lon2 = GradosARadianes(q.Longitud);
  double d = std::cos(lon1 - lon2) * std::cos(lat1) * std::cos(lat2) + std::sin(lat2) * std::sin(lat1);
  double r = 1 - d * d;
  if (d == 0 || !(r >= 0)) return 0;  // the bearing is undefined there
  double angulo = std::atan(std::fabs(std::sqrt(r) / d));
  if (d < 0) angulo = kPi - angulo;
  double n = std::sin(lon2 - lon1) * std::cos(lat2) * std::cos(lat1);
  double m = std::sin(lat2) - std::cos(angulo) * std::sin(lat1);
  if (m == 0) return 0;
  double b = std::atan(std::fabs(n / m));
  if (m < 0) b = kPi - b;
  if (n < 0) b = -b;
  if (b < 0) b = b + kDosPi;
  return RadianesAGrados(b);
}

std::string KmAMillas(std::string_view km) { return Redondeado(Val(km) * kMillasPorKm); }
std::string MillasAKm(std::string_view millas) { return Redondeado(Val(millas) / kMillasPorKm); }

}  // namespace zirko
