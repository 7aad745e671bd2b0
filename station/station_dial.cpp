#include "station/station_dial.h"

namespace zirko {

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
