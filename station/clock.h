// The UTC clock: once a second the time is read into UTCActual, the picture
// clock shows hours and minutes, the QSO window gets the date, and a new UTC
// day writes a date banner at the top of both spot panes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zirko {

class Logbook;

// The platform's system-time layout.
struct TiempoSistema {
  uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
  uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

class FuenteHora {
 public:
  virtual ~FuenteHora() = default;
  virtual TiempoSistema AhoraUTC() const = 0;
};

// The computer's clock.
class RelojDelSistema : public FuenteHora {
 public:
  TiempoSistema AhoraUTC() const override;
};

// Banner colour: red 255, green 0, blue 128.
inline constexpr int kRojoBanner = 255, kVerdeBanner = 0, kAzulBanner = 128;

class VistaReloj {
 public:
  virtual ~VistaReloj() = default;
  // Inserts the text at the start of rtfRecibidosSpots (0) or rtfInternetSpots (1)
  // in the banner colour.
  virtual void InsertarBanner(int panel, const std::string& texto) = 0;
  // imgFondo(0..3) take the pictures imgNumeros(digit).
  virtual void MostrarDigitos(const std::array<int, 4>& digitos) = 0;
};

std::string TextoFecha(const TiempoSistema& t);  // dd/mm/yyyy
std::string BannerRecibidos(const TiempoSistema& t);
std::string BannerInternet(const TiempoSistema& t);
std::array<int, 4> DigitosReloj(const TiempoSistema& t);  // H H M M

class RelojUTC {
 public:
  RelojUTC(const FuenteHora& fuente, VistaReloj& vista, Logbook& log)
      : fuente_(fuente), vista_(vista), log_(log) {}

  void ActualizarRelojUTC();

  TiempoSistema UTCActual;

 private:
  const FuenteHora& fuente_;
  VistaReloj& vista_;
  Logbook& log_;
  uint16_t dia_ = 0;  // the day of the previous run; 0 at start
};

}  // namespace zirko
