// One settings file held as its lines, with the rules of the classic
// private-profile files: section and key names match without regard to case,
// the first matching section and the first matching key win, values are
// trimmed and lose one pair of enclosing quotes, a read is cut to the key's
// buffer, and every line that no write touches keeps its bytes.
//
// The file's bytes are held once; each line is a place in them (or the text
// a write gave it), grouped by section behind an index of section names, so
// a read costs the size of its section and a copy of the document (a write
// batch) shares every section it does not change: the cost of a settings
// file grows with its size, however many sections it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zirko {

class IniDocument {
 public:
  IniDocument() = default;

  // Decodes the bytes of a file line by line: UTF-8 (the file with or
  // without a byte-order mark), or Windows-1252 for a line that is not valid
  // UTF-8. Lines end in CR LF, LF or a lone CR.
  // The document keeps the bytes it is given (moved in: no copy).
  static IniDocument Desde(std::string bytes);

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
  // The same bytes handed to `f` in pieces, in order, so that a large file
  // is written without a copy of it in memory; stops at the first false.
  bool Volcar(const std::function<bool(std::string_view)>& f) const;
  size_t Largo() const;  // the size of Bytes()

  bool Vacio() const;

  // True once a write changed what Bytes() gives.
  bool Cambiado() const { return cambiado_; }
  // The document is now what the file holds: later writes are changes to it.
  void MarcarGuardado() { cambiado_ = false; }

 private:
  struct Linea {
    uint64_t inicio = 0;  // its bytes in fuente_, or in the section's propios
    uint64_t largo = 0;
    int32_t propio = -1;  // a written line: its bytes are propios[propio]
    uint8_t fin = 0;      // kFines: "", "\n", "\r\n", "\r"
    bool cp1252 = false;  // the bytes are not UTF-8: read as Windows-1252
  };
  // A section: its header line first (the first group, the lines before
  // any header, has none). Shared between copies until one writes to it.
  struct Seccion {
    std::vector<Linea> lineas;
    std::vector<std::string> propios;
    // A long section's keys (lower case) and their first line, made at the
    // first read that needs them.
    mutable std::unordered_map<std::string, size_t> claves;
    mutable bool con_claves = false;
  };
  std::string_view Bytes(const Seccion& s, const Linea& l) const;
  // A line's text: its bytes, or their Windows-1252 reading.
  std::string_view Texto(const Seccion& s, const Linea& l, std::string& tmp) const;
  // The first line of the key in the section (not the header); none when absent.
  std::optional<size_t> BuscarClave(const Seccion& s, std::string_view clave) const;
  const Seccion* BuscarSeccion(std::string_view seccion, size_t* indice = nullptr) const;
  Seccion& Propia(size_t indice);  // the section, this copy's own
  void PonerTexto(Seccion& s, Linea& l, std::string bytes);
  void AsegurarFinDelArchivo();
  void Indexar(size_t indice);

  std::shared_ptr<const std::string> fuente_;
  std::vector<std::shared_ptr<Seccion>> secciones_;
  std::unordered_map<std::string, size_t> indice_;  // name in lower case -> first section of it
  bool bom_ = false;
  uint8_t fin_nuevo_ = 1;
  bool cambiado_ = false;
};

// Text of a value as written to the file (see IniDocument::Escribir).
std::string ValorParaArchivo(std::string_view valor);

}  // namespace zirko
