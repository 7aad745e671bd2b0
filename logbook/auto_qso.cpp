/*
 * Pairs decodes of other stations with their reports of this one and exports each pair as a
 * contact. AnotarDecodificado and AnotarReporte each purge old entries, update their own table and
 * pass a match in the other table to BuscarPareja, which lists, marks and queues it. The queue's
 * front is the contact now in the form: Siguiente fills it in and starts the wait, and FinEspera
 * exports or unmarks it, then moves on to the next.
 */
#include "logbook/auto_qso.h"

#include <chrono>
#include <cmath>

#include "platform/numbers.h"

namespace zirko {

namespace {

// Rounds down for negative times too, where plain division would round towards zero: -1 with unit
// 60 gives -1, not 0.
int64_t Piso(int64_t t, int64_t unidad) { return t >= 0 ? t / unidad : -((-t + unidad - 1) / unidad); }

// The difference of two times cut to whole units (minutes or hours).
int64_t Diferencia(int64_t a, int64_t b, int64_t unidad) { return Piso(b, unidad) - Piso(a, unidad); }

}  // namespace

std::string LineaAutoQSO(int64_t utc, const EstacionAutoQSO& d, const EstacionAutoQSO& r,
                         const std::string& indicativo_propio) {
  using namespace std::chrono;
  const sys_seconds t{seconds{utc}};
  const sys_days dia = floor<days>(t);
  const year_month_day f{dia};
  const hh_mm_ss hms{t - dia};
  const std::string ahora = Formato(static_cast<unsigned>(f.day()), 2, 0) + "/" +
                            Formato(static_cast<unsigned>(f.month()), 2, 0) + "/" +
                            Formato(static_cast<int>(f.year()), 4, 0) + " " + Formato(hms.hours().count(), 2, 0) +
                            ":" + Formato(hms.minutes().count(), 2, 0);
  return ahora + " " + d.Frecuencia + " " + d.Indicativo + " <--> " + indicativo_propio + " " + d.Distancia + " " +
         d.Informe + " " + r.Informe + " \r\n";
}

std::string PotenciaDeEtiqueta(const std::string& caption) {
  const double v = Val(caption);
  // Whole numbers leave here, so the zero stripping below sees only fractions: 12.5 becomes
  // "12.500", then "12.5". The 1e15 bound keeps the cast within int64_t.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return Texto(static_cast<int64_t>(v));
  std::string t = Formato(v, 1, 3);
  while (t.back() == '0') t.pop_back();
  return t;
}

QSOAutomatico::QSOAutomatico(VistaAutoQSO& vista, const Ajustes& ajustes, TimerDriver& driver,
                             std::function<int64_t()> utc)
    : vista_(vista), ajustes_(ajustes), utc_(std::move(utc)), timers_(driver, kTimers, [this](size_t) { FinEspera(); }) {}

// The pointer leads into the vector, so it holds only until that table grows or is purged.
EstacionAutoQSO* QSOAutomatico::Buscar(std::vector<EstacionAutoQSO>& tabla, const std::string& indicativo,
                                       const std::string& frecuencia) {
  for (EstacionAutoQSO& e : tabla)
    if (e.Indicativo == indicativo && e.Frecuencia == frecuencia) return &e;
  return nullptr;
}

EstacionAutoQSO& QSOAutomatico::Anotar(std::vector<EstacionAutoQSO>& tabla, const std::string& indicativo,
                                       const std::string& frecuencia, bool& nueva) {
  if (EstacionAutoQSO* e = Buscar(tabla, indicativo, frecuencia)) {
    nueva = false;
    return *e;
  }
  nueva = true;
  EstacionAutoQSO e;
  e.Indicativo = indicativo;
  e.Frecuencia = frecuencia;
  tabla.push_back(std::move(e));
  return tabla.back();
}

void QSOAutomatico::Purgar(int64_t ahora) {
  const int64_t limite = ahora - kHorasAnotado * 3600;
  auto vieja = [limite](const EstacionAutoQSO& e) {
    // A logged entry also counts from its logging time; dropping it earlier would lose the mark
    // that stops a second logging.
    const int64_t ultima = e.Anotado ? std::max(e.Hora, e.HoraQSO) : e.Hora;
    return ultima < limite;
  };
  std::erase_if(decodificados_, vieja);
  std::erase_if(reportes_, vieja);
}

void QSOAutomatico::AnotarDecodificado(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                                       const std::string& snr, const std::string& locator,
                                       const std::string& distancia) {
  if (indicativo.empty()) return;
  // Purging must come before Anotar, since erasing moves entries and would invalidate the
  // reference taken below.
  Purgar(utc_());
  bool nueva = false;
  EstacionAutoQSO& d = Anotar(decodificados_, indicativo, frecuencia, nueva);
  d.Hora = hora;
  d.Informe = snr;
  d.Locator = locator;
  d.Distancia = distancia;
  if (EstacionAutoQSO* r = Buscar(reportes_, indicativo, frecuencia)) BuscarPareja(d, *r);
}

void QSOAutomatico::AnotarReporte(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                                  const std::string& informe) {
  if (indicativo.empty()) return;
  Purgar(utc_());
  bool nueva = false;
  EstacionAutoQSO& r = Anotar(reportes_, indicativo, frecuencia, nueva);
  r.Hora = hora;
  r.Informe = informe;
  // Power is read only when the entry is created; later reports keep that value, even an empty one
  // from a hidden label.
  if (nueva) {
    const auto caption = vista_.CaptionPotencia();
    if (caption) r.Potencia = PotenciaDeEtiqueta(*caption);
  }
  if (EstacionAutoQSO* d = Buscar(decodificados_, indicativo, frecuencia)) BuscarPareja(*d, r);
}

void QSOAutomatico::BuscarPareja(EstacionAutoQSO& d, EstacionAutoQSO& r) {
  const int64_t ahora = Piso(utc_(), 60) * 60;
  // Logged in the last 24 hours (either entry may have been made again since).
  for (const EstacionAutoQSO* e : {&d, &r})
    if (e->Anotado && Diferencia(e->HoraQSO, ahora, 3600) < kHorasAnotado) return;
  // Counted between minute marks, not elapsed seconds: 10:00:00 and 11:00:59 are 60 apart and
  // still pair, 10:00:59 and 11:01:00 are 61 and do not.
  const int64_t minutos = Diferencia(d.Hora, r.Hora, 60);
  if (minutos > kMinutosPareja || minutos < -kMinutosPareja) return;
  // Nothing is marked while the switch is off: the pair can still be logged.
  if (!vista_.chkAutoQSO()) return;

  vista_.AnadirLineaQSO(LineaAutoQSO(ahora, d, r, ajustes_.Propia().indicativo));
  for (EstacionAutoQSO* e : {&d, &r}) {
    e->HoraQSO = ahora;
    e->Anotado = true;
  }
  // The queue holds copies, so later decodes or a purge do not alter a waiting contact.
  cola_.push_back({d.Indicativo, d.Frecuencia, d.Informe, r.Informe, r.Potencia, d.Locator});
  // A size of 1 means no other contact is in its wait; otherwise FinEspera starts this one when
  // its turn comes.
  if (cola_.size() == 1) Siguiente();
}

// Needs a non-empty queue. The contact stays at the front during its wait.
void QSOAutomatico::Siguiente() {
  vista_.RellenarQSO(cola_.front());
  tmrAutoQSO().Reiniciar(kEsperaAutoQSOMs);
}

void QSOAutomatico::FinEspera() {
  // Each wait fires once; Siguiente starts the timer again for the next contact.
  tmrAutoQSO().SetEnabled(false);
  if (cola_.empty()) return;
  const ContactoAutomatico c = cola_.front();
  if (vista_.chkAutoQSO()) {
    vista_.ExportarQSO();
  } else {
    // Switched off during the wait (by the operator or a failed export
    // check): not exported, so not marked either.
    for (auto* tabla : {&decodificados_, &reportes_})
      if (EstacionAutoQSO* e = Buscar(*tabla, c.indicativo, c.frecuencia)) e->Anotado = false;
  }
  // Removed only after the export, so a pair completed during that call queues behind instead of
  // refilling the form.
  cola_.pop_front();
  if (!cola_.empty()) Siguiente();
}

}  // namespace zirko
