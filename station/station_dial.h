// The station's dial (txtFrecuencia): the one owner of the station's
// frequency. It holds the dial in Hz and the kHz text it was written as (the
// text the box, the spot and QSO forms, the saved setting and remote operation
// show). Every move enters here, once: a text written by the frequency menu,
// the settings, a spot, remote operation or the box itself, and the rig's
// own reading in Hz. An accepted move runs the dial hook (`moved`), which is
// the one place that tells the rig; the box only shows the text (`show`).
// A move says who made it: the rig is tuned to a move that asks for it (the
// frequency menu, a cluster spot, a remote client), told the dial of any
// other move of the station, and never handed back its own reading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "radio/dial.h"

namespace zirko {

// Who moved the dial, which decides what the rig is told.
enum class MovedBy {
  Station,  // settings, the box, a spot or remote text: the rig records the dial
  Tuning,   // the frequency menu and arrows, a cluster spot, a remote client: the rig is tuned
  Rig,      // the rig's own reading: nothing goes back
};

// One accepted move of the dial. A tuning that leaves the text as it stands
// is a move too, with `changed` false: the rig is tuned again and nothing
// else runs.
struct DialMove {
  int32_t hz = 0;
  std::string khz;  // the text as it stands on the dial
  MovedBy by = MovedBy::Station;
  bool changed = true;
};

// The box that shows the dial's text; showing it runs nothing.
class DialBox {
 public:
  virtual ~DialBox() = default;
  virtual void MostrarDial(const std::string& khz) = 0;
};

class StationDial : public Dial {
 public:
  // A text (kHz) on the dial; nothing happens when it is the text that
  // stands. A text the hook refuses puts the last accepted frequency back,
  // and that is a move of its own.
  void EscribirDial(const std::string& khz) override { Write(khz, MovedBy::Station); }
  int32_t DialHz() const override { return hz_; }  // 0 until the first accepted move
  std::string TextoDial() const override { return khz_; }
  // A move the rig follows: a text (kHz) from a spot line or a remote frame,
  // or a frequency (Hz) shown with one decimal.
  void Sintonizar(const std::string& khz) { Write(khz, MovedBy::Tuning); }
  void Sintonizar(int32_t hz) { Write(TextoDialDeHz(hz), MovedBy::Tuning); }
  // The rig reports its dial (Hz).
  void RigReading(int32_t hz) { Write(TextoDialDeHz(hz), MovedBy::Rig); }

  std::function<void(const std::string&)> show;
  std::function<void(const DialMove&)> moved;

 private:
  void Write(const std::string& khz, MovedBy by);

  std::string khz_;
  int32_t hz_ = 0;
};

}  // namespace zirko
