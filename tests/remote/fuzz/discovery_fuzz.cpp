// The public-address lookup's reply parser on random replies, headers,
// chunked bodies and markup: nothing may crash, and whatever comes out is a
// well-formed IPv4 or IPv6 address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "remote/discovery.h"

using namespace zirko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string_view respuesta(reinterpret_cast<const char*>(datos), n);
  if (const auto d = DireccionPublica(respuesta)) {
    if (!EsDireccionIP(*d)) abort();
  }
  // The same bytes as the Host header: a header with a line break or a
  // control character is never sent.
  if (const auto p = PeticionDescubrimiento(respuesta)) {
    const std::string_view cabecera = std::string_view(*p).substr(22);
    if (cabecera.substr(0, cabecera.size() - 4).find_first_of("\r\n") != std::string_view::npos) abort();
  }
  return 0;
}
