// One settings file held as its lines, with the rules of the classic
// private-profile files: section and key names match without regard to case,
// the first matching section and the first matching key win, values are
// trimmed and lose one pair of enclosing quotes, a read is cut to the key's
// buffer, and every line that no write touches keeps its bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zirko {

class IniDocument {
 public:
  IniDocument() = default;

  // Decodes the bytes of a file line by line: UTF-8 (the file with or
  // without a byte-order mark), or Windows-1252 for a line that is not valid
  // UTF-8. Lines end in CR LF, LF or a lone CR.
  static IniDocument Desde(std::string_view bytes);

  // The value of a key, cut at its first NUL and to buffer - 1 characters;
  // nullopt when nothing is left (file, section or key absent, or an empty
  // value), which is when the caller applies the key's default.
  std::optional<std::string> Leer(std::string_view seccion, std::string_view clave,
                                  size_t buffer) const;

  // Replaces the key in place, adds it at the end of its section, or adds
  // the section at the end of the file. No value removes the key (every copy
  // of it in the section). CR, LF and NUL are dropped from the value, and a
  // value that reading would change (outer blanks, an enclosing pair of
  // quotes) is written inside quotes, so it reads back as written.
  void Escribir(std::string_view seccion, std::string_view clave,
                std::optional<std::string_view> valor);

  // The file's bytes, with the byte-order mark when the file had one: every
  // line no write touched as it was read, the written ones in UTF-8.
  std::string Bytes() const;

  bool Vacio() const { return lineas_.empty(); }

 private:
  struct Linea {
    std::string texto;
    std::string fin;  // "\r\n", "\n", "\r", or "" for a last line without an end
    std::optional<std::string> crudo;  // the bytes read, when they were not UTF-8
  };
  // Line range [inicio, fin) of the first section of that name; inicio is
  // the header. nullopt when absent.
  std::optional<std::pair<size_t, size_t>> BuscarSeccion(std::string_view seccion) const;
  void AsegurarFinDeLinea(size_t indice);

  std::vector<Linea> lineas_;
  bool bom_ = false;
  std::string fin_nuevo_ = "\n";
};

// Text of a value as written to the file (see IniDocument::Escribir).
std::string ValorParaArchivo(std::string_view valor);

}  // namespace zirko
