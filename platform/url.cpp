#include "platform/url.h"

namespace zirko {

std::string CodificarURL(const std::string& texto) {
  static const char* kHex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : texto) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      r.push_back(static_cast<char>(c));
    } else {
      r.push_back('%');
      r.push_back(kHex[c >> 4]);
      r.push_back(kHex[c & 15]);
    }
  }
  return r;
}

}  // namespace zirko
