/*
 * Builds the outgoing messages, reads the fields of the replies, and cuts the received byte stream
 * into those replies. Agregar drives the cutting: it looks for the start of another reply with
 * InicioSiguienteRespuesta, and failing that asks RespuestaCompleta whether the buffer can go out
 * as it stands. What passes neither test stays in buffer_ for the next read or for Vaciar, unless
 * it outgrows kMaximo. The Leer functions then take one cut reply and find its fields by fixed
 * positions and "##".
 */
#include "spots/server_protocol.h"

#include <cctype>

#include "radio/locator.h"
#include "platform/plain_text.h"
#include "platform/numbers.h"

namespace zirko {

namespace {

bool Empieza(std::string_view t, size_t pos, std::string_view con) {
  // substr throws when pos is past the end, so the length is tested first.
  return pos <= t.size() && t.substr(pos).starts_with(con);
}

bool EsVersion(std::string_view t, size_t pos) {
  if (pos + 5 > t.size()) return false;
  // isdigit needs a value in the unsigned char range; a byte above 127 could be negative as a
  // plain char.
  auto d = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(t[pos + i])) != 0; };
  return d(0) && t[pos + 1] == '.' && d(2) && t[pos + 3] == '.' && d(4);
}

}  // namespace

std::string MensajeLogin(const LoginServidor& d) {
  return "001##" + SinSaltos(d.indicativo_base) + "##" + SinSaltos(d.nombre) + "##" + SinSaltos(d.qth) + "##" +
         SinSaltos(d.locator) + "##" + SinSaltos(d.potencia) + "##" + SinSaltos(d.antena) + "##";
}

std::string MensajeDatosIndicativo(std::string_view base) { return "002##" + SinSaltos(base); }

std::string MensajeDatosDecodificado(std::string_view base) { return "004##" + SinSaltos(base); }

std::string MensajeQSO(std::string_view base, std::string_view nombre, std::string_view qth,
                       std::string_view locator) {
  return "006##" + SinSaltos(base) + "##" + SinSaltos(nombre) + "##" + SinSaltos(qth) + "##" + SinSaltos(locator) +
         "##";
}

std::string MensajeChat(std::string_view texto) { return "016##" + SinSaltos(texto); }

std::optional<VersionServidor> LeerVersion(std::string_view mensaje) {
  VersionServidor v;
  v.texto = std::string(mensaje.size() > 3 ? mensaje.substr(3, 5) : std::string_view());
  std::string sin_puntos;
  for (char c : v.texto)
    if (c != '.') sin_puntos.push_back(c);
  const double n = Val(sin_puntos);
  // Stored into a 16-bit integer: a value out of its range is an error.
  if (n > 32767.5 || n < -32768.5) return std::nullopt;
  v.numero = static_cast<int>(RedondearPar(n));
  return v;
}

// In "2##Ana##Madrid##IN80DK" the separators are found at 6 and 14, which gives the three fields;
// when one is missing, the fields already read are kept.
DatosQSOServidor LeerDatosQSO(std::string_view m) {
  DatosQSOServidor d;
  if (m.size() < 3) return d;
  const size_t p1 = m.find("##", 3);
  if (p1 == std::string_view::npos) return d;
  d.nombre = std::string(m.substr(3, p1 - 3));
  const size_t p2 = m.find("##", p1 + 2);
  if (p2 == std::string_view::npos) return d;
  d.qth = std::string(m.substr(p1 + 2, p2 - p1 - 2));
  d.locator = std::string(m.substr(p2 + 2, 6));
  return d;
}

DatosDecodificadoServidor LeerDatosDecodificado(std::string_view m) {
  DatosDecodificadoServidor d;
  d.locator = FormatearLocator(m.size() > 3 ? m.substr(3, 6) : std::string_view());
  if (d.locator.empty() || m.size() < 10) return d;
  const size_t p = m.find("##", 11);
  if (p == std::string_view::npos) return d;
  // In "4##IN80DK##50##Dipolo" the power starts at 11 and the next "##" is at 13, so the antenna
  // is the rest from 15.
  d.potencia = std::string(m.substr(11, p - 11));
  d.antena = std::string(m.substr(p + 2));
  return d;
}

std::string LeerChat(std::string_view m) {
  std::string_view t = m.size() > 3 ? m.substr(3) : std::string_view();
  const size_t k = t.find("##ZIRKO de");
  if (k != std::string_view::npos) t = t.substr(0, k > 0 ? k - 1 : 0);
  return std::string(t);
}

size_t InicioSiguienteRespuesta(std::string_view t, size_t desde) {
  // Position 0 is the start of the current reply, so the search begins at 1 at the earliest; a
  // match at 0 would make Agregar cut empty pieces without end.
  for (size_t i = desde < 1 ? 1 : desde; i + 3 <= t.size(); ++i) {
    if (t[i + 1] != '#' || t[i + 2] != '#') continue;
    switch (t[i]) {
      case '1':
        if (EsVersion(t, i + 3)) return i;
        break;
      case '4':
        // A field may end in 4 before its separator: in "2##Ana##Zona 4##IN80DK" a locator
        // follows, but no "##" comes after it, so the reply is not split there.
        if (i + 11 <= t.size() && ValidarLocator(t.substr(i + 3, 6)) && Empieza(t, i + 9, "##")) return i;
        break;
      case '5':
        if (Empieza(t, i + 3, "ZIRKO de")) return i;
        break;
      default:
        break;
    }
  }
  return std::string_view::npos;
}

bool RespuestaCompleta(std::string_view r) {
  if (r.empty()) return false;
  switch (r[0]) {
    case '1': return r.size() >= 8;
    case '2': {
      const size_t p1 = r.find("##", 3);
      if (r.size() < 3 || p1 == std::string_view::npos) return false;
      const size_t p2 = r.find("##", p1 + 2);
      return p2 != std::string_view::npos && r.size() >= p2 + 8;
    }
    case '4':
      // Without a valid locator LeerDatosDecodificado reads no further fields, so there is nothing
      // more to wait for.
      if (r.size() >= 9 && !ValidarLocator(r.substr(3, 6))) return true;
      return r.size() > 11 && r.find("##", 11) != std::string_view::npos;
    case '5': return false;
    default: return true;
  }
}

std::vector<std::string> LectorRespuestas::Agregar(std::string_view datos) {
  std::vector<std::string> r;
  while (!datos.empty()) {
    // Bounded pieces, so one huge read costs no more than one piece.
    const size_t n = std::min(datos.size(), kMaximo);
    buffer_.append(datos.substr(0, n));
    datos.remove_prefix(n);
    for (;;) {
      // This search comes before the completeness test, which would take
      // "2##Ana##Madrid##IN80DK1##1.4.8" as a single reply and lose the version.
      const size_t b = InicioSiguienteRespuesta(buffer_, 1);
      if (b != std::string::npos) {
        r.push_back(buffer_.substr(0, std::min(b, kMaximo)));
        buffer_.erase(0, b);
        continue;
      }
      if (RespuestaCompleta(buffer_)) {
        r.push_back(buffer_.substr(0, kMaximo));
        buffer_.clear();
      } else if (buffer_.size() > kMaximo) {
        // No end in sight: the reply is cut; what follows is read as data of
        // its own (and a code that means nothing changes nothing).
        r.push_back(buffer_.substr(0, kMaximo));
        buffer_.erase(0, kMaximo);
        continue;
      }
      break;
    }
  }
  return r;
}

std::vector<std::string> LectorRespuestas::Vaciar() {
  std::vector<std::string> r;
  if (!buffer_.empty()) r.push_back(buffer_.substr(0, kMaximo));
  buffer_.clear();
  return r;
}

}  // namespace zirko
