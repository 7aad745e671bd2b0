// The station's dial (frmPrincipal.txtFrecuencia) as the other parts read and
// write it. Every view that shows the dial to a subsystem derives from one of
// these, so the dial's questions are declared here once.
#pragma once

#include <string>

namespace zirko {

class VistaDial {
 public:
  virtual ~VistaDial() = default;
  virtual std::string TextoDial() const = 0;  // kHz, as shown
};

class Dial : public virtual VistaDial {
 public:
  // Puts a text on the dial; the dial's change hook runs when the text changes.
  virtual void EscribirDial(const std::string& khz) = 0;
};

}  // namespace zirko
