#include "spots/link.h"

#include <cctype>

namespace zirko {

namespace {

std::string_view Recortar(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool LeerPuerto(std::string_view s, uint16_t& puerto) {
  if (s.empty() || s.size() > 5) return false;
  uint32_t n = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  if (n == 0 || n > 65535) return false;
  puerto = static_cast<uint16_t>(n);
  return true;
}

}  // namespace

DireccionRed LeerDireccionRed(std::string_view texto, uint16_t puerto_por_defecto) {
  DireccionRed d;
  d.puerto = puerto_por_defecto;
  std::string_view t = Recortar(texto);
  if (t.empty()) return d;
  if (t.front() == '[') {
    const size_t fin = t.find(']');
    if (fin == std::string_view::npos) return d;
    d.host = std::string(t.substr(1, fin - 1));
    if (fin + 1 < t.size() && t[fin + 1] == ':') LeerPuerto(t.substr(fin + 2), d.puerto);
    return d;
  }
  const size_t dos = t.rfind(':');
  // More than one colon without brackets: a bare IPv6 address.
  if (dos != std::string_view::npos && t.find(':') == dos) {
    d.host = std::string(Recortar(t.substr(0, dos)));
    LeerPuerto(Recortar(t.substr(dos + 1)), d.puerto);
    return d;
  }
  d.host = std::string(t);
  return d;
}

}  // namespace zirko
