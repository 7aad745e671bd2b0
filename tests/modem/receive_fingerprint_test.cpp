// The receive chain's results stay exactly what they were when these
// fingerprints were recorded: decodes, waterfall lines, level peaks and
// analysis tables over whole transmissions. A change of arithmetic or of the
// order of operations anywhere in the chain shows here; a deliberate change
// of results means recording the fingerprints again (the failure prints the
// new values).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "modem/decoder_avx2.h"
#include "tests/modem/support/receive_fingerprint.h"

namespace zirko {
namespace {

// clang-format off
const prueba::CasoHuella kCasos[] = {
    {"Zk05", 144180000, false, "EA4XYZ", -15.0, 0, {0x4d3eae30d2f7ab89ULL, 0x91d31b1a5f3bb341ULL, 0x766ad47b74a9955dULL, 0x92495d68947bb07fULL, 1, 143}},
    {"Zk1", 144180000, true, "G3ABC", -15.0, 0, {0x090a1cf117d3fb21ULL, 0xbfa92cc4a5e4c5a0ULL, 0x32b0f5b46e40e4ffULL, 0x2e61cd1bb8c7598dULL, 1, 263}},
    {"Zk2", 14065000, false, "OH2XX", -15.0, 0, {0xa193ddf78cdc56ceULL, 0xe852f86bd585366eULL, 0xdd48fd95f11966d1ULL, 0xe969205805f5134dULL, 1, 502}},
    {"Zk4", 14065000, true, "EA4XYZ", -15.0, 0, {0xae272ca7cf536076ULL, 0xc5bac85900fc7e1fULL, 0xc3547edd0a728647ULL, 0x27ad528c0afc36dcULL, 1, 992}},
    {"Zk8", 1836000, true, "G3ABC", -15.0, 0, {0x047cf6c442651abeULL, 0x5c74fa7cee631a05ULL, 0xfeb75d6727798e61ULL, 0x82c56a7cbc03ae26ULL, 1, 1972}},
    {"Zk1 drift", 144180000, true, "EA4XYZ", -12.0, 3.0, {0x14bf9d3960ddac66ULL, 0x75c73173f6fd5a93ULL, 0x1120ccd98f963d2bULL, 0xa173d88337b8c512ULL, 1, 263}},
    {"Zk2 -22 dB", 14065000, false, "EA4XYZ", -22.0, 0, {0xad97d789a907fa36ULL, 0x23dc83ab68b2e412ULL, 0x4a3cb23a32de8accULL, 0x93b42c90e5624794ULL, 1, 502}},
    {"Zk1 CB code", 27245000, false, "14AT101", -15.0, 0, {0x446e2dc84d300b28ULL, 0xbbe1b61ce99a5883ULL, 0x5fb28b2d62e472aeULL, 0x17a17581385de347ULL, 1, 291}},
};
// clang-format on

TEST(ReceiveFingerprint, EverySubModeAndCaseGivesTheRecordedResults) {
  for (const prueba::CasoHuella& c : kCasos) prueba::ComprobarHuellas(c);
}

// The named cases with a set of kernels switched off (`permitir(false)`)
// for the while.
void ComprobarSin(void (*permitir)(bool), std::initializer_list<const char*> nombres) {
  permitir(false);
  for (const char* nombre : nombres)
    for (const prueba::CasoHuella& c : kCasos)
      if (std::string(c.nombre) == nombre) prueba::ComprobarHuellas(c);
  permitir(true);
}

// Where the processor has AVX-512, the AVX2 tracking must agree with it.
TEST(ReceiveFingerprint, AVX2TrackingGivesTheSameResults) {
  ComprobarSin(avx2::PermitirAVX512, {"Zk05", "Zk1 drift", "Zk8"});
}

// Where the processor has wide kernels, the portable loops must agree.
TEST(ReceiveFingerprint, PortableLoopsGiveTheSameResults) {
  ComprobarSin(avx2::Permitir, {"Zk05", "Zk1 drift", "Zk1 CB code"});
}

}  // namespace
}  // namespace zirko
