// Web addresses built from texts.
#pragma once

#include <string>

namespace zirko {

// Percent-encodes a text for a URL's query or path (RFC 3986 unreserved
// characters kept).
std::string CodificarURL(const std::string& texto);

}  // namespace zirko
