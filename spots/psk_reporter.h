// PSK Reporter reporting. `ReportadorPSK` stands in for the service's
// reporting library with the same three entry points (initialise, a station
// seen, the periodic call): it takes the station heard and this station as
// typed records (`EmisorPSK`, `ReceptorPSK`), queues the reports, drops a
// repeat of one callsign on one band within five minutes, and sends the
// queue at most every five minutes as one IPFIX datagram (more only when the
// records do not fit in one) with one receiver record for the station, the
// templates in the first three datagrams that use them and again every hour.
// Sending goes through `SalidaDatagramas` and never waits: a failed batch is
// dropped and counted. `ModuloPSKReporter` is the station's side: the
// two records of a report, the 5 s periodic call and the reporting host.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/timer.h"
#include "spots/psk_ipfix.h"

namespace zirko {

// Setting of section "Direcciones": the reporting host, "host" or
// "host:port"; empty gives the service's public host.
inline constexpr const char* kClaveServidorPSKReporter = "ServidorPSKReporter";
inline constexpr const char* kServidorPSKReporterPorDefecto = "report.pskreporter.info";

// The station heard, from the texts and SNR a report is made of: the SNR in
// whole dB (none above 100), mode "ZIRKO", the locator when the service can
// place it, the frequency when the text is a number of Hz below 2^32 (else
// 0, which the reporter refuses).
EmisorPSK EmisorOido(const std::string& indicativo, float snr, const std::string& locator,
                     const std::string& frecuencia_hz);
// This station: the locator when the service can place it, the program
// "Zirko" followed by the version text, the antenna text.
ReceptorPSK ReceptorPropio(const std::string& indicativo, const std::string& locator, const std::string& version,
                           const std::string& antena);
// A locator that the service can place: a valid six-character one.
bool LocatorConocido(const std::string& locator);

// Sends datagrams to a host without waiting; `hecho` runs later on the same
// thread with why the batch was not sent (the host did not resolve, a
// datagram could not be written), empty when it was.
class SalidaDatagramas {
 public:
  using Hecho = std::function<void(const std::string& motivo)>;
  virtual ~SalidaDatagramas() = default;
  virtual void Enviar(const std::string& host, uint16_t puerto, std::vector<std::vector<uint8_t>> datagramas,
                      Hecho hecho) = 0;
};

// Sends nothing (the program without a network output, tests).
class NullSalidaDatagramas : public SalidaDatagramas {
 public:
  void Enviar(const std::string&, uint16_t, std::vector<std::vector<uint8_t>>, Hecho) override {}
};

class ReportadorPSK {
 public:
  static constexpr int64_t kIntervaloEnvioS = 300;
  static constexpr int64_t kVentanaRepeticionS = 300;
  static constexpr int64_t kRepeticionPlantillasS = 3600;
  static constexpr int kEnviosPlantillaNueva = 3;
  static constexpr size_t kColaMaxima = 2000;

  // `segundos_utc`: seconds since 1970; `dominio`: the random identifier of
  // this run.
  ReportadorPSK(SalidaDatagramas& salida, std::function<int64_t()> segundos_utc, uint32_t dominio);

  // The library's entry points. Until Inicializar nothing is kept.
  void Inicializar(const std::string& host, const std::string& puerto);
  // A station heard by this one; `inicio` is stamped here.
  void VistoIndicativo(const EmisorPSK& oido, const ReceptorPSK& propio);
  void Refrescar();

  bool Inicializado() const { return inicializado_; }
  size_t EnCola() const { return cola_.size(); }
  int Repetidos() const { return repetidos_; }
  int Rechazados() const { return rechazados_; }  // no callsign, no frequency (0), queue full
  int LotesEnviados() const { return lotes_enviados_; }
  int LotesDescartados() const { return lotes_descartados_; }

 private:
  struct Informe {
    ReceptorPSK receptor;
    EmisorPSK emisor;
  };
  void Enviar(int64_t ahora);
  // The templates a message to `rx` with these records carries: those sent
  // fewer than three times or not within the hour.
  std::vector<uint16_t> ConPlantilla(const ReceptorPSK& rx, const std::vector<EmisorPSK>& emisores,
                                     int64_t ahora) const;

  SalidaDatagramas& salida_;
  std::function<int64_t()> segundos_utc_;
  uint32_t dominio_;
  bool inicializado_ = false;
  std::string host_;
  uint16_t puerto_ = kPuertoPSKReporter;
  int64_t ultimo_envio_ = 0;
  uint32_t secuencia_ = 0;
  std::deque<Informe> cola_;
  std::map<std::pair<std::string, std::string>, int64_t> ultimos_;  // callsign, band -> time
  std::map<uint16_t, std::pair<int, int64_t>> plantillas_;          // sent count, last sent
  int repetidos_ = 0, rechazados_ = 0, lotes_enviados_ = 0, lotes_descartados_ = 0;
};

class ModuloPSKReporter {
 public:
  static constexpr int kIntervaloRefrescoMs = 5000;

  // `servidor`: the setting "host" or "host:port" (empty: the public host).
  ModuloPSKReporter(TimerDriver& reloj, ReportadorPSK& reportador, std::function<std::string()> servidor);

  // Initialises the reporter once and starts the periodic call.
  void IniciarPSKReporter();
  // The same 10 ms from now (tmrActivarPSKReporter), so that the program's
  // start goes on first; a start that fails is dropped.
  void ActivarPSKReporter() { tmrActivarPSKReporter.SetEnabled(true); }
  void ReportarPSKReporter(const std::string& propio, const std::string& indicativo, const std::string& locator_propio,
                           const std::string& locator, const std::string& frecuencia_hz, const std::string& antena,
                           const std::string& version, float snr);
  void RefrescarPSKReporter();

  // Every report starts the five idle minutes before the own-station
  // record again.
  std::function<void()> AlReportar;

  static constexpr std::array<FilaTimer, 2> kTimers = {
      {{"tmrPSKreporter", 0, false}, {"tmrActivarPSKReporter", 10, false}}};

 private:
  TablaTimers timers_;

 public:
  Timer& tmrPSKreporter;
  Timer& tmrActivarPSKReporter;

 private:
  ReportadorPSK& reportador_;
  std::function<std::string()> servidor_;
};

}  // namespace zirko
