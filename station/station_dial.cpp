#include "station/station_dial.h"

#include <limits>

#include "platform/numbers.h"

namespace zirko {

LecturaDial LeerDial(const std::string& khz) {
  LecturaDial r;
  const double v = Val(khz);
  if (!(v > -1e12 && v < 1e12)) return r;  // also refuses NaN
  const int64_t entero = RedondearPar(v);
  if (Texto(entero).size() >= 8) return r;
  r.hz = RedondearPar(v * 1000.0);
  r.aceptada = r.hz >= 0 && r.hz <= std::numeric_limits<int32_t>::max();
  return r;
}

std::string TextoDialDeHz(int64_t hz) { return Formato(static_cast<double>(hz) / 1000.0, 1, 1); }

void StationDial::Write(const std::string& khz, MovedBy by) {
  if (khz == khz_) {
    if (by == MovedBy::Tuning && hz_ > 0 && moved) moved({hz_, khz_, by, false});
    return;
  }
  khz_ = khz;
  if (show) show(khz_);
  const LecturaDial d = LeerDial(khz_);
  if (!d.aceptada) {
    // Back to the last accepted frequency: the station's own move, even
    // when the refused value came from the rig.
    Write(TextoDialDeHz(hz_), MovedBy::Station);
    return;
  }
  hz_ = static_cast<int32_t>(d.hz);
  if (moved) moved({hz_, khz_, by});
}

}  // namespace zirko
