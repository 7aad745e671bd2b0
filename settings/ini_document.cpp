#include "settings/ini_document.h"

#include "platform/cp1252.h"

namespace zirko {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

std::string_view Recortar(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && EsBlanco(s[a])) ++a;
  while (b > a && EsBlanco(s[b - 1])) --b;
  return s.substr(a, b - a);
}

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool IgualSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Minuscula(a[i]) != Minuscula(b[i])) return false;
  return true;
}

// The name of a section header ("[ name ]" gives "name"); nullopt for any
// other line. A header without its closing bracket runs to the line's end.
std::optional<std::string_view> NombreSeccion(std::string_view linea) {
  std::string_view t = Recortar(linea);
  if (t.empty() || t[0] != '[') return std::nullopt;
  t.remove_prefix(1);
  size_t cierre = t.find(']');
  if (cierre != std::string_view::npos) t = t.substr(0, cierre);
  return Recortar(t);
}

struct ParClave {
  std::string_view clave, valor;
};

// A key line: the text before the first "=" is the key, after it the value.
// A line without "=" holds no key.
std::optional<ParClave> ParDeLinea(std::string_view linea) {
  size_t igual = linea.find('=');
  if (igual == std::string_view::npos) return std::nullopt;
  std::string_view clave = Recortar(linea.substr(0, igual));
  std::string_view valor = Recortar(linea.substr(igual + 1));
  if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
      valor.back() == valor.front()) {
    valor = valor.substr(1, valor.size() - 2);
  }
  return ParClave{clave, valor};
}

// At most n characters (code points) of a UTF-8 text.
std::string_view PrimerosCaracteres(std::string_view s, size_t n) {
  size_t i = 0, cuenta = 0;
  while (i < s.size() && cuenta < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i += largo;
    ++cuenta;
  }
  return s.substr(0, std::min(i, s.size()));
}

}  // namespace

std::string ValorParaArchivo(std::string_view valor) {
  std::string limpio;
  limpio.reserve(valor.size());
  for (char c : valor)
    if (c != '\r' && c != '\n' && c != '\0') limpio.push_back(c);
  bool cambiaria = false;
  if (!limpio.empty() && (EsBlanco(limpio.front()) || EsBlanco(limpio.back()))) cambiaria = true;
  if (limpio.size() >= 2 && (limpio.front() == '"' || limpio.front() == '\'') &&
      limpio.back() == limpio.front())
    cambiaria = true;
  if (cambiaria) return "\"" + limpio + "\"";
  return limpio;
}

IniDocument IniDocument::Desde(std::string_view bytes) {
  IniDocument d;
  if (bytes.substr(0, kBom.size()) == kBom) {
    d.bom_ = true;
    bytes.remove_prefix(kBom.size());
  }
  // Line by line: a stray Windows-1252 byte on one line leaves the UTF-8 of
  // the others alone, and such a line keeps its bytes until it is written.
  bool fin_visto = false;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t j = bytes.find_first_of("\r\n", i);
    Linea l;
    std::string_view crudo;
    if (j == std::string_view::npos) {
      crudo = bytes.substr(i);
      i = bytes.size();
    } else {
      crudo = bytes.substr(i, j - i);
      size_t largo = (bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ? 2 : 1;
      l.fin = std::string(bytes.substr(j, largo));
      i = j + largo;
      if (!fin_visto) {
        d.fin_nuevo_ = l.fin;
        fin_visto = true;
      }
    }
    if (EsUtf8Valido(crudo)) {
      l.texto = std::string(crudo);
    } else {
      l.texto = Cp1252AUtf8(crudo);
      l.crudo = std::string(crudo);
    }
    d.lineas_.push_back(std::move(l));
  }
  return d;
}

std::optional<std::pair<size_t, size_t>> IniDocument::BuscarSeccion(std::string_view seccion) const {
  for (size_t i = 0; i < lineas_.size(); ++i) {
    auto nombre = NombreSeccion(lineas_[i].texto);
    if (!nombre || !IgualSinCaso(*nombre, seccion)) continue;
    size_t fin = i + 1;
    while (fin < lineas_.size() && !NombreSeccion(lineas_[fin].texto)) ++fin;
    return std::make_pair(i, fin);
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Leer(std::string_view seccion, std::string_view clave,
                                             size_t buffer) const {
  if (buffer < 2) return std::nullopt;
  auto rango = BuscarSeccion(seccion);
  if (!rango) return std::nullopt;
  for (size_t i = rango->first + 1; i < rango->second; ++i) {
    auto par = ParDeLinea(lineas_[i].texto);
    if (!par || !IgualSinCaso(par->clave, clave)) continue;
    std::string_view v = par->valor;
    size_t nul = v.find('\0');
    if (nul != std::string_view::npos) v = v.substr(0, nul);
    v = PrimerosCaracteres(v, buffer - 1);
    if (v.empty()) return std::nullopt;
    return std::string(v);
  }
  return std::nullopt;
}

void IniDocument::AsegurarFinDeLinea(size_t indice) {
  if (indice < lineas_.size() && lineas_[indice].fin.empty()) lineas_[indice].fin = fin_nuevo_;
}

void IniDocument::Escribir(std::string_view seccion, std::string_view clave,
                           std::optional<std::string_view> valor) {
  auto rango = BuscarSeccion(seccion);
  if (!rango) {
    if (!valor) return;
    if (!lineas_.empty()) AsegurarFinDeLinea(lineas_.size() - 1);
    lineas_.push_back({"[" + std::string(seccion) + "]", fin_nuevo_, std::nullopt});
    lineas_.push_back({std::string(clave) + "=" + ValorParaArchivo(*valor), fin_nuevo_, std::nullopt});
    return;
  }
  auto [inicio, fin] = *rango;
  if (!valor) {
    for (size_t i = fin; i-- > inicio + 1;) {
      auto par = ParDeLinea(lineas_[i].texto);
      if (par && IgualSinCaso(par->clave, clave)) lineas_.erase(lineas_.begin() + static_cast<long>(i));
    }
    return;
  }
  for (size_t i = inicio + 1; i < fin; ++i) {
    auto par = ParDeLinea(lineas_[i].texto);
    if (!par || !IgualSinCaso(par->clave, clave)) continue;
    lineas_[i].texto = std::string(par->clave) + "=" + ValorParaArchivo(*valor);
    lineas_[i].crudo.reset();
    return;
  }
  // After the section's last line that holds anything, so that blank lines
  // before the next section stay where they are.
  size_t despues = inicio + 1;
  for (size_t i = inicio + 1; i < fin; ++i)
    if (!Recortar(lineas_[i].texto).empty()) despues = i + 1;
  AsegurarFinDeLinea(despues - 1);
  lineas_.insert(lineas_.begin() + static_cast<long>(despues),
                 Linea{std::string(clave) + "=" + ValorParaArchivo(*valor), fin_nuevo_, std::nullopt});
}

std::string IniDocument::Bytes() const {
  std::string out;
  if (bom_) out += kBom;
  for (const auto& l : lineas_) {
    out += l.crudo ? *l.crudo : l.texto;
    out += l.fin;
  }
  return out;
}

}  // namespace zirko
