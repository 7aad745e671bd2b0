/*
 * Composes the lines of text that stations send each other, and picks an antenna, a
 * calling-frequency flag and a delay. The pieces nest: TextoReporte or TextoBeacon gives the
 * wording, a Cuerpo function puts the dial and the addressee before it, and TextoChat or
 * CopiaCluster adds the head for its route. The functions work only on their arguments and keep no
 * state between calls.
 */
#include "spots/spot_texts.h"

#include "platform/numbers.h"

namespace zirko {

std::string AntenaParaDial(const DatosPropios& d, int32_t dial_hz) {
  const float hz = static_cast<float>(dial_hz);
  if (hz < 400000.0f) return d.antenas[0];
  if (hz < 1000000.0f) return d.antenas[1];
  if (hz < 100000000.0f) return d.antenas[2];
  if (hz < 200000000.0f) return d.antenas[3];
  return d.antenas[4];
}

uint8_t FrecuenciaEnBanda(int32_t dial_hz, const std::vector<int32_t>& llamada) {
  for (int32_t f : llamada)
    if (dial_hz == f) return 1;
  return 0;
}

std::string TextoChat(std::string_view remitente, std::string_view cuerpo) {
  return "ZIRKO de " + std::string(remitente) + ": " + std::string(cuerpo);
}

std::string CopiaCluster(std::string_view cuerpo) { return "CHAT ZIRKO " + std::string(cuerpo) + "\r\n"; }

std::string CuerpoChat(std::string_view frecuencia, std::string_view destino, std::string_view comentario) {
  return std::string(frecuencia) + "#" + std::string(destino) + "#" + std::string(comentario);
}

std::string CuerpoReporte(std::string_view dial, std::string_view indicativo, std::string_view reporte) {
  // The double "#" leaves an empty part between callsign and report, where CuerpoChat puts a
  // single "#" before its comment.
  return std::string(dial) + "#" + std::string(indicativo) + "##" + std::string(reporte);
}

std::string CuerpoSpotPublico(std::string_view dial, std::string_view beacon) {
  return std::string(dial) + "#ALL#" + std::string(beacon);
}

std::string TextoReporte(bool swl, std::string_view etiqueta, std::string_view distancia, std::string_view snr,
                         std::string_view qth, std::string_view potencia, std::string_view antena) {
  std::string t = swl ? "SWL-" : "";
  t += etiqueta;
  t += " " + std::string(distancia) + " " + std::string(snr) + " in " + std::string(qth);
  // Power and antenna appear together or not at all: "50" and "Dipolo" add " with 50w + Dipolo".
  if (!potencia.empty() && !antena.empty()) t += " with " + std::string(potencia) + "w + " + std::string(antena);
  return t;
}

std::string TextoBeacon(bool beacon_on, std::string_view etiqueta, std::string_view periodo, std::string_view qth,
                        std::string_view potencia, std::string_view antena) {
  std::string t = "Beacon " + std::string(etiqueta);
  if (beacon_on) t += " every " + std::string(periodo);
  t += " in " + std::string(qth);
  if (!potencia.empty() && !antena.empty()) t += " " + std::string(potencia) + "w + " + std::string(antena);
  return t;
}

int16_t RetardoDeSorteo(float r) {
  // A draw of 0 gives 4000, 0.5 gives 2500, and values near 1 approach 1000; the limits below also
  // keep the result within int16_t.
  const float v = 4000.0f - 3000.0f * r;
  int64_t ms = RedondearPar(static_cast<double>(v));
  if (ms < 1000) ms = 1000;  // r just below 1 in single precision
  if (ms > 4000) ms = 4000;
  return static_cast<int16_t>(ms);
}

}  // namespace zirko
