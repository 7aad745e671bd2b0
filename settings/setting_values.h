// How the readers turn a stored text into the value of a control, and how
// the writers store one. Every number is the leading number of the text
// ("." decimal point, blanks skipped); a number that is not finite (an
// exponent like 1e400) or that falls outside the target's range gives the
// key's default, so no stored text can stop the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zirko {

// The number of a stored text; nullopt when the key is absent or empty, or
// the number is not finite.
std::optional<double> NumeroDe(const std::optional<std::string>& texto);

// The number rounded to a whole number (halves to even) when it lies in
// [minimo, maximo]; nullopt otherwise.
std::optional<int64_t> EnteroEnRango(const std::optional<std::string>& texto, int64_t minimo, int64_t maximo);

// A menu index in 1..items; the default when absent or outside.
int IndiceMenu(const std::optional<std::string>& texto, int items, int por_defecto);

// A switch: on when the number equals 1, off for any other number, the
// default when absent.
bool Interruptor(const std::optional<std::string>& texto, bool por_defecto);

inline const char* TextoInterruptor(bool on) { return on ? "1" : "0"; }

// A stored window position: the number rounded to whole pixels (halves to
// even), the default when absent, 0 when not a number.
int PixelGuardado(const std::optional<std::string>& texto, int por_defecto);
// A position as written: whole pixels without decimals, else its decimals.
std::string TextoPixel(double pixeles);

}  // namespace zirko
