// VOACAP propagation queries and the EIRP calculator: the addresses of the
// point-to-point (short or long path) and coverage-area predictions of the
// online service, and the feeder loss and effective radiated power of each
// of the nine HF bands. Query values are URL-encoded; a callsign that fails
// its check is left out and a locator that fails its check stops the query.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/url.h"

namespace zirko {

// Setting of section "Direcciones": the service's address up to and
// including the "/" before the page name.
inline constexpr const char* kClaveVoacap = "VOACAP";
inline constexpr const char* kVoacapPorDefecto = "https://www.voacap.com/hf/";

struct BandaVoacap {
  const char* nombre;      // "80m" .. "10m"
  const char* frecuencia;  // MHz, as the area query sends it
  float k;                 // feeder loss, dB per metre
  uint8_t r, g, b;         // colour of the band box
  const char* ganancia;    // initial antenna gain, dBi
  const char* swr;         // initial SWR
};
// Bands 1 to 9 (index 0 to 8).
const std::array<BandaVoacap, 9>& BandasVoacap();
// The band's frequency text; empty outside 1 to 9.
std::string FrecuenciaBandaVoacap(int banda);

struct DatosVoacap {
  std::string base;  // empty: the public service
  int anio = 0, mes = 0, hora = 0;  // UTC
  std::string indicativo, locator;             // this station
  std::string otro_indicativo, otro_locator;   // the station worked
};

enum class ErrorVoacap { Ninguno, PotenciaCero, LocatorPropio, LocatorOtro, Banda };
struct ConsultaVoacap {
  ErrorVoacap error = ErrorVoacap::Ninguno;
  std::string url;  // empty on an error
};

// `potencia`: the power box's text (watts); `camino`: "Short" or "Long".
ConsultaVoacap ConsultaPuntoAPunto(const DatosVoacap& d, const std::string& potencia, const std::string& camino);
// `eirp`: the band's EIRP caption (watts).
ConsultaVoacap ConsultaArea(const DatosVoacap& d, const std::string& potencia, const std::string& eirp, int banda,
                            const std::string& camino);
// The message of the "VOACAP Error" box for an error.
std::string TextoErrorVoacap(ErrorVoacap e);

// The boxes of one band as typed.
struct EntradaEIRP {
  std::string potencia, longitud1, longitud2, swr, ganancia;
};
struct SalidaEIRP {
  std::string perdida;  // "0.0" dB
  std::string eirp;     // "0" W
};
// Feeder loss and EIRP of band 1 to 9; nullopt leaves the labels as they
// were (a negative length, an SWR below 1, a band outside 1 to 9).
std::optional<SalidaEIRP> CalcularEIRP(int banda, const EntradaEIRP& e);

// The whole-number boxes (power, lengths): every "," and "." removed.
std::string SoloEnteros(const std::string& s);
// The decimal boxes (SWR, gain): every "," becomes ".".
std::string ComaAPunto(const std::string& s);

}  // namespace zirko
