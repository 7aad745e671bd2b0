// PSK Reporter's datagram format: IPFIX messages (version 10) carrying one
// receiver record (this station) and the sender records (the stations heard)
// with the enterprise information elements of PSK Reporter (30351). Every
// record kind has a fixed template; the optional fields (SNR, locators)
// choose among them, so a field that is unknown is left out instead of being
// sent empty. Pure byte building; no sockets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zirko {

inline constexpr uint32_t kEmpresaPSKReporter = 30351;
inline constexpr uint16_t kPuertoPSKReporter = 4739;
// Datagrams stay under the path MTU so that nothing is fragmented.
inline constexpr size_t kTamanoMaximoDatagrama = 1400;

// This station, as one receiver record.
struct ReceptorPSK {
  std::string indicativo;
  std::string locator;  // empty when unknown: left out
  std::string programa;  // program name and version
  std::string antena;
  bool operator==(const ReceptorPSK&) const = default;
};

// One station heard.
struct EmisorPSK {
  std::string indicativo;
  uint32_t frecuencia_hz = 0;
  std::optional<int8_t> snr;  // left out when absent
  std::string modo;
  std::string locator;  // empty when unknown: left out
  uint32_t inicio = 0;  // UTC seconds since 1970 when it was heard
};

// Template ids: the receiver with or without a locator; the sender with or
// without SNR and locator.
uint16_t PlantillaReceptor(const ReceptorPSK& r);
uint16_t PlantillaEmisor(const EmisorPSK& e);
// The template records of `id` as a whole set (options template set for the
// receiver, template set for a sender); empty for an unknown id.
std::vector<uint8_t> ConjuntoPlantilla(uint16_t id);

struct CabeceraIPFIX {
  uint32_t hora_exportacion = 0;  // UTC seconds
  uint32_t secuencia = 0;         // data records sent before this message
  uint32_t dominio = 0;           // the random identifier of this run
};

// One message: the given templates (ids), the receiver record and the
// sender records, each data set padded to four bytes. The length field
// holds the whole message.
std::vector<uint8_t> MensajeIPFIX(const CabeceraIPFIX& c, const std::vector<uint16_t>& plantillas,
                                  const ReceptorPSK& receptor, const std::vector<EmisorPSK>& emisores);

}  // namespace zirko
