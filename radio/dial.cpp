#include "radio/dial.h"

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

}  // namespace zirko
