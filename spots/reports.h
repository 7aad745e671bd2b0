// The report, chat and public-spot sending of modSpots and the timing around
// it: the chat line, the report of a decoded station after a random 1 to 4 s
// delay (only the last of several goes out), the public spot of the own
// transmission, the own-station record for PSK Reporter after five minutes
// without a report, and the false-spot check that moves a dial set by hand
// to the frequency that a CAT-controlled station reported for this station.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/timer.h"
#include "spots/station_view.h"

namespace zirko {

class Cluster;
class MessageBoxes;
class ServidorIndicativos;

class ModuloSpots {
 public:
  static constexpr int kVentanaFalsoSpotMs = 10000;
  static constexpr int kMinutoMs = 60000;

  ModuloSpots(TimerDriver& driver, EstacionSpots& estacion, AvisosSpots& avisos, ServidorIndicativos& servidor,
              Cluster& cluster, MessageBoxes& cajas);

  // The draw in [0, 1) of the report delay (tests set their own).
  void SetSorteo(std::function<float()> f) { sorteo_ = std::move(f); }

  // A chat line to one station or "ALL": through the spot server when it is
  // connected, else as a cluster CHAT line; with neither up it waits for the
  // spot server's next login.
  void EnviarChat(const std::string& frecuencia, const std::string& comentario, const std::string& destino);
  // The report of a decoded station, sent after the random delay while the
  // dial stands on a calling frequency.
  void EnviarReporteAutomatico(const std::string& etiqueta, const std::string& indicativo,
                               const std::string& distancia, const std::string& snr, const std::string& potencia,
                               const std::string& antena);
  // The public spot of the own transmission, sent now.
  void EnviarSpotPublico();
  // A message starts: its public spot goes out 1.5 s from now (tmrEnviarCQSpot).
  void ProgramarSpotPublico();

  int16_t RetardoAleatorio();
  void ArmarFalsoSpot(const std::string& indicativo);
  void CorregirFalsoSpot(const std::string& destino, const std::string& frecuencia);
  // The own station to PSK Reporter ("RX " or the beacon description).
  void InformarPSKReporter();
  // Every report to PSK Reporter starts the five idle minutes again.
  void ReiniciarContadorPSK() { bContadorAquiEstoy = 0; }

  std::string sLineaReportePendiente;
  std::string sIndicativoFalsoSpot;
  uint8_t bContadorAquiEstoy = 0;

  static constexpr int kEsperaSpotPublicoMs = 1500;
  static constexpr std::array<FilaTimer, 4> kTimers = {{{"tmrEnviarSpotPublico", 0, false},
                                                        {"tmrFalseSpot", 0, false},
                                                        {"tmrAquiEstoy", kMinutoMs, true},
                                                        {"tmrEnviarCQSpot", 0, false}}};

 private:
  void Tick(size_t i);
  TablaTimers timers_;

 public:
  Timer& tmrEnviarSpotPublico;  // the report delay
  Timer& tmrFalseSpot;          // the false-spot window, 10 s after a transmission
  Timer& tmrAquiEstoy;          // minutes without a report
  Timer& tmrEnviarCQSpot;       // the public spot's wait after a message starts

 private:
  void ReportarPropio(const std::string& antena);

  EstacionSpots& estacion_;
  AvisosSpots& avisos_;
  ServidorIndicativos& servidor_;
  Cluster& cluster_;
  MessageBoxes& cajas_;
  std::function<float()> sorteo_;
};

}  // namespace zirko
