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

const std::string* Valor(const ParesInfo& p, std::string_view clave) {
  for (const auto& [k, v] : p)
    if (k == clave) return &v;
  return nullptr;
}

// A frequency text in Hz: a non-negative decimal number below 2^32.
bool LeerFrecuencia(const std::string& t, uint32_t& hz) {
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return false;
  const double v = Val(t);
  if (!(v > 0) || v >= 4294967295.0) return false;
  hz = static_cast<uint32_t>(std::llround(v));
  return true;
}

}  // namespace

std::string ListaInfo(const ParesInfo& pares) {
  std::string s;
  for (const auto& [k, v] : pares) {
    s += k;
    s += '\0';
    s += v;
    s += '\0';
  }
  s += '\0';
  return s;
}

ParesInfo LeerListaInfo(std::string_view lista) {
  ParesInfo p;
  size_t i = 0;
  while (i < lista.size() && lista[i] != '\0') {
    const size_t fin_clave = lista.find('\0', i);
    if (fin_clave == std::string_view::npos) break;
    const size_t fin_valor = lista.find('\0', fin_clave + 1);
    if (fin_valor == std::string_view::npos) break;
    p.emplace_back(std::string(lista.substr(i, fin_clave - i)),
                   std::string(lista.substr(fin_clave + 1, fin_valor - fin_clave - 1)));
    i = fin_valor + 1;
  }
  return p;
}

bool LocatorConocido(const std::string& locator) { return ValidarLocator(locator) == 1; }

std::string ListaRemota(const std::string& indicativo, float snr, const std::string& locator,
                        const std::string& frecuencia_hz) {
  ParesInfo p = {{"call", indicativo}};
  if (snr <= 100) p.emplace_back("snr", Formato(snr, 1, 0));
  p.emplace_back("mode", kModoPSK);
  if (LocatorConocido(locator)) p.emplace_back("gridsquare", locator);
  p.emplace_back("freq", frecuencia_hz);
  return ListaInfo(p);
}

std::string ListaLocal(const std::string& indicativo, const std::string& locator, const std::string& version,
                       const std::string& antena) {
  ParesInfo p = {{"station_callsign", indicativo}};
  if (LocatorConocido(locator)) p.emplace_back("my_gridsquare", locator);
  p.emplace_back("programid", kProgramaPSK);
  p.emplace_back("programversion", version);
  p.emplace_back("my_antenna", antena);
  return ListaInfo(p);
}

ReportadorPSK::ReportadorPSK(SalidaDatagramas& salida, std::function<int64_t()> segundos_utc, uint32_t dominio)
    : salida_(salida), segundos_utc_(std::move(segundos_utc)), dominio_(dominio) {}

void ReportadorPSK::Inicializar(const std::string& host, const std::string& puerto) {
  if (inicializado_) return;
  const DireccionRed d = LeerDireccionRed(host, static_cast<uint16_t>(Val(puerto)));
  if (d.Vacia() || d.puerto == 0) return;
  host_ = d.host;
  puerto_ = d.puerto;
  inicializado_ = true;
  ultimo_envio_ = segundos_utc_();
}

void ReportadorPSK::VistoIndicativo(std::string_view remota, std::string_view local, uint32_t) {
  if (!inicializado_) return;
  const ParesInfo r = LeerListaInfo(remota);
  const ParesInfo l = LeerListaInfo(local);
  const std::string* call = Valor(r, "call");
  const std::string* freq = Valor(r, "freq");
  const std::string* propio = Valor(l, "station_callsign");
  Informe inf;
  if (!call || !freq || !propio || call->empty() || propio->empty() ||
      !LeerFrecuencia(*freq, inf.emisor.frecuencia_hz) || cola_.size() >= kColaMaxima) {
    ++rechazados_;
    return;
  }
  const int64_t ahora = segundos_utc_();
  inf.emisor.indicativo = Cortar(Mayusculas(*call), kMaxIndicativo);
  const std::string banda = BandaDeFrecuencia(inf.emisor.frecuencia_hz / 1e6).Nombre;
  auto& ultimo = ultimos_[{inf.emisor.indicativo, banda}];
  if (ultimo != 0 && ahora - ultimo < kVentanaRepeticionS) {
    ++repetidos_;
    return;
  }
  ultimo = ahora;

  if (const std::string* s = Valor(r, "snr"))
    inf.emisor.snr = static_cast<int8_t>(std::clamp(std::lround(Val(*s)), -128L, 127L));
  if (const std::string* m = Valor(r, "mode")) inf.emisor.modo = Cortar(*m, kMaxModo);
  if (const std::string* g = Valor(r, "gridsquare"); g && LocatorConocido(*g)) inf.emisor.locator = *g;
  inf.emisor.inicio = static_cast<uint32_t>(ahora);

  inf.receptor.indicativo = Cortar(*propio, kMaxIndicativo);
  if (const std::string* g = Valor(l, "my_gridsquare"); g && LocatorConocido(*g))
    inf.receptor.locator = Cortar(*g, kMaxLocator);
  std::string programa;
  if (const std::string* p = Valor(l, "programid")) programa = *p;
  if (const std::string* v = Valor(l, "programversion"); v && !v->empty()) programa += " " + *v;
  inf.receptor.programa = Cortar(programa, kMaxPrograma);
  if (const std::string* a = Valor(l, "my_antenna")) inf.receptor.antena = Cortar(*a, kMaxAntena);
  cola_.push_back(std::move(inf));
}

void ReportadorPSK::Refrescar() {
  if (!inicializado_) return;
  const int64_t ahora = segundos_utc_();
  // Forget repeats once their window has passed.
  for (auto it = ultimos_.begin(); it != ultimos_.end();)
    it = ahora - it->second >= kVentanaRepeticionS ? ultimos_.erase(it) : std::next(it);
  if (cola_.empty() || ahora - ultimo_envio_ < kIntervaloEnvioS) return;
  Enviar(ahora);
}

std::vector<uint16_t> ReportadorPSK::ConPlantilla(const ReceptorPSK& rx, const std::vector<EmisorPSK>& emisores,
                                                 int64_t ahora) const {
  std::vector<uint16_t> usadas = {PlantillaReceptor(rx)};
  for (const EmisorPSK& e : emisores)
    if (std::find(usadas.begin(), usadas.end(), PlantillaEmisor(e)) == usadas.end())
      usadas.push_back(PlantillaEmisor(e));
  std::vector<uint16_t> con_plantilla;
  for (uint16_t id : usadas) {
    const auto it = plantillas_.find(id);
    if (it == plantillas_.end() || it->second.first < kEnviosPlantillaNueva ||
        ahora - it->second.second >= kRepeticionPlantillasS)
      con_plantilla.push_back(id);
  }
  return con_plantilla;
}

void ReportadorPSK::Enviar(int64_t ahora) {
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
    auto mensaje = [&](const std::vector<EmisorPSK>& es) {
      return MensajeIPFIX({static_cast<uint32_t>(ahora), secuencia_, dominio_}, ConPlantilla(rx, es, ahora), rx,
                          es);
    };
    auto cerrar = [&] {
      datagramas.push_back(mensaje(emisores));
      for (uint16_t id : ConPlantilla(rx, emisores, ahora)) {
        auto& [veces, cuando] = plantillas_[id];
        ++veces;
        cuando = ahora;
      }
      secuencia_ += static_cast<uint32_t>(1 + emisores.size());
      emisores.clear();
    };
    for (const Informe& i : cola_) {
      if (i.receptor.indicativo != rx.indicativo) continue;
      emisores.push_back(i.emisor);
      if (emisores.size() > 1 && mensaje(emisores).size() > kTamanoMaximoDatagrama) {
        emisores.pop_back();
        cerrar();
        emisores.push_back(i.emisor);
      }
    }
    if (!emisores.empty()) cerrar();
  }
  cola_.clear();
  salida_.Enviar(host_, puerto_, std::move(datagramas), [this, informes](bool ok) {
    if (ok) {
      ++lotes_enviados_;
      return;
    }
    ++lotes_descartados_;
    Registrar("PSK Reporter", "batch of " + std::to_string(informes) + " reports to " + host_ +
                                  " dropped (" + std::to_string(lotes_descartados_) + " batches dropped so far)");
  });
}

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
  if (!reportador_.Inicializado()) return;
  tmrPSKreporter.SetInterval(kIntervaloRefrescoMs);
  tmrPSKreporter.SetEnabled(true);
}

void ModuloPSKReporter::ReportarPSKReporter(const std::string& propio, const std::string& indicativo,
                                            const std::string& locator_propio, const std::string& locator,
                                            const std::string& frecuencia_hz, const std::string& antena,
                                            const std::string& version, float snr) {
  if (AlReportar) AlReportar();
  reportador_.VistoIndicativo(ListaRemota(indicativo, snr, locator, frecuencia_hz),
                              ListaLocal(propio, locator_propio, version, antena), 1);
}

void ModuloPSKReporter::RefrescarPSKReporter() { reportador_.Refrescar(); }

}  // namespace zirko
