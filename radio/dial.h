// The station's dial (frmPrincipal.txtFrecuencia) as the other parts read and
// write it. Every view that shows the dial to a subsystem derives from one of
// these, so the dial's questions are declared here once. The dial is a
// frequency in Hz; its kHz text is for where a person reads it or a frame or
// a file carries it.
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

// A dial text read as the dial reads it: the kHz value in whole Hz (halves to
// even) and whether the dial takes it (below 8 integer digits, 0 Hz and up,
// at most 2,147,483,647 Hz).
struct LecturaDial {
  bool aceptada = false;
  int64_t hz = 0;
};
LecturaDial LeerDial(const std::string& khz);
// The dial's text of a frequency: kHz, one decimal, "." as point.
std::string TextoDialDeHz(int64_t hz);

class VistaDial {
 public:
  virtual ~VistaDial() = default;
  virtual int32_t DialHz() const = 0;
  virtual std::string TextoDial() const = 0;  // kHz, as shown
};

class Dial : public virtual VistaDial {
 public:
  // Puts a text on the dial; the dial's change hook runs when the text changes.
  virtual void EscribirDial(const std::string& khz) = 0;
};

}  // namespace zirko
