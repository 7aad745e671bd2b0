#include "platform/plain_text.h"

namespace zirko {

std::string SinSaltos(std::string_view valor) {
  std::string r(valor);
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

}  // namespace zirko
