// Reading the chat texts that stations of this program send each other
// (through the spot server or as cluster lines): which lines concern this
// station and what they say, and the fields of a report text.
//
// Lines come from the network and are not trusted: a line longer than
// kLineaMaxima, a sender or reported station that is not callsign-shaped, or
// a frequency field that is not a number is dropped whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zirko {

// One accepted line, as the message rows take it.
struct MensajeSpot {
  std::string remitente;   // the sender, as written
  std::string destino;     // "" to this station, "ALL", or the reported station (upper case)
  std::string frecuencia;  // the sender's frequency field (kHz text)
  std::string texto;       // the message or the report text
  std::string hora;        // UTC "hhmm" of arrival
  uint8_t tipo = 0;        // 2 to this station, 3 to all or a report
  bool operator==(const MensajeSpot&) const = default;
};

inline constexpr size_t kLineaMaxima = 512;
inline constexpr size_t kIndicativoMaximo = 20;
inline constexpr size_t kFrecuenciaMaxima = 12;

// ProcesarLineaSpot: the line (with its two closing characters, normally
// CR LF) read for the station whose callsign is `propio`; `millas` converts a
// report's kilometres to miles; `hora` is the UTC time "hhmm". Nothing for a
// line that does not concern this station, and for every line while the own
// callsign has no base callsign.
std::optional<MensajeSpot> ProcesarLineaSpot(std::string_view linea, std::string_view propio, bool millas,
                                             std::string_view hora);

// Letters, digits and slashes, at most kIndicativoMaximo, with a base
// callsign: what a sender or a reported station must look like.
bool IndicativoDeRed(std::string_view t);

// The fields of a report text ("Zk8 1200 km -12 dB in Madrid ...").
struct CamposReporte {
  std::string informe;    // "-12 dB"
  std::string modo;       // "Zk8"
  std::string distancia;  // "1200", or "" without a distance
  std::string resto;      // what follows "in ": the QTH and the rest
  std::string unidad;     // " km ", " mi " or ""
  bool operator==(const CamposReporte&) const = default;
};
// Nothing when the text has no " dB in" at position 6 or later, no "Zk", or
// no blank after the label.
std::optional<CamposReporte> LeerCamposReporte(std::string_view texto);

}  // namespace zirko
