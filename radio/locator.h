// Maidenhead locators: checking, display form, subsquare centre, great-circle
// distance and initial bearing between two stations, kilometres and miles.
// Plain functions without state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zirko {

// Degrees, north and east positive.
struct TipoLatLon {
  double Latitud = 0;
  double Longitud = 0;
};

// The constants as the station holds them: pi and 2 pi are single-precision
// values, so every bearing and distance comes out the same everywhere.
inline constexpr double kRadioTierraKm = 6367;
inline constexpr double kPi = 3.14159274101257;
inline constexpr double kDosPi = 6.28318548202515;
inline constexpr double kMillasPorKm = 0.621371;

// 1 when the text is a six-character locator (AA00aa to RR99xx, either case).
uint8_t ValidarLocator(std::string_view loc);

// JN11ck form of a valid locator, else "".
std::string FormatearLocator(std::string_view loc);

// Centre of the locator's subsquare; (0, 0) when it is not valid. A valid
// locator is left in upper case in `loc`.
TipoLatLon LocatorALatLon(std::string& loc);

// Distance in whole kilometres as text: "0" for the same subsquare, "" when
// either locator is not valid. Valid locators are left in upper case.
std::string CalcularDistancia(std::string& a, std::string& b);

// Initial bearing from `origen` to `destino` in degrees, [0, 360); 0 when
// either is not valid, for the same subsquare and where the bearing is
// undefined. Valid locators are left in upper case.
double CalcularRumbo(std::string& origen, std::string& destino);

// Arc cosine in radians; arguments beyond [-1, 1] are taken as -1 or 1.
double ArcoCoseno(double x);
double GradosARadianes(double grados);
double RadianesAGrados(double radianes);

// Whole miles of the kilometres at the head of the text ("" on overflow);
// MillasAKm the other way.
std::string KmAMillas(std::string_view km);
std::string MillasAKm(std::string_view millas);

}  // namespace zirko
