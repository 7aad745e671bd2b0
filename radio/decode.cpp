#include "radio/decode.h"

#include "platform/numbers.h"

namespace zirko {

std::string TextoSNR(float snr) {
  std::string t = Formato(snr, 1, 0);
  if (t.empty() || t[0] != '-') t = "+" + t;
  return t + " dB";
}

std::string WholeKhz(int32_t hz) { return Formato(static_cast<double>(hz) / 1000.0, 1, 0); }

}  // namespace zirko
