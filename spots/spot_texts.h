// The texts that stations of this program tell each other through the spot
// network: a chat line, the report of a decoded station and the public spot
// of this station's own transmission (TextoChat, carried in message type 16
// of the spot server or, without its sender head, as a cluster CHAT line).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spots/station_view.h"

namespace zirko {

// The antenna box for the dial (kHz text): LF below 400 kHz, MF below 1 MHz,
// HF below 100 MHz, VHF below 200 MHz, UHF above; each boundary belongs to
// the range above it.
std::string AntenaParaDial(const DatosPropios& d, int32_t dial_hz);

// 1 when the dial (kHz text) lies exactly on one of the calling frequencies.
uint8_t FrecuenciaEnBanda(int32_t dial_hz, const std::vector<int32_t>& llamada);

// "ZIRKO de " + sender + ": " + body; the cluster copy is "CHAT ZIRKO " +
// body + CR LF.
std::string TextoChat(std::string_view remitente, std::string_view cuerpo);
std::string CopiaCluster(std::string_view cuerpo);
// The bodies of the three forms.
std::string CuerpoChat(std::string_view frecuencia, std::string_view destino, std::string_view comentario);
std::string CuerpoReporte(std::string_view dial, std::string_view indicativo, std::string_view reporte);
std::string CuerpoSpotPublico(std::string_view dial, std::string_view beacon);

// The report text: "SWL-" for a listener, the sub-mode label, " " + distance
// + " " + SNR + " in " + QTH, and " with " + power + "w + " + antenna when
// both are known.
std::string TextoReporte(bool swl, std::string_view etiqueta, std::string_view distancia, std::string_view snr,
                         std::string_view qth, std::string_view potencia, std::string_view antena);

// The beacon text of the public spot.
std::string TextoBeacon(bool beacon_on, std::string_view etiqueta, std::string_view periodo, std::string_view qth,
                        std::string_view potencia, std::string_view antena);

// The report delay for a draw r in [0, 1): 4000 - 3000 r in ms, halves to
// even, so 1000 to 4000.
int16_t RetardoDeSorteo(float r);

}  // namespace zirko
