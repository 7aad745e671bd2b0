// Number helpers shared by every subsystem: the rounding rules and text formats
// of the station's settings, reports and wire texts. Never locale dependent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zirko {

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Used wherever a single or double is stored into an integer.
int64_t RedondearPar(double x);

// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3): the
// rounding of the "0" display format.
int64_t RedondearLejos(double x);

// Value of the leading number in a text, the way the settings file and peers
// write numbers: blanks anywhere are skipped, "." is the decimal point
// whatever the locale, an optional exponent (E or D), "&H"/"&O" prefixes for
// hexadecimal and octal, and reading stops at the first foreign character.
// "1 2" gives 12, "x3" gives 0, "136.0" gives 136.
double Val(std::string_view text);

// Fixed-point text of x with at least `enteros` integer digits (zero padded)
// and exactly `decimales` decimals, halves away from zero, "." as decimal
// point: Formato(5, 2, 0) = "05" (format "00"), Formato(1.2345, 1, 3) =
// "1.235" (format "0.000"), Formato(2.5, 1, 0) = "3" (format "0").
// The value is first taken to 15 significant digits, so 2.675 rounds to 2.68.
std::string Formato(double x, int enteros, int decimales);

// Decimal text of an integer, no grouping, "-" for negatives.
std::string Texto(int64_t n);

// A value where one byte travels (a remote notice): held to 0..255, never
// wrapped, so a 400 W maximum goes as 255.
inline uint8_t ByteAcotado(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace zirko
