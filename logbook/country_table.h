// The country table: DXCC entity and continent of a callsign, from the
// published country file "cty.dat" with eight large countries replaced by
// built-in records. Parsed once into records; a look-up walks no text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zirko {

struct RegistroPais {
  std::string Nombre;              // entity name, text before the first ":"
  std::string Continente;          // two letters
  std::vector<std::string> Alias;  // items without their leading blanks
};

// 1 when `clave` begins with `item` (leading characters of code 32 or below
// dropped from the item); an empty item or one holding "(" or "[" never
// matches.
uint8_t CoincidePrefijo(std::string_view item, std::string_view clave);

class TablaPaises {
 public:
  // Reads the file whole (Windows-1252, CR LF or LF line ends). A missing or
  // unreadable file, or anything that is not a regular file (a folder, a
  // FIFO, a device), leaves the table empty and gives false; so does a file
  // that is no country file (EsArchivoDePaises), whose records are dropped.
  bool CargarCtyDat(const std::filesystem::path& ruta);
  // The same from the file's text, already in UTF-8.
  void CargarTexto(std::string_view texto);
  // The text last loaded held country records, and most of its records are
  // ones: a name, one of the seven continents and at least one prefix.
  // Random bytes, a text without records or another file are none.
  bool EsArchivoDePaises() const { return de_paises_ > 0 && 2 * de_paises_ >= leidos_; }

  // Entity name of the callsign, with " (" continent ")" when `continente` is
  // 1; "" for a CB callsign, a callsign that is not valid (a slash included),
  // one shorter than 4 characters, or when no alias matches. The record that
  // stands last in the file among those that match wins.
  std::string BuscarPais(std::string_view indicativo, uint8_t continente) const;

  bool Vacia() const { return registros_.empty(); }
  // Records in look-up order: the reverse of the file's order.
  const std::vector<RegistroPais>& Registros() const { return registros_; }

 private:
  std::vector<RegistroPais> registros_;
  // Each alias item that can match, with the first record (in look-up order)
  // that holds it.
  std::unordered_map<std::string, uint32_t> prefijos_;
  size_t leidos_ = 0, de_paises_ = 0;  // records of the text, and those that are country records
};

}  // namespace zirko
