// The bands open to remote transmission: sixteen band boxes that the base
// station's owner opens or closes, kept as a text of seventeen "0"/"1" flags
// (the seventeenth is stored and sent along but opens nothing). A remote
// operator may transmit only on a band whose box is open, while the boxes
// are shown; with the boxes hidden every band is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zirko {

inline constexpr int kCajasBanda = 16;
inline constexpr const char* kBandasPorDefecto = "00000001000000000";  // only 20 m
inline constexpr int32_t kColorBandaCerrada = 0x8000;                   // dark green

struct CajaBanda {
  const char* texto;  // the box's text, the same in every language
  int32_t color;      // open colour, red + 256 green + 65536 blue
};
// Boxes 1 to 16 at indices 0 to 15.
const std::array<CajaBanda, kCajasBanda>& CajasBanda();

// Whether box n (1..16) is open in the flags; a flag text shorter than n
// counts as closed.
bool BandaAbiertaEn(std::string_view flags, int n);
// Back colour of box n for the flags: its open colour or dark green.
int32_t ColorCajaBanda(std::string_view flags, int n);

// The flags with box n toggled; the text keeps its length (a box beyond its
// end is left as it is).
std::string AlternarBanda(std::string_view flags, int n);

// Flags as a peer sends them: only "0" and "1", at most 17 characters.
bool FlagsBandasValidos(std::string_view flags);

// BandaPermitidaRemoteSwitch: the dial (kHz text) may transmit with these
// flags when the boxes are shown. The dial's band comes from the band table;
// its name must equal, ignoring case, the text of an open box.
bool BandaPermitida(bool bandas_mostradas, std::string_view flags, int32_t dial_hz);

}  // namespace zirko
