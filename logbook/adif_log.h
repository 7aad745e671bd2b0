// The station's ADIF log in memory and the worked-before tests. The log is
// loaded once, normalised, and indexed by base callsign and country, so each
// test answers without walking the text; records appended while the program
// runs go to the file, the text and the index together. A damaged file is
// read as far as it can be: a record whose callsign cannot be read is
// skipped (the load tells the program's log and the operator once), and a
// last record cut short is closed before a new one is appended after it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/message_box.h"

namespace zirko {

struct TipoUltimoQSO {
  std::string Indicativo;  // base callsign of the record
  std::string Banda;       // its BAND as written in the log
  std::string Fecha;       // its QSO_DATE as day/month/year
};

// The text of a log file as the tests read it: " <" made "<", upper case, the
// data-type indicators ":C", ":N", ":T", ":D", ":M" removed.
std::string NormalizarLogADIF(std::string texto);

// What must be written after a log file's last bytes so that a record
// appended next reads whole with any ADIF reader: `cola` is the file from
// just after its last "<EOR>" or "<EOH>" (any case), or the whole file when
// it has neither (`principio`). A value shorter than its length says is
// filled with blanks, a tag cut before its ">" is closed, and an open record
// gets its "<EOR>" (an open header, of a file that does not begin with "<",
// its "<EOH>"), then a line break. "" when the file ends clean. A shortfall
// of more than kRellenoMaximo bytes is damage no blanks can mend: the record
// is closed without them.
inline constexpr size_t kRellenoMaximo = 4096;
std::string CierreADIF(std::string_view cola, bool principio);
// CierreADIF of the file at `ruta`, reading back from its end only as far
// as its last "<EOR>" or "<EOH>". "" when the file cannot be read.
std::string CierreArchivoADIF(const std::string& ruta);

class LogADIF {
 public:
  // `contacto` is the address that the "Bug detected" boxes name.
  LogADIF(MessageBoxes& cajas, std::string contacto);

  // The own callsign (station data); records with it are never "worked".
  void PonerIndicativoPropio(std::function<std::string()> f) { indicativo_propio_ = std::move(f); }
  // Today's local date; the computer's clock unless a test sets it.
  void PonerHoy(std::function<std::chrono::year_month_day()> f) { hoy_ = std::move(f); }

  // Loads and normalises the file. A path that does not end in "ADI" or a
  // missing file leaves the log empty without a word; a file that cannot be
  // read shows "Error in ADIF file". Records whose callsign cannot be read
  // are skipped; once the load is whole, their count goes to the program's
  // log and, in one box, to the operator. The file itself is never touched.
  void CargarLogADIF(const std::string& ruta);

  // The same load in steps, so that a log of years never holds the window:
  // `EmpezarCarga` reads the file (what it holds then is what is loaded),
  // each `PasoCarga` normalises and indexes about `bytes` more of it, cut
  // after a record's end, and answers true once the log is whole. A test or
  // an append that comes meanwhile first finishes the load, so it answers
  // as after `CargarLogADIF`, and an appended contact is indexed once.
  void EmpezarCarga(const std::string& ruta);
  bool PasoCarga(size_t bytes);
  bool Cargando() const { return carga_.has_value(); }

  // Appends a record (and a line break) to the file and to the log, whole
  // or not at all (one write, flushed), after the closing that a last
  // record cut short needs (CierreArchivoADIF). 1 done, 0 failed after a message
  // box: "ADI file not found" for a path that does not end in "ADI" or does
  // not exist, a read-only message for a file the station may not write, a
  // full-disk message, "Bug detected" for any other failure. The caller
  // switches automatic QSO logging off on 0. An empty record only checks the
  // path.
  uint8_t ModificarArchivoADIF(const std::string& ruta, const std::string& registro);

  // The operator chose `ruta` as the log: a missing file is created with the
  // header, then the log is loaded from it. 0 after a message box when the
  // file cannot be created.
  uint8_t AbrirArchivoADIF(const std::string& ruta);

  const std::string& sLogADIF() const {
    Completar();
    return texto_;
  }

  // 1 when a record's COUNTRY is the given country name (whole value, any
  // case); 0 for an empty log; an empty name counts as found.
  uint8_t EstaEnLogADIF(std::string_view pais) const;

  // The latest record whose base callsign is the base of `indicativo` (which
  // may carry portable parts; its base part must not be of mixed case).
  TipoUltimoQSO UltimoQSO(std::string_view indicativo) const;

  // 1 when `base` was worked on the ADIF band of `mhz` within 150 days.
  uint8_t TrabajadoEnBanda(std::string_view base, double mhz) const;

  // 1 when the eight digits yyyymmdd are a date at most 150 days before
  // today (a future date counts), else 0.
  uint8_t FechaReciente(std::string_view fecha) const;

  size_t Contactos() const {
    Completar();
    return contactos_.size();
  }
  // Records of the loaded file skipped because their callsign cannot be read.
  size_t Ilegibles() const {
    Completar();
    return ilegibles_;
  }

 private:
  // What the tests take from the record of a "<CALL:", its fields read by
  // name between the previous "<EOR>" (or "<EOH>") and its own, in whatever
  // order another program wrote them: the band of the first "<BAND:", the
  // date of the first "<QSO_DATE:8>" and the date of the first "<QSO_DATE:".
  struct Contacto {
    std::string banda, fecha_banda, fecha;
    bool con_banda = false, con_fecha_banda = false, con_fecha = false;
  };
  // The record the index has reached (its end not seen yet).
  struct Registro {
    std::vector<uint32_t> contactos;
    std::optional<std::string> banda, fecha, fecha8;
  };

  // The file's bytes not yet normalised and indexed.
  struct Carga {
    std::string ruta;
    std::string bytes;
    size_t hecho = 0;
    bool ascii = true;  // a file with any other byte is read as Windows-1252
  };

  void Vaciar();
  // Indexes the fields that begin in [desde, hasta); the scan of one reads
  // at most kAlcanceCampo characters on from its "<".
  void Indexar(size_t desde, size_t hasta = SIZE_MAX) const;
  bool Avanzar(size_t bytes) const;
  void Completar() const {
    while (carga_) Avanzar(SIZE_MAX);
  }
  // The load is whole: skipped records are told once.
  void AvisarIlegibles(const std::string& ruta) const;
  std::string BasePropia() const;

  MessageBoxes& cajas_;
  std::string contacto_;
  std::function<std::string()> indicativo_propio_;
  std::function<std::chrono::year_month_day()> hoy_;

  // The log and its index. A load in steps fills them as it goes, and the
  // tests (const to their callers) finish it first, hence mutable.
  mutable std::string texto_;
  mutable std::vector<Contacto> contactos_;  // in text order
  mutable std::unordered_map<std::string, std::vector<uint32_t>> por_indicativo_;
  mutable std::unordered_set<std::string> paises_;
  // "<CALL:"s whose callsign cannot be read: their records are left out.
  mutable size_t ilegibles_ = 0;
  mutable Registro registro_;
  // Where a load in steps has indexed to: it stays kAlcanceCampo short of
  // the text's end until the last piece, so that a field near a piece's end
  // (a damaged callsign that reads on past its record) is read as in one load.
  mutable size_t indexado_ = 0;
  mutable std::optional<Carga> carga_;
};

}  // namespace zirko
