// Public-address discovery: the base station asks a lookup service (a host
// that is a setting, port 999) "GET / HTTP/1.1" and takes the address at the
// end of the reply. The reply is outside text: only a well-formed IPv4 or
// IPv6 address is taken from it, whatever markup or chunked coding wraps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zirko {

inline constexpr int kPuertoDescubrimiento = 999;
// Keys of section "Direcciones": the lookup host and the Host header it is sent.
inline constexpr const char* kClaveDescubrimiento = "DescubrimientoIP";
inline constexpr const char* kClaveHostDescubrimiento = "DescubrimientoHost";

// The request: the request line, the Host header, an empty line. A Host
// value with a CR, an LF or a control character gives nothing to send.
std::optional<std::string> PeticionDescubrimiento(std::string_view host);

// The address in a reply as received so far (headers and body, or the body
// alone): the last IPv4 or IPv6 address in its text once the chunked coding
// and markup are taken out; nothing when there is none.
std::optional<std::string> DireccionPublica(std::string_view respuesta);

// A text that is an IPv4 or IPv6 address.
bool EsDireccionIP(std::string_view texto);

}  // namespace zirko
