/*
 * Builds IPFIX messages as big-endian bytes. Campos holds the field list of each template, and
 * ConjuntoPlantilla writes it out as a template set. MensajeIPFIX writes the header, the requested
 * templates, the receiver's data set and the senders' data sets. Its values must follow the order
 * and widths in Campos, because a collector decodes a data set only by the template with the same
 * id. Each length is written as 0 first and patched once its set or message is complete.
 */
#include "spots/psk_ipfix.h"

#include <algorithm>

namespace zirko {

namespace {

// Information elements of PSK Reporter's enterprise.
enum Elemento : uint16_t {
  // These numbers go out on the wire, so they can't be renumbered.
  senderCallsign = 1,
  receiverCallsign = 2,
  senderLocator = 3,
  receiverLocator = 4,
  frequency = 5,
  sNR = 6,
  decoderSoftware = 8,
  antennaInformation = 9,
  mode = 10,
  informationSource = 11,
};
constexpr uint16_t kFlowStartSeconds = 150;  // IANA
// As a field length in a template this means that each value carries its own length, as Cadena
// writes it.
constexpr uint16_t kVariable = 0xFFFF;
constexpr uint16_t kConjuntoPlantillas = 2;
constexpr uint16_t kConjuntoOpciones = 3;

// An id names both a template and the data sets laid out by it. A different field list needs a
// different id.
constexpr uint16_t kReceptor = 0x9992;
constexpr uint16_t kReceptorSinLocator = 0x9994;
constexpr uint16_t kEmisor = 0x9993;             // SNR and locator
constexpr uint16_t kEmisorSinSNR = 0x9995;
constexpr uint16_t kEmisorSinLocator = 0x9996;
constexpr uint16_t kEmisorSinSNRNiLocator = 0x9997;
// informationSource: 1, the station was decoded automatically.
constexpr uint8_t kFuenteAutomatica = 1;

void U16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void U32(std::vector<uint8_t>& b, uint32_t v) {
  U16(b, static_cast<uint16_t>(v >> 16));
  U16(b, static_cast<uint16_t>(v));
}
// Overwrites two bytes that must already be in the buffer; it does not grow it.
void PonerU16(std::vector<uint8_t>& b, size_t en, uint16_t v) {
  b[en] = static_cast<uint8_t>(v >> 8);
  b[en + 1] = static_cast<uint8_t>(v);
}

// A variable-length string: one length byte below 255, else 255 and two.
void Cadena(std::vector<uint8_t>& b, const std::string& s) {
  const size_t n = std::min<size_t>(s.size(), 0xFFFF);
  // 254 bytes are announced as FE, 300 bytes as FF 01 2C.
  if (n < 255) {
    b.push_back(static_cast<uint8_t>(n));
  } else {
    b.push_back(255);
    U16(b, static_cast<uint16_t>(n));
  }
  b.insert(b.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// One field of a template: `longitud` is its size in bytes or kVariable, and `empresa` tells
// whether the enterprise number follows it.
struct Campo {
  uint16_t elemento;
  uint16_t longitud;
  bool empresa;
};

// The order here is the order of the values in MensajeIPFIX, so change both together. An unknown
// id gives an empty list.
std::vector<Campo> Campos(uint16_t id) {
  switch (id) {
    case kReceptor:
      return {{receiverCallsign, kVariable, true}, {receiverLocator, kVariable, true},
              {decoderSoftware, kVariable, true}, {antennaInformation, kVariable, true}};
    case kReceptorSinLocator:
      return {{receiverCallsign, kVariable, true}, {decoderSoftware, kVariable, true},
              {antennaInformation, kVariable, true}};
    default: break;
  }
  const bool con_snr = id == kEmisor || id == kEmisorSinLocator;
  const bool con_locator = id == kEmisor || id == kEmisorSinSNR;
  if (id != kEmisor && id != kEmisorSinSNR && id != kEmisorSinLocator && id != kEmisorSinSNRNiLocator) return {};
  std::vector<Campo> c = {{senderCallsign, kVariable, true}, {frequency, 4, true}};
  if (con_snr) c.push_back({sNR, 1, true});
  c.push_back({mode, kVariable, true});
  if (con_locator) c.push_back({senderLocator, kVariable, true});
  c.push_back({informationSource, 1, true});
  c.push_back({kFlowStartSeconds, 4, false});
  return c;
}

bool EsReceptor(uint16_t id) { return id == kReceptor || id == kReceptorSinLocator; }

// Padding is counted from the start of the set, not of the message.
void Relleno(std::vector<uint8_t>& b, size_t inicio_conjunto) {
  while ((b.size() - inicio_conjunto) % 4 != 0) b.push_back(0);
}

}  // namespace

uint16_t PlantillaReceptor(const ReceptorPSK& r) { return r.locator.empty() ? kReceptorSinLocator : kReceptor; }

// Tests the same two conditions by which MensajeIPFIX writes or skips the SNR and the locator; if
// they differed, the record would not match its template.
uint16_t PlantillaEmisor(const EmisorPSK& e) {
  if (e.snr && !e.locator.empty()) return kEmisor;
  if (e.snr) return kEmisorSinLocator;
  if (!e.locator.empty()) return kEmisorSinSNR;
  return kEmisorSinSNRNiLocator;
}

// The receiver's options template names the receiver's callsign as its
// scope: a scope count of 0 is refused by IPFIX decoders that keep to the
// standard.
std::vector<uint8_t> ConjuntoPlantilla(uint16_t id) {
  const std::vector<Campo> campos = Campos(id);
  if (campos.empty()) return {};
  std::vector<uint8_t> b;
  const bool receptor = EsReceptor(id);
  U16(b, receptor ? kConjuntoOpciones : kConjuntoPlantillas);
  // Room for the set's length, filled in at offset 2 below.
  U16(b, 0);
  U16(b, id);
  // The count includes the scope field: the full receiver template says 4 fields, 1 of them scope.
  U16(b, static_cast<uint16_t>(campos.size()));
  if (receptor) U16(b, 1);  // scope field count: receiverCallsign
  for (const Campo& c : campos) {
    // The top bit announces that an enterprise number follows: element 2 goes out as 0x8002, while
    // element 150 stays 0x0096 with nothing after it.
    U16(b, static_cast<uint16_t>(c.elemento | (c.empresa ? 0x8000 : 0)));
    U16(b, c.longitud);
    if (c.empresa) U32(b, kEmpresaPSKReporter);
  }
  Relleno(b, 0);
  // Set after the padding, which counts in the length: the full receiver template has 42 bytes, is
  // padded to 44 and says 44.
  PonerU16(b, 2, static_cast<uint16_t>(b.size()));
  return b;
}

std::vector<uint8_t> MensajeIPFIX(const CabeceraIPFIX& c, const std::vector<uint16_t>& plantillas,
                                  const ReceptorPSK& receptor, const std::vector<EmisorPSK>& emisores) {
  std::vector<uint8_t> b;
  // Version 10, then room for the message length, patched at the end.
  U16(b, 10);
  U16(b, 0);
  U32(b, c.hora_exportacion);
  U32(b, c.secuencia);
  U32(b, c.dominio);
  // Templates go ahead of the data so that a collector knows the layout before it meets the
  // records.
  for (uint16_t id : plantillas) {
    const std::vector<uint8_t> t = ConjuntoPlantilla(id);
    b.insert(b.end(), t.begin(), t.end());
  }

  size_t inicio = b.size();
  U16(b, PlantillaReceptor(receptor));
  U16(b, 0);
  Cadena(b, receptor.indicativo);
  if (!receptor.locator.empty()) Cadena(b, receptor.locator);
  Cadena(b, receptor.programa);
  Cadena(b, receptor.antena);
  Relleno(b, inicio);
  PonerU16(b, inicio + 2, static_cast<uint16_t>(b.size() - inicio));

  // One data set per sender template, records in their order of arrival.
  std::vector<uint16_t> ids;
  // With records A (SNR), B (no SNR) and C (SNR), all with a locator, the first set holds A and C
  // and the second holds B.
  for (const EmisorPSK& e : emisores)
    if (std::find(ids.begin(), ids.end(), PlantillaEmisor(e)) == ids.end()) ids.push_back(PlantillaEmisor(e));
  for (uint16_t id : ids) {
    inicio = b.size();
    U16(b, id);
    U16(b, 0);
    for (const EmisorPSK& e : emisores) {
      if (PlantillaEmisor(e) != id) continue;
      Cadena(b, e.indicativo);
      U32(b, e.frecuencia_hz);
      // A negative level goes as two's complement: -12 is sent as F4.
      if (e.snr) b.push_back(static_cast<uint8_t>(*e.snr));
      Cadena(b, e.modo);
      if (!e.locator.empty()) Cadena(b, e.locator);
      b.push_back(kFuenteAutomatica);
      U32(b, e.inicio);
    }
    Relleno(b, inicio);
    PonerU16(b, inicio + 2, static_cast<uint16_t>(b.size() - inicio));
  }
  // The field has 16 bits, so the caller must keep the message below 65536 bytes.
  PonerU16(b, 2, static_cast<uint16_t>(b.size()));
  return b;
}

}  // namespace zirko
