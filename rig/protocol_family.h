// The CAT protocol family of a rig model, as its row stores it
// (`RegistroEmisora::Protocolo`, one byte) and the façade's capability record
// shows it. What a family does is its `FamiliaCAT` object's (family_hooks.h).
#pragma once

#include <cstdint>

namespace zirko {

enum class FamiliaProtocolo : uint8_t {
  Ninguna = 0,  // no rig: the blank row
  CIV = 1,      // ICOM CI-V frames
  Yaesu = 2,    // binary Yaesu 5-byte commands
  Texto = 3,    // text commands ending in ";"
  TenTec = 4,   // TenTec commands ending in CR
};

// Every family, in the order of their numbers.
inline constexpr FamiliaProtocolo kFamiliasProtocolo[] = {FamiliaProtocolo::Ninguna, FamiliaProtocolo::CIV,
                                                          FamiliaProtocolo::Yaesu, FamiliaProtocolo::Texto,
                                                          FamiliaProtocolo::TenTec};

}  // namespace zirko
