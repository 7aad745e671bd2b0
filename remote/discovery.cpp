#include "remote/discovery.h"

#include <arpa/inet.h>

#include <cctype>
#include <vector>

namespace zirko {

namespace {

bool EmpiezaSinCaso(std::string_view t, std::string_view prefijo) {
  if (t.size() < prefijo.size()) return false;
  for (size_t i = 0; i < prefijo.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(t[i])) != std::tolower(static_cast<unsigned char>(prefijo[i])))
      return false;
  return true;
}

// The body of a chunked reply: each chunk's size line in hexadecimal, its
// bytes, CR LF; a chunk cut short keeps what arrived.
std::string Desfragmentar(std::string_view cuerpo) {
  std::string r;
  size_t p = 0;
  while (p < cuerpo.size()) {
    const size_t fin = cuerpo.find("\r\n", p);
    if (fin == std::string_view::npos) break;
    size_t n = 0;
    bool digitos = false;
    for (size_t i = p; i < fin && std::isxdigit(static_cast<unsigned char>(cuerpo[i])); ++i) {
      if (n > (1u << 24)) return r;
      n = n * 16 + static_cast<size_t>(std::isdigit(static_cast<unsigned char>(cuerpo[i]))
                                           ? cuerpo[i] - '0'
                                           : std::tolower(static_cast<unsigned char>(cuerpo[i])) - 'a' + 10);
      digitos = true;
    }
    if (!digitos || n == 0) break;
    const size_t desde = fin + 2;
    r.append(cuerpo.substr(desde, n));
    p = desde + n + 2;
  }
  return r;
}

// The text without markup: every "<...>" becomes a space.
std::string SinMarcas(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  bool dentro = false;
  for (const char c : t) {
    if (c == '<') {
      dentro = true;
      r += ' ';
    } else if (c == '>' && dentro) {
      dentro = false;
    } else if (!dentro) {
      r += c;
    }
  }
  return r;
}

bool CaracterDireccion(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':'; }

}  // namespace

std::optional<std::string> PeticionDescubrimiento(std::string_view host) {
  for (const char c : host)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return "GET / HTTP/1.1\r\nHost: " + std::string(host) + "\r\n\r\n";
}

bool EsDireccionIP(std::string_view texto) {
  if (texto.empty() || texto.size() > 45) return false;
  const std::string t(texto);
  unsigned char buf[16];
  return inet_pton(AF_INET, t.c_str(), buf) == 1 || inet_pton(AF_INET6, t.c_str(), buf) == 1;
}

std::optional<std::string> DireccionPublica(std::string_view respuesta) {
  std::string_view cuerpo = respuesta;
  bool fragmentado = false;
  if (EmpiezaSinCaso(respuesta, "HTTP/")) {
    const size_t fin = respuesta.find("\r\n\r\n");
    if (fin == std::string_view::npos) return std::nullopt;  // the headers are still coming
    const std::string_view cabeceras = respuesta.substr(0, fin);
    size_t p = 0;
    while (p < cabeceras.size()) {
      size_t e = cabeceras.find("\r\n", p);
      if (e == std::string_view::npos) e = cabeceras.size();
      std::string_view linea = cabeceras.substr(p, e - p);
      if (EmpiezaSinCaso(linea, "transfer-encoding:")) {
        for (size_t i = 0; i + 7 <= linea.size(); ++i)
          if (EmpiezaSinCaso(linea.substr(i), "chunked")) fragmentado = true;
      }
      p = e + 2;
    }
    cuerpo = respuesta.substr(fin + 4);
  }
  const std::string texto = SinMarcas(fragmentado ? Desfragmentar(cuerpo) : std::string(cuerpo));
  std::optional<std::string> ultima;
  size_t i = 0;
  while (i < texto.size()) {
    if (!CaracterDireccion(texto[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < texto.size() && CaracterDireccion(texto[j])) ++j;
    std::string_view palabra = std::string_view(texto).substr(i, j - i);
    // A full stop that ends a sentence is not part of the address.
    while (!palabra.empty() && palabra.back() == '.') palabra.remove_suffix(1);
    if (EsDireccionIP(palabra)) ultima = std::string(palabra);
    i = j;
  }
  return ultima;
}

}  // namespace zirko
