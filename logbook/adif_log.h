// The station's ADIF log in memory and the worked-before tests. The log is
// loaded once, normalised, and indexed by base callsign and country, so each
// test answers without walking the text; records appended while the program
// runs go to the file, the text and the index together.
#pragma once

#include <chrono>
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
  // read shows "Error in ADIF file". The file itself is never touched.
  void CargarLogADIF(const std::string& ruta);

  // Appends a record (and a blank line) to the file and to the log, whole
  // or not at all (one write, flushed). 1 done, 0 failed after a message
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

  const std::string& sLogADIF() const { return texto_; }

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

  size_t Contactos() const { return contactos_.size(); }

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

  void Vaciar();
  void Indexar(size_t desde);
  void ErrorInterno() const;
  std::string BasePropia() const;

  MessageBoxes& cajas_;
  std::string contacto_;
  std::function<std::string()> indicativo_propio_;
  std::function<std::chrono::year_month_day()> hoy_;

  std::string texto_;
  std::vector<Contacto> contactos_;  // in text order
  std::unordered_map<std::string, std::vector<uint32_t>> por_indicativo_;
  std::unordered_set<std::string> paises_;
  // First "<CALL:" whose callsign cannot be read; the scans stop there.
  uint32_t primer_erroneo_ = UINT32_MAX;
  Registro registro_;
};

}  // namespace zirko
