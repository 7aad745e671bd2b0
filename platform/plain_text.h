// Plain-text rules shared by the records and the network lines.
#pragma once

#include <string>
#include <string_view>

namespace zirko {

// A text made safe for a record or a line on the wire: CR and LF become blanks.
std::string SinSaltos(std::string_view valor);

}  // namespace zirko
