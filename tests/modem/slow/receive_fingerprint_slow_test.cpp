// The receive chain's recorded fingerprints for the two slowest sub-modes
// (Zk32: about 33 minutes of audio; Zk4H: about 4.4 hours).
#include <gtest/gtest.h>

#include "tests/modem/support/receive_fingerprint.h"

namespace zirko {
namespace {

// clang-format off
const prueba::CasoHuella kCasos[] = {
    {"Zk32", 136000, true, "EA4XYZ", -15.0, 0, {0x36dc97231574cd2cULL, 0x9c44e479ee116dceULL, 0x0744964ac40dc093ULL, 0xb399cf02d76ad58bULL, 1, 7852}},
    {"Zk4H", 8000, false, "G3ABC", -15.0, 0, {0xc176c93029db53ccULL, 0xfa3d665e3fe1dbe1ULL, 0xf35e33065bc996c8ULL, 0xdf505f35d532d42aULL, 1, 62732}},
};
// clang-format on

TEST(ReceiveFingerprintSlow, Zk32) { prueba::ComprobarHuellas(kCasos[0]); }

TEST(ReceiveFingerprintSlow, Zk4H) { prueba::ComprobarHuellas(kCasos[1]); }

}  // namespace
}  // namespace zirko
