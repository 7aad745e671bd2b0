// The receive chain's recorded fingerprints for the two slowest sub-modes
// (Zk32: about 33 minutes of audio; Zk4H: about 4.4 hours).
#include <gtest/gtest.h>

#include "tests/modem/support/receive_fingerprint.h"

namespace zirko {
namespace {

// clang-format off
const prueba::CasoHuella kCasos[] = {
    {"Zk32", 136000, true, "EA4XYZ", -15.0, 0, {0x36dc97231574cd2cULL, 0x1cc796e6be245330ULL, 0x0744964ac40dc093ULL, 0xb399cf02d76ad58bULL, 1, 7852}},
    {"Zk4H", 8000, false, "G3ABC", -15.0, 0, {0xc176c93029db53ccULL, 0x05c98782ea3d2d65ULL, 0xf35e33065bc996c8ULL, 0xdf505f35d532d42aULL, 1, 62732}},
};
// clang-format on

TEST(ReceiveFingerprintSlow, Zk32) { prueba::ComprobarHuellas(kCasos[0]); }

TEST(ReceiveFingerprintSlow, Zk4H) { prueba::ComprobarHuellas(kCasos[1]); }

}  // namespace
}  // namespace zirko
