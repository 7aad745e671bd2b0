// A decoded station as the rest of the station hears of it: the decoder's
// callsign and SNR, the dial it was heard on and when, and what the spot
// server answered about it. The report of a decoded station fills one and
// hands it to the logbook, the spot server's automatic report and PSK
// Reporter; each turns it into its own texts.
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

struct Decode {
  std::string callsign;
  float snr_db = 0;
  int32_t dial_hz = 0;  // the dial when it was decoded
  int64_t utc = 0;      // seconds since 1970 of the computer's clock, when it was decoded
  // The spot server's answer about it; empty when none came (the locator
  // also when it is not a valid one).
  std::string locator, power, antenna;
};

// The SNR as the reports write it: rounded, "+" in front unless negative,
// then " dB" ("-21 dB", "+0 dB").
std::string TextoSNR(float snr);
// The dial in whole kHz as the reports write it ("7038", "136").
std::string WholeKhz(int32_t hz);

}  // namespace zirko
