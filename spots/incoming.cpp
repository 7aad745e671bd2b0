#include "spots/incoming.h"

#include "radio/callsign.h"
#include "radio/locator.h"

namespace zirko {

namespace {

constexpr auto npos = std::string_view::npos;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal separator ("." or ","), as a dial text.
bool FrecuenciaDeRed(std::string_view f) {
  if (f.empty() || f.size() > kFrecuenciaMaxima) return false;
  int separadores = 0, digitos = 0;
  for (char c : f) {
    if (EsDigito(c))
      ++digitos;
    else if (c == '.' || c == ',')
      ++separadores;
    else
      return false;
  }
  return digitos > 0 && separadores <= 1;
}

// Every occurrence of `de` replaced by `a`, left to right.
std::string Reemplazar(std::string_view t, std::string_view de, std::string_view a) {
  std::string r;
  size_t i = 0;
  for (size_t p; !de.empty() && (p = t.find(de, i)) != npos; i = p + de.size()) {
    r.append(t.substr(i, p - i));
    r.append(a);
  }
  r.append(t.substr(i));
  return r;
}

// The kilometres of a report in miles: the number before the first " km "
// (it starts after the first blank found from six characters before it) and
// every "<number> km " alike.
std::string KilometrosAMillas(const std::string& parte) {
  const size_t e = parte.find(" km ");
  if (e == npos) return parte;
  const size_t f = parte.find(' ', e >= 6 ? e - 6 : 0);
  if (f >= e) return parte;  // no blank before the number: nothing to convert
  const std::string km = parte.substr(f + 1, e - f - 1);
  return Reemplazar(parte, km + " km ", KmAMillas(km) + " mi ");
}

bool EmpiezaPorBase(std::string_view parte, std::string_view base) {
  return parte.size() >= base.size() && Mayusculas(parte.substr(0, base.size())) == base;
}

// What follows the own base callsign and its one separator character.
std::string TrasBase(std::string_view parte, std::string_view base) {
  return parte.size() > base.size() ? std::string(parte.substr(base.size() + 1)) : std::string();
}

struct Partes {
  std::string remitente, frecuencia, mensaje;
};

// Sender, frequency field and message part of "<prefix><sender>: <freq>#<message>"
// plus two closing characters.
std::optional<Partes> Separar(std::string_view linea, size_t inicio_remitente) {
  const size_t a = linea.find(':');
  if (a == npos || a < inicio_remitente) return std::nullopt;
  const size_t b = linea.find('#');
  if (b == npos || b < a + 2) return std::nullopt;
  if (linea.size() - (b + 1) < 2) return std::nullopt;
  Partes p;
  p.remitente = linea.substr(inicio_remitente, a - inicio_remitente);
  p.frecuencia = linea.substr(a + 2, b - a - 2);
  p.mensaje = linea.substr(b + 1, linea.size() - (b + 1) - 2);
  if (!IndicativoDeRed(p.remitente) || !FrecuenciaDeRed(p.frecuencia)) return std::nullopt;
  return p;
}

bool EsReporte(std::string_view parte) { return parte.size() > 4 && parte.find("##", 4) != npos; }

}  // namespace

bool IndicativoDeRed(std::string_view t) {
  if (t.empty() || t.size() > kIndicativoMaximo) return false;
  for (char c : t)
    if (!(EsDigito(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/')) return false;
  return !IndicativoBase(t).empty();
}

std::optional<MensajeSpot> ProcesarLineaSpot(std::string_view linea, std::string_view propio, bool millas,
                                             std::string_view hora) {
  if (propio.empty()) return std::nullopt;
  // A callsign without a base would take every message as this station's.
  const std::string base = IndicativoBase(propio);
  if (base.empty()) return std::nullopt;
  if (linea.size() > kLineaMaxima) return std::nullopt;
  if (linea.starts_with("DX de")) return std::nullopt;

  MensajeSpot m;
  m.hora = hora;
  if (linea.starts_with("QEL de")) {
    auto p = Separar(linea, 7);
    if (!p) return std::nullopt;
    if (p->mensaje.starts_with("ALL#") || EsReporte(p->mensaje)) return std::nullopt;
    if (!EmpiezaPorBase(p->mensaje, base)) return std::nullopt;
    m.remitente = p->remitente;
    m.frecuencia = p->frecuencia;
    m.texto = TrasBase(p->mensaje, base);
    m.tipo = 2;
    return m;
  }
  if (!linea.starts_with("ZIRKO de")) return std::nullopt;
  auto p = Separar(linea, 9);
  if (!p) return std::nullopt;
  std::string parte = millas ? KilometrosAMillas(p->mensaje) : p->mensaje;
  m.remitente = p->remitente;
  m.frecuencia = p->frecuencia;
  if (parte.starts_with("ALL#")) {
    m.destino = "ALL";
    m.texto = parte.substr(4);
    m.tipo = 3;
    return m;
  }
  if (EsReporte(parte)) {
    const size_t k = parte.find("##", 4);
    m.destino = Mayusculas(std::string_view(parte).substr(0, k));
    if (!IndicativoDeRed(m.destino)) return std::nullopt;
    m.texto = parte.substr(k + 2);
    m.tipo = 3;
    return m;
  }
  if (EmpiezaPorBase(parte, base)) {
    m.texto = TrasBase(parte, base);
    m.tipo = 2;
    return m;
  }
  return std::nullopt;
}

std::optional<CamposReporte> LeerCamposReporte(std::string_view t) {
  CamposReporte c;
  const size_t l = t.find(" dB in");
  if (l == npos || l < 5) return std::nullopt;
  const size_t m = t.find(' ', l - 5);  // never past l, which is a blank
  c.informe = t.substr(m + 1, l - m + 2);
  // A short number leaves the blank before it in the field.
  while (c.informe.starts_with(' ')) c.informe.erase(0, 1);
  const size_t o = t.find("Zk");
  if (o == npos) return std::nullopt;
  const size_t fin_modo = t.find(' ', o);
  if (fin_modo == npos) return std::nullopt;
  c.modo = t.substr(o, fin_modo - o);
  const size_t w = t.find(' ', fin_modo + 1);
  if (w == npos) return std::nullopt;
  c.distancia = t.substr(fin_modo + 1, w - fin_modo - 1);
  const size_t en = t.find("in");
  c.resto = en + 3 <= t.size() ? std::string(t.substr(en + 2 + 1)) : std::string();
  if (t.find(" km ") != npos)
    c.unidad = " km ";
  else if (t.find(" mi ") != npos)
    c.unidad = " mi ";
  return c;
}

}  // namespace zirko
