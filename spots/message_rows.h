// What the station shows of an accepted spot line: the three message rows
// of the main window (row 1 for messages to this station, rows 2 and 3, one
// frequency each, for messages to all and reports) and the report line in
// the internet-spots pane, with the hand-off of a report about this station
// to the automatic-QSO detection.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "spots/incoming.h"

namespace zirko {

// Colours as &HBBGGRR.
inline constexpr int32_t kNegro = 0;
inline constexpr int32_t kRojo = 255;
inline constexpr int32_t kFondoOyente = 0xC0E0FF;   // RGB 255, 224, 192
inline constexpr int32_t kFondoMensaje = 0xFFFF80;  // RGB 128, 255, 255
inline constexpr size_t kLargoLineaReporte = 83;

// A run of a row's text with one colour and weight.
struct TramoTexto {
  std::string texto;
  int32_t color = kNegro;
  bool negrita = false;
  bool operator==(const TramoTexto&) const = default;
};

// What a row shows.
struct ContenidoFila {
  std::string hora;        // "hh:mm"
  std::string frecuencia;  // the frequency field without its last two characters
  int32_t color_frecuencia = 0;
  std::vector<TramoTexto> tramos;
  int32_t fondo = -1;  // the text's background; -1 leaves it as it is
  std::string indicativo, otro;  // the row's sender and the target's base callsign
};

// The rows of the main window (1 to 3).
class VistaFilasMensajes {
 public:
  virtual ~VistaFilasMensajes() = default;
  // The row's frequency box is shown.
  virtual bool FilaVisible(int fila) const = 0;
  virtual std::string FrecuenciaFila(int fila) const = 0;
  // Fills the row and shows it.
  virtual void LlenarFila(int fila, const ContenidoFila& c) = 0;
};

class MensajesSpots {
 public:
  struct Vecinos {
    std::function<std::string()> indicativo_propio;  // as entered
    std::function<int32_t()> dial_hz;                // the dial
    std::function<bool()> todos_los_spots;           // chkAllSpots
    std::function<std::string(const std::string&)> pais;  // country name, no continent
    std::function<bool(const std::string&)> pais_en_log;
    std::function<bool(const std::string&, double)> trabajado;  // callsign, MHz
    std::function<int32_t(double)> color_banda;                 // MHz
    std::function<int64_t()> ahora;  // seconds since 1970 (UTC)
    // A line (CR LF ended) at the top of the internet-spots pane.
    std::function<void(const std::string&, int32_t)> insertar_reporte;
    std::function<void(const std::string&, const std::string&)> corregir_falso_spot;
    // The automatic-QSO detection: sender, frequency, time, report.
    std::function<void(const std::string&, const std::string&, int64_t, const std::string&)> anotar_reporte;
    std::function<bool()> alarma_activa;  // frmAlarma.chkClusterSpot
    std::function<void()> alarma;         // frmAlarma.AlarmaClusterSpot
  };

  MensajesSpots(VistaFilasMensajes& vista, Vecinos v);

  // The line reader's result shown in a row (and listed when it is a report).
  void MostrarMensaje(const MensajeSpot& m);
  // The report line of the internet-spots pane.
  void LineaReporte(const std::string& hora, const std::string& frecuencia, const std::string& destino,
                    const std::string& remitente, const std::string& texto);

  uint8_t bFilaCluster = 0;  // row 2 or 3 chosen last

 private:
  std::string Propio() const;
  bool Trabajado(const std::string& indicativo, double mhz) const;

  VistaFilasMensajes& vista_;
  Vecinos v_;
};

// The text up to its first control character.
std::string TextoLimpio(std::string_view t);
// The first n characters of a UTF-8 text.
std::string PrimerosCaracteres(std::string_view t, size_t n);

}  // namespace zirko
