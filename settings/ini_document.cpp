/*
 * Keeps an INI file as sections of lines, so that an edit changes the lines concerned and the rest
 * is written back byte for byte. Desde cuts the bytes into lines that are offsets into one shared
 * buffer, and Indexar maps lower-case section names to sections. Leer and Escribir both find their
 * line through BuscarSeccion and BuscarClave. Before a section is edited, Propia copies it if
 * another document shares it, and PonerTexto then gives the line text of its own. Volcar joins the
 * lines and their endings again.
 */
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

// ASCII letters only: names with accented letters must match in case, whatever the locale.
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
  // Text after the first "]" is ignored: "[A] x" names section "A".
  if (cierre != std::string_view::npos) t = t.substr(0, cierre);
  return Recortar(t);
}

struct ParClave {
  std::string_view clave, valor;
};

// A key line: the text before the first "=" is the key, after it the value.
// A line without "=" holds no key.
std::optional<ParClave> ParDeLinea(std::string_view linea) {
  // There is no special case for comment lines: ";a=1" gives the key ";a", which does not match
  // "a".
  size_t igual = linea.find('=');
  if (igual == std::string_view::npos) return std::nullopt;
  std::string_view clave = Recortar(linea.substr(0, igual));
  std::string_view valor = Recortar(linea.substr(igual + 1));
  // One pair of equal quotes is taken off, the counterpart of ValorParaArchivo. The size test
  // keeps a lone quote from being taken for both ends.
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
    // The lead byte tells the length of the character: 0xC3 >> 5 is 6, hence 2 bytes. A byte that
    // can't lead counts as one character, so the loop always advances.
    size_t largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i += largo;
    ++cuenta;
  }
  return s.substr(0, std::min(i, s.size()));
}

}  // namespace

// Makes a value that ParDeLinea reads back unchanged, apart from line breaks and NULs, which are
// dropped because they would split or cut it. Outer blanks or a matching pair of quotes would be
// lost on reading, so such a value gets one more pair: "x" with its quotes is stored as ""x"" and
// loses just the outer ones.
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

namespace {

// Indexed by a line's `fin`: 0 no ending, 1 LF, 2 CRLF, 3 CR. Desde assigns the same numbers.
constexpr std::string_view kFines[] = {"", "\n", "\r\n", "\r"};

// A long section gets an index of its keys at the first read that needs it.
constexpr size_t kSeccionLarga = 64;

std::string EnMinusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Minuscula(c);
  return r;
}

}  // namespace

IniDocument IniDocument::Desde(std::string bytes) {
  IniDocument d;
  // The mark is taken off so that a header on the first line is recognised; Volcar puts it back.
  if (std::string_view(bytes).substr(0, kBom.size()) == kBom) {
    d.bom_ = true;
    bytes.erase(0, kBom.size());
  }
  auto fuente = std::make_shared<std::string>(std::move(bytes));
  const std::string_view t = *fuente;
  d.fuente_ = fuente;
  // Line by line: a stray Windows-1252 byte on one line leaves the UTF-8 of
  // the others alone, and such a line keeps its bytes until it is written.
  bool fin_visto = false;
  std::string tmp;
  size_t i = 0;
  while (i < t.size()) {
    const size_t j = t.find_first_of("\r\n", i);
    Linea l;
    l.inicio = i;
    if (j == std::string_view::npos) {
      l.largo = t.size() - i;
      i = t.size();
    } else {
      l.largo = j - i;
      const bool crlf = t[j] == '\r' && j + 1 < t.size() && t[j + 1] == '\n';
      // For "a\r\nb" the break is at 1, `fin` becomes 2 and the next line starts at 3.
      l.fin = crlf ? 2 : t[j] == '\n' ? 1 : 3;
      i = j + (crlf ? 2 : 1);
      if (!fin_visto) {
        // The first ending in the file becomes the one for lines added later.
        d.fin_nuevo_ = l.fin;
        fin_visto = true;
      }
    }
    const std::string_view crudo = t.substr(static_cast<size_t>(l.inicio), static_cast<size_t>(l.largo));
    l.cp1252 = !EsUtf8Valido(crudo);
    // A header begins a section (a '[' after blanks reads the same in both
    // encodings).
    const std::string_view recortado = Recortar(crudo);
    const bool cabecera = !recortado.empty() && recortado[0] == '[';
    // Lines before the first header form a section of their own. It is not indexed, so its keys
    // can't be found by name.
    if (cabecera || d.secciones_.empty()) d.secciones_.push_back(std::make_shared<Seccion>());
    d.secciones_.back()->lineas.push_back(l);
    if (cabecera) d.Indexar(d.secciones_.size() - 1);
  }
  return d;
}

std::string_view IniDocument::Bytes(const Seccion& s, const Linea& l) const {
  if (l.propio >= 0) return s.propios[static_cast<size_t>(l.propio)];
  return std::string_view(*fuente_).substr(static_cast<size_t>(l.inicio), static_cast<size_t>(l.largo));
}

// The view points either into the stored bytes or into `tmp`. For a Windows-1252 line it lasts
// until `tmp` is reused, so each caller keeps its own `tmp` alive.
std::string_view IniDocument::Texto(const Seccion& s, const Linea& l, std::string& tmp) const {
  const std::string_view b = Bytes(s, l);
  if (!l.cp1252) return b;
  tmp = Cp1252AUtf8(b);
  return tmp;
}

void IniDocument::Indexar(size_t indice) {
  const Seccion& s = *secciones_[indice];
  std::string tmp;
  auto nombre = NombreSeccion(Texto(s, s.lineas.front(), tmp));
  if (nombre) indice_.emplace(EnMinusculas(*nombre), indice);  // the first of a name wins
}

const IniDocument::Seccion* IniDocument::BuscarSeccion(std::string_view seccion, size_t* indice) const {
  auto it = indice_.find(EnMinusculas(seccion));
  if (it == indice_.end()) return nullptr;
  if (indice) *indice = it->second;
  return secciones_[it->second].get();
}

std::optional<size_t> IniDocument::BuscarClave(const Seccion& s, std::string_view clave) const {
  std::string tmp;
  if (s.lineas.size() > kSeccionLarga) {
    if (!s.con_claves) {
      s.claves.clear();
      for (size_t i = 1; i < s.lineas.size(); ++i)
        if (auto par = ParDeLinea(Texto(s, s.lineas[i], tmp))) s.claves.emplace(EnMinusculas(par->clave), i);
      s.con_claves = true;
    }
    auto it = s.claves.find(EnMinusculas(clave));
    if (it == s.claves.end()) return std::nullopt;
    return it->second;
  }
  for (size_t i = 1; i < s.lineas.size(); ++i) {
    auto par = ParDeLinea(Texto(s, s.lineas[i], tmp));
    if (par && IgualSinCaso(par->clave, clave)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Leer(std::string_view seccion, std::string_view clave,
                                             size_t buffer) const {
  // `buffer` counts a place for a terminator: 10 allows 9 characters, and below 2 there is room
  // for none.
  if (buffer < 2) return std::nullopt;
  const Seccion* s = BuscarSeccion(seccion);
  if (!s) return std::nullopt;
  auto i = BuscarClave(*s, clave);
  if (!i) return std::nullopt;
  std::string tmp;
  // `par` needs no test, since BuscarClave returns only lines that ParDeLinea accepts.
  auto par = ParDeLinea(Texto(*s, s->lineas[*i], tmp));
  std::string_view v = par->valor;
  size_t nul = v.find('\0');
  if (nul != std::string_view::npos) v = v.substr(0, nul);
  v = PrimerosCaracteres(v, buffer - 1);
  // A key with an empty value reads as absent.
  if (v.empty()) return std::nullopt;
  return std::string(v);
}

// Call this before changing a section and work on the reference it returns: a pointer from
// BuscarSeccion may still mean the shared version. Line numbers stay valid across the copy, but
// the key index is dropped because the coming edit may shift lines.
IniDocument::Seccion& IniDocument::Propia(size_t indice) {
  std::shared_ptr<Seccion>& s = secciones_[indice];
  if (s.use_count() > 1) s = std::make_shared<Seccion>(*s);
  s->con_claves = false;
  s->claves.clear();
  return *s;
}

// The new text is appended to `propios` and the line refers to it by position; the line's former
// text stays stored there. `fin` is left alone, so a rewritten line keeps its ending.
void IniDocument::PonerTexto(Seccion& s, Linea& l, std::string bytes) {
  l.cp1252 = !EsUtf8Valido(bytes);
  l.inicio = 0;
  l.largo = bytes.size();
  l.propio = static_cast<int32_t>(s.propios.size());
  s.propios.push_back(std::move(bytes));
}

bool IniDocument::Vacio() const {
  for (const auto& s : secciones_)
    if (!s->lineas.empty()) return false;
  return true;
}

void IniDocument::AsegurarFinDelArchivo() {
  for (size_t k = secciones_.size(); k-- > 0;) {
    if (secciones_[k]->lineas.empty()) continue;
    // Without an ending here, a new header would join the last line: "a=1" and "[B]" would become
    // "a=1[B]".
    if (secciones_[k]->lineas.back().fin == 0) Propia(k).lineas.back().fin = fin_nuevo_;
    return;
  }
}

void IniDocument::Escribir(std::string_view seccion, std::string_view clave,
                           std::optional<std::string_view> valor) {
  size_t indice = 0;
  const Seccion* encontrada = BuscarSeccion(seccion, &indice);
  if (!encontrada) {
    if (!valor) return;
    AsegurarFinDelArchivo();
    auto nueva = std::make_shared<Seccion>();
    Linea cabecera, linea;
    cabecera.fin = linea.fin = fin_nuevo_;
    nueva->lineas = {cabecera, linea};
    PonerTexto(*nueva, nueva->lineas[0], "[" + std::string(seccion) + "]");
    PonerTexto(*nueva, nueva->lineas[1], std::string(clave) + "=" + ValorParaArchivo(*valor));
    secciones_.push_back(std::move(nueva));
    Indexar(secciones_.size() - 1);
    cambiado_ = true;
    return;
  }
  std::string tmp;
  if (!valor) {
    if (!BuscarClave(*encontrada, clave)) return;
    Seccion& s = Propia(indice);
    // All duplicates go, or Leer would find the next one. Walking backwards keeps the numbers of
    // the lines still to be visited valid, and the header at 0 is not reached.
    for (size_t i = s.lineas.size(); i-- > 1;) {
      auto par = ParDeLinea(Texto(s, s.lineas[i], tmp));
      if (par && IgualSinCaso(par->clave, clave)) s.lineas.erase(s.lineas.begin() + static_cast<long>(i));
    }
    cambiado_ = true;
    return;
  }
  if (auto i = BuscarClave(*encontrada, clave)) {
    auto par = ParDeLinea(Texto(*encontrada, encontrada->lineas[*i], tmp));
    // A string of its own is built before Propia and PonerTexto run, as the key is a view into
    // storage they may change. The file's spelling of the key is kept: writing "color" over "Color
    // = 3" gives "Color=5" for the value 5.
    std::string nueva = std::string(par->clave) + "=" + ValorParaArchivo(*valor);
    // An identical line is no change and leaves cambiado_ as it was. A Windows-1252 line is
    // rewritten even with the same value, which turns it into UTF-8.
    if (!encontrada->lineas[*i].cp1252 && Bytes(*encontrada, encontrada->lineas[*i]) == nueva) return;
    Seccion& s = Propia(indice);
    PonerTexto(s, s.lineas[*i], std::move(nueva));
    cambiado_ = true;
    return;
  }
  // After the section's last line that holds anything, so that blank lines
  // before the next section stay where they are.
  Seccion& s = Propia(indice);
  // With a header, "a=1" and a blank line, `despues` ends at 2 and the new key goes in before the
  // blank one. In an empty section it goes right below the header.
  size_t despues = 1;
  for (size_t i = 1; i < s.lineas.size(); ++i)
    if (!Recortar(Texto(s, s.lineas[i], tmp)).empty()) despues = i + 1;
  if (s.lineas[despues - 1].fin == 0) s.lineas[despues - 1].fin = fin_nuevo_;
  Linea l;
  l.fin = fin_nuevo_;
  PonerTexto(s, l, std::string(clave) + "=" + ValorParaArchivo(*valor));
  s.lineas.insert(s.lineas.begin() + static_cast<long>(despues), l);
  cambiado_ = true;
}

bool IniDocument::Volcar(const std::function<bool(std::string_view)>& f) const {
  std::string trozo;
  constexpr size_t kTrozo = 1 << 16;
  trozo.reserve(kTrozo + 256);
  if (bom_) trozo += kBom;
  for (const auto& s : secciones_) {
    for (const Linea& l : s->lineas) {
      const std::string_view b = Bytes(*s, l);
      // Pieces of about 64 KiB limit the calls to `f`. What has been gathered goes out before a
      // line that no longer fits, so a line too long for the buffer can be passed on directly and
      // still keep its place.
      if (trozo.size() + b.size() > kTrozo && !trozo.empty()) {
        if (!f(trozo)) return false;
        trozo.clear();
      }
      if (b.size() > kTrozo) {
        if (!f(b)) return false;
      } else {
        trozo += b;
      }
      trozo += kFines[l.fin];
    }
  }
  // Sends the remainder. An empty document succeeds without a call to `f`.
  return trozo.empty() || f(trozo);
}

// The exact number of bytes Volcar hands out, summed from the stored lengths without reading any
// text.
size_t IniDocument::Largo() const {
  size_t n = bom_ ? kBom.size() : 0;
  for (const auto& s : secciones_)
    for (const Linea& l : s->lineas) n += static_cast<size_t>(l.largo) + kFines[l.fin].size();
  return n;
}

std::string IniDocument::Bytes() const {
  std::string out;
  out.reserve(Largo());
  Volcar([&](std::string_view b) {
    out += b;
    return true;
  });
  return out;
}

}  // namespace zirko
