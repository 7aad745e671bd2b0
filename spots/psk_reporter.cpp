/*
 * Queues the stations heard and sends them in batches as IPFIX datagrams. ModuloPSKReporter turns
 * the texts of a report into two records and passes them to VistoIndicativo, which refuses, drops
 * as a repeat or queues them. Its timer calls Refrescar, which hands the queue to Enviar when a
 * batch is due. Nothing is queued or sent until Inicializar has accepted a host and port. The
 * outcome of a batch comes back later through a callback that only counts and logs it.
 */
#include "spots/psk_reporter.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "radio/callsign.h"
#include "radio/locator.h"
#include "radio/bands.h"
#include "platform/numbers.h"
#include "platform/program_log.h"
#include "spots/link.h"

namespace zirko {

namespace {

constexpr const char* kModoPSK = "ZIRKO";
constexpr const char* kProgramaPSK = "Zirko";
// Texts longer than these are cut, so one record always fits a datagram.
constexpr size_t kMaxIndicativo = 32, kMaxLocator = 10, kMaxPrograma = 64, kMaxAntena = 200, kMaxModo = 16;

std::string Cortar(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// A frequency text in Hz: a non-negative decimal number below 2^32; 0 for
// any other text.
uint32_t LeerFrecuencia(const std::string& t) {
  // Signs, exponents and blanks are refused here, before the conversion.
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return 0;
  const double v = Val(t);
  // Written as a negation so that NaN is refused too; the upper bound keeps the rounded value
  // within 32 bits.
  if (!(v > 0) || v >= 4294967295.0) return 0;
  return static_cast<uint32_t>(std::llround(v));
}

// Whole dB, rounded half away from zero and held within the field's byte;
// none above 100 dB (the reports of this station itself give 128) or for no
// number at all. A level of minus infinity goes as 0 dB.
std::optional<int8_t> SNRPSK(float snr) {
  // NaN fails every comparison, so the negated test drops it along with levels above 100.
  if (!(snr <= 100)) return std::nullopt;
  // The only non-finite value left at this point is minus infinity. A level of -12.5 becomes -13.
  const double db = std::isfinite(snr) ? std::clamp(static_cast<double>(snr), -128.0, 127.0) : 0.0;
  return static_cast<int8_t>(std::lround(db));
}

}  // namespace

bool LocatorConocido(const std::string& locator) { return ValidarLocator(locator) == 1; }

// `inicio` stays 0, as the reporter stamps it. A locator that is not known stays empty, which
// later selects a template without that field.
EmisorPSK EmisorOido(const std::string& indicativo, float snr, const std::string& locator,
                     const std::string& frecuencia_hz) {
  EmisorPSK e;
  e.indicativo = indicativo;
  e.frecuencia_hz = LeerFrecuencia(frecuencia_hz);
  e.snr = SNRPSK(snr);
  e.modo = kModoPSK;
  if (LocatorConocido(locator)) e.locator = locator;
  return e;
}

ReceptorPSK ReceptorPropio(const std::string& indicativo, const std::string& locator, const std::string& version,
                           const std::string& antena) {
  ReceptorPSK r;
  r.indicativo = indicativo;
  if (LocatorConocido(locator)) r.locator = locator;
  r.programa = version.empty() ? kProgramaPSK : std::string(kProgramaPSK) + " " + version;
  r.antena = antena;
  return r;
}

// The output is held by reference, so it must outlive the reporter.
ReportadorPSK::ReportadorPSK(SalidaDatagramas& salida, std::function<int64_t()> segundos_utc, uint32_t dominio)
    : salida_(salida), segundos_utc_(std::move(segundos_utc)), dominio_(dominio) {}

void ReportadorPSK::Inicializar(const std::string& host, const std::string& puerto) {
  // The first accepted address stays for the whole run; a refused one leaves the way open for
  // another call.
  if (inicializado_) return;
  // `puerto` is only the default: a valid port within `host` takes precedence.
  const DireccionRed d = LeerDireccionRed(host, static_cast<uint16_t>(Val(puerto)));
  if (d.Vacia() || d.puerto == 0) return;
  host_ = d.host;
  puerto_ = d.puerto;
  inicializado_ = true;
  // Starts the interval now, so the first batch leaves no sooner than 300 s after this.
  ultimo_envio_ = segundos_utc_();
}

void ReportadorPSK::VistoIndicativo(const EmisorPSK& oido, const ReceptorPSK& propio) {
  if (!inicializado_) return;
  // Checked before `ultimos_` is touched, so a station refused because the queue is full is not
  // taken for a repeat next time.
  if (oido.indicativo.empty() || oido.frecuencia_hz == 0 || propio.indicativo.empty() ||
      cola_.size() >= kColaMaxima) {
    ++rechazados_;
    return;
  }
  const int64_t ahora = segundos_utc_();
  Informe inf;
  // Uppercased and cut before it serves as a key, so that different spellings of one callsign
  // share an entry.
  inf.emisor.indicativo = Cortar(Mayusculas(oido.indicativo), kMaxIndicativo);
  inf.emisor.frecuencia_hz = oido.frecuencia_hz;
  const std::string banda = BandaDeFrecuencia(inf.emisor.frecuencia_hz / 1e6).Nombre;
  // A new entry starts at 0, which stands for "not reported yet".
  auto& ultimo = ultimos_[{inf.emisor.indicativo, banda}];
  // A repeat does not renew the time. Heard at 1000, 1200 and 1310 s, a station is queued at 1000,
  // dropped at 1200 and queued again at 1310, 310 s after the first.
  if (ultimo != 0 && ahora - ultimo < kVentanaRepeticionS) {
    ++repetidos_;
    return;
  }
  ultimo = ahora;

  // The record is built field by field with its texts bounded, as the caller's records may hold
  // longer ones.
  inf.emisor.snr = oido.snr;
  inf.emisor.modo = Cortar(oido.modo, kMaxModo);
  if (LocatorConocido(oido.locator)) inf.emisor.locator = oido.locator;
  inf.emisor.inicio = static_cast<uint32_t>(ahora);

  inf.receptor.indicativo = Cortar(propio.indicativo, kMaxIndicativo);
  if (LocatorConocido(propio.locator)) inf.receptor.locator = Cortar(propio.locator, kMaxLocator);
  inf.receptor.programa = Cortar(propio.programa, kMaxPrograma);
  inf.receptor.antena = Cortar(propio.antena, kMaxAntena);
  cola_.push_back(std::move(inf));
}

void ReportadorPSK::Refrescar() {
  if (!inicializado_) return;
  const int64_t ahora = segundos_utc_();
  // Forget repeats once their window has passed.
  for (auto it = ultimos_.begin(); it != ultimos_.end();)
    it = ahora - it->second >= kVentanaRepeticionS ? ultimos_.erase(it) : std::next(it);
  // Comes after the cleanup above, which therefore also runs while the queue is empty or no batch
  // is due.
  if (cola_.empty() || ahora - ultimo_envio_ < kIntervaloEnvioS) return;
  Enviar(ahora);
}

// Only reads `plantillas_`; the counts change when a datagram is closed in Enviar. The same
// arguments thus give the same list until then.
std::vector<uint16_t> ReportadorPSK::ConPlantilla(const ReceptorPSK& rx, const std::vector<EmisorPSK>& emisores,
                                                 int64_t ahora) const {
  std::vector<uint16_t> usadas = {PlantillaReceptor(rx)};
  for (const EmisorPSK& e : emisores)
    if (std::find(usadas.begin(), usadas.end(), PlantillaEmisor(e)) == usadas.end())
      usadas.push_back(PlantillaEmisor(e));
  std::vector<uint16_t> con_plantilla;
  for (uint16_t id : usadas) {
    const auto it = plantillas_.find(id);
    // A template goes in its first three datagrams, then stays out until 3600 s have passed since
    // it was last sent, when it goes once more.
    if (it == plantillas_.end() || it->second.first < kEnviosPlantillaNueva ||
        ahora - it->second.second >= kRepeticionPlantillasS)
      con_plantilla.push_back(id);
  }
  return con_plantilla;
}

void ReportadorPSK::Enviar(int64_t ahora) {
  // Set before the outcome is known, so a failed batch does not bring the next one forward.
  ultimo_envio_ = ahora;
  // One receiver record per own callsign (the station; two only when the
  // callsign changed within the batch), as its latest report gave it: the
  // locator, program and antenna text are the station's state, of which the
  // service keeps one per receiver.
  std::vector<ReceptorPSK> receptores;
  for (const Informe& i : cola_) {
    auto it = std::find_if(receptores.begin(), receptores.end(),
                           [&](const ReceptorPSK& r) { return r.indicativo == i.receptor.indicativo; });
    if (it == receptores.end())
      receptores.push_back(i.receptor);
    else
      *it = i.receptor;
  }

  // One datagram per receiver; another only when the next record does not
  // fit in it.
  std::vector<std::vector<uint8_t>> datagramas;
  const size_t informes = cola_.size();
  for (const ReceptorPSK& rx : receptores) {
    std::vector<EmisorPSK> emisores;
    // Serves both to measure a trial and to build the final datagram, so the measured size
    // includes the templates that will be sent.
    auto mensaje = [&](const std::vector<EmisorPSK>& es) {
      return MensajeIPFIX({static_cast<uint32_t>(ahora), secuencia_, dominio_}, ConPlantilla(rx, es, ahora), rx,
                          es);
    };
    auto cerrar = [&] {
      // The message must be built before the counts and the sequence change, since it reads both.
      // The loop below then gets the same template list that was just written.
      datagramas.push_back(mensaje(emisores));
      for (uint16_t id : ConPlantilla(rx, emisores, ahora)) {
        auto& [veces, cuando] = plantillas_[id];
        ++veces;
        cuando = ahora;
      }
      // Counts data records, not datagrams or templates: the receiver and five senders add 6.
      secuencia_ += static_cast<uint32_t>(1 + emisores.size());
      emisores.clear();
    };
    for (const Informe& i : cola_) {
      if (i.receptor.indicativo != rx.indicativo) continue;
      emisores.push_back(i.emisor);
      // The record is added first and taken back if the message has grown past the limit; it then
      // opens the next datagram. A lone record is never taken back, so no datagram goes out
      // without a sender.
      if (emisores.size() > 1 && mensaje(emisores).size() > kTamanoMaximoDatagrama) {
        emisores.pop_back();
        cerrar();
        emisores.push_back(i.emisor);
      }
    }
    if (!emisores.empty()) cerrar();
  }
  // The datagrams hold all that is needed from here on. A failed batch is not queued again, and
  // the callback has to capture the number of reports.
  cola_.clear();
  // The callback runs later and uses `this`, so the reporter must still exist by then.
  salida_.Enviar(host_, puerto_, std::move(datagramas), [this, informes](const std::string& motivo) {
    if (motivo.empty()) {
      ++lotes_enviados_;
      return;
    }
    ++lotes_descartados_;
    Registrar("PSK Reporter", "batch of " + std::to_string(informes) + " reports to " + host_ + " dropped: " + motivo +
                                  " (" + std::to_string(lotes_descartados_) + " batches dropped so far)");
  });
}

// `timers_` is declared before the two references and so is built first. The indexes 0 and 1
// follow the order of kTimers.
ModuloPSKReporter::ModuloPSKReporter(TimerDriver& reloj, ReportadorPSK& reportador,
                                     std::function<std::string()> servidor)
    : timers_(reloj, kTimers,
              [this](size_t i) {
                if (i == 0) {
                  RefrescarPSKReporter();
                  return;
                }
                try {
                  IniciarPSKReporter();
                } catch (const std::exception&) {
                }
                // Reached after a caught failure too, which makes the start a single attempt; left
                // enabled, the timer would fire again.
                tmrActivarPSKReporter.SetEnabled(false);
              }),
      tmrPSKreporter(timers_[0]),
      tmrActivarPSKReporter(timers_[1]),
      reportador_(reportador),
      servidor_(std::move(servidor)) {}

void ModuloPSKReporter::IniciarPSKReporter() {
  std::string host = servidor_ ? servidor_() : std::string();
  if (host.empty()) host = kServidorPSKReporterPorDefecto;
  reportador_.Inicializar(host, std::to_string(kPuertoPSKReporter));
  // Without an accepted address the periodic timer stays off.
  if (!reportador_.Inicializado()) return;
  // The table gives this timer an interval of 0, so the real one is set before it is enabled.
  tmrPSKreporter.SetInterval(kIntervaloRefrescoMs);
  tmrPSKreporter.SetEnabled(true);
}

void ModuloPSKReporter::ReportarPSKReporter(const std::string& propio, const std::string& indicativo,
                                            const std::string& locator_propio, const std::string& locator,
                                            const std::string& frecuencia_hz, const std::string& antena,
                                            const std::string& version, float snr) {
  // Raised for each call, even when the reporter then refuses the report or is not initialised
  // yet.
  if (AlReportar) AlReportar();
  reportador_.VistoIndicativo(EmisorOido(indicativo, snr, locator, frecuencia_hz),
                              ReceptorPropio(propio, locator_propio, version, antena));
}

void ModuloPSKReporter::RefrescarPSKReporter() { reportador_.Refrescar(); }

}  // namespace zirko
