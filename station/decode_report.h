// The report of a decoded station: the station is taken as one Decode (the
// dial and time when it was decoded), the spot server is asked for its
// locator, power and antenna, and 650 ms later (tmrProcesarFinal) the
// Decode, with what the server answered in the meantime, goes into both spot
// panes, the automatic-QSO tables, the automatic report, PSK Reporter and
// the alarms; last the modem forgets the transmission.
//
// The wait is a continuation, not a nested loop: stations decoded in one
// receive step queue up and are reported one after the other, each with its
// own query and wait, and InformePendiente holds the next receive step back
// until the queue is empty.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "logbook/logbook.h"
#include "modem/decoder_output.h"
#include "radio/decode.h"
#include "spots/station_view.h"
#include "station/clock.h"
#include "ui/ui.h"

namespace zirko {

class LogADIF;
class MessageBoxes;
class Modem;
class Rig;
class Spots;
class StationDataWindow;
class TablaPaises;
class Timer;

// BarraSNR: 2c "|" (c = snr - limit, halves to even, 0 below the limit),
// "_", the SNR formatted "0", "dB".
std::string BarraSNR(float limite, float snr);

// "HH:MM " of the UTC time.
std::string TextoHoraInforme(const TiempoSistema& t);
// The dial in whole kHz, padded in front to six characters when it has
// three or four ("   136", "  7038", "14065").
std::string TextoDialInforme(int32_t dial_hz);

// The main window's side of the report: the two panes and the alarm switch.
class VentanaInforme {
 public:
  virtual ~VentanaInforme() = default;
  // Inserts a line (ending in CR LF) at the top of rtfRecibidosSpots (0) or
  // rtfInternetSpots (1) in the colour (&HBBGGRR).
  virtual void InsertarLinea(int panel, const std::string& texto, int32_t color) = 0;
  virtual bool AlarmaON() const = 0;  // imgONAlarm visible
};

class InformeEstacion : public InformeDecodificacion {
 public:
  struct Vecinos {
    Modem* modem = nullptr;            // the analysis tables cleared at the end
    VentanaInforme* ventana = nullptr;
    Spots* servidor = nullptr;
    Ui* alarmas = nullptr;  // none sounds when null
    Logbook* autoqso = nullptr;          // nothing entered when null
    const StationDataWindow* datos = nullptr;  // the own station; empty when null
    const TablaPaises* paises = nullptr;
    const LogADIF* log = nullptr;
    Rig* rig = nullptr;
    MessageBoxes* cajas = nullptr;
    Timer* tmrProcesarFinal = nullptr;  // the 650 ms answer wait
    std::function<TiempoSistema()> utc;         // UTCActual
    std::function<int64_t()> hora;              // the computer's clock, seconds since 1970
    std::function<int32_t()> dial_hz;           // the station's dial
  };
  explicit InformeEstacion(Vecinos v);

  // The neighbours that attach after the start.
  void SetDatos(const StationDataWindow* d) { v_.datos = d; }
  void SetServidor(Spots* s) { v_.servidor = s; }
  void SetAlarmas(Ui* a) { v_.alarmas = a; }
  void SetQSOAutomatico(Logbook* q) { v_.autoqso = q; }

  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override;
  bool InformePendiente() const override { return !cola_.empty(); }

  // The spot server's answer about the station whose report waits; one that
  // comes with no report waiting is dropped.
  void AnswerAboutDecoded(const RespuestaDecodificado& answer);

  // The wait is over (tmrProcesarFinal switched itself off): the first
  // queued station is reported and the next one's query goes out.
  void FinEspera();

  // Runs when the queue has emptied, so the receive step can go on.
  std::function<void()> AlTerminar;

 private:
  struct Pendiente {
    Decode decode;
    int16_t bin = 0;
    TipoModo modo;
    std::string hora;  // "HH:MM " of the station's clock when it was asked about
  };
  struct Distancia {
    std::string km;     // "1865 km"; empty without both locators
    std::string shown;  // in the unit the operator chose
  };
  void Preguntar(Pendiente& p);
  void Completar(Pendiente& p);
  Distancia Medir(const Decode& d, int& paso) const;
  void Escribir(const Pendiente& p, const Distancia& km);
  void Reportar(const Pendiente& p, const Distancia& km);
  void Alarmas(const Decode& d);
  std::string Propio(int campo) const;

  Vecinos v_;
  std::deque<Pendiente> cola_;
};

}  // namespace zirko
