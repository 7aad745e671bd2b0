// The longest sub-mode through the cable of memory devices: Zk4H, about 4.4
// hours of audio at 9 kHz, decoded as fast as the machine goes.
#include <gtest/gtest.h>

#include "tests/modem/transmit_loopback.h"

namespace zirko {
namespace {

using prueba::Enlace;

TEST(TransmissionDecodedLong, Zk4HAtNineKilohertz) {
  const Enlace c{"G4XYZ", 8000, true, true};
  EXPECT_EQ(prueba::TransmitirYDecodificar(c, 0.5f), std::vector<std::string>{c.indicativo});
}

}  // namespace
}  // namespace zirko
