#include "station/clock.h"

#include <chrono>
#include <ctime>

#include "platform/numbers.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

TiempoSistema RelojDelSistema::AhoraUTC() const {
  using namespace std::chrono;
  auto ahora = system_clock::now();
  std::time_t s = system_clock::to_time_t(ahora);
  std::tm tm{};
  gmtime_r(&s, &tm);
  TiempoSistema t;
  t.wYear = static_cast<uint16_t>(tm.tm_year + 1900);
  t.wMonth = static_cast<uint16_t>(tm.tm_mon + 1);
  t.wDayOfWeek = static_cast<uint16_t>(tm.tm_wday);
  t.wDay = static_cast<uint16_t>(tm.tm_mday);
  t.wHour = static_cast<uint16_t>(tm.tm_hour);
  t.wMinute = static_cast<uint16_t>(tm.tm_min);
  t.wSecond = static_cast<uint16_t>(tm.tm_sec);
  t.wMilliseconds =
      static_cast<uint16_t>(duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000);
  return t;
}

std::string TextoFecha(const TiempoSistema& t) {
  return Formato(t.wDay, 2, 0) + "/" + Formato(t.wMonth, 2, 0) + "/" + Formato(t.wYear, 4, 0);
}

namespace {
std::string Banner(const TiempoSistema& t) { return TextoFecha(t) + "  ***********  \r\n"; }
}  // namespace

std::string BannerRecibidos(const TiempoSistema& t) { return "    ***********  " + Banner(t); }

std::string BannerInternet(const TiempoSistema& t) {
  return std::string(53, ' ') + "***********  " + Banner(t);
}

std::array<int, 4> DigitosReloj(const TiempoSistema& t) {
  return {t.wHour / 10, t.wHour % 10, t.wMinute / 10, t.wMinute % 10};
}

void RelojUTC::ActualizarRelojUTC() {
  UTCActual = fuente_.AhoraUTC();
  if (UTCActual.wDay != dia_) {
    vista_.InsertarBanner(0, BannerRecibidos(UTCActual));
    vista_.InsertarBanner(1, BannerInternet(UTCActual));
    dia_ = UTCActual.wDay;
  }
  vista_.MostrarDigitos(DigitosReloj(UTCActual));
  log_.EscribirFechaQSO(TextoFecha(UTCActual));
}

}  // namespace zirko
