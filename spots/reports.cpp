/*
 * Composes the outgoing chat lines, reports and public spots and picks the network for each, the
 * spot server coming before the cluster. Texts for the server go through its one sTextoSpotPublico
 * field, followed by SendChat. A report is prepared at once but sent by Tick when its random delay
 * ends, whereas a chat line leaves directly. Own-station records for PSK Reporter all pass through
 * ReportarPropio, which also restarts the idle count that Tick advances each minute.
 */
#include "spots/reports.h"

#include <memory>
#include <random>
#include <stdexcept>

#include "radio/callsign.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "spots/cluster_client.h"
#include "spots/server_client.h"
#include "spots/spot_texts.h"

namespace zirko {

// The indexes follow the order of kTimers and are the same numbers that Tick switches on, so a
// timer added or moved must change in all three places.
ModuloSpots::ModuloSpots(TimerDriver& driver, EstacionSpots& estacion, AvisosSpots& avisos,
                         ServidorIndicativos& servidor, Cluster& cluster, MessageBoxes& cajas)
    : timers_(driver, kTimers, [this](size_t i) { Tick(i); }),
      tmrEnviarSpotPublico(timers_[0]),
      tmrFalseSpot(timers_[1]),
      tmrAquiEstoy(timers_[2]),
      tmrEnviarCQSpot(timers_[3]),
      estacion_(estacion),
      avisos_(avisos),
      servidor_(servidor),
      cluster_(cluster),
      cajas_(cajas) {
  // The generator is held by pointer so that copies of sorteo_ draw from one sequence instead of
  // repeating each other's numbers.
  auto gen = std::make_shared<std::mt19937>(std::random_device{}());
  sorteo_ = [gen] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*gen); };
}

void ModuloSpots::Tick(size_t i) {
  switch (i) {
    case 0:
      // Switching the timer off in its own tick makes it fire once per report.
      tmrEnviarSpotPublico.SetEnabled(false);
      // The network is chosen now, not when the report was prepared, since a connection may have
      // come or gone during the delay.
      if (servidor_.Conectado())
        servidor_.SendChat();
      else
        cluster_.EnviarLinea(sLineaReportePendiente);
      break;
    case 1: tmrFalseSpot.SetEnabled(false); break;
    case 2:
      // The timer ticks every 60000 ms, so the fifth tick without a reset comes after five
      // minutes.
      if (++bContadorAquiEstoy >= 5) {
        InformarPSKReporter();
        // ReportarPropio resets the count only when it reports; off a calling frequency or without
        // a callsign this line starts the next five minutes.
        bContadorAquiEstoy = 0;
      }
      break;
    case 3:
      tmrEnviarCQSpot.SetEnabled(false);
      EnviarSpotPublico();
      break;
  }
}

void ModuloSpots::ProgramarSpotPublico() {
  tmrEnviarCQSpot.SetInterval(kEsperaSpotPublicoMs);
  tmrEnviarCQSpot.SetEnabled(true);
}

void ModuloSpots::EnviarChat(const std::string& frecuencia, const std::string& comentario,
                             const std::string& destino) {
  const std::string cuerpo = CuerpoChat(frecuencia, destino, comentario);
  if (!servidor_.Conectado() && cluster_.Conectado()) {
    cluster_.EnviarLinea(CopiaCluster(cuerpo));
    return;
  }
  servidor_.sTextoSpotPublico = TextoChat(IndicativoBase(estacion_.Datos().indicativo), cuerpo);
  servidor_.SendChat();
}

void ModuloSpots::EnviarReporteAutomatico(const std::string& etiqueta, const std::string& indicativo,
                                          const std::string& distancia, const std::string& snr,
                                          const std::string& potencia, const std::string& antena) {
  // paso holds the stage reached, for the error box: an exception from Datos() or TextoReporte is
  // shown with step 3.
  int paso = 1;
  try {
    if (FrecuenciaEnBanda(estacion_.DialHz(), estacion_.FrecuenciasLlamada()) == 0) return;
    paso = 2;
    const bool swl = !estacion_.TransmisionReciente();
    paso = 3;
    const DatosPropios d = estacion_.Datos();
    const std::string reporte = TextoReporte(swl, etiqueta, distancia, snr, d.qth, potencia, antena);
    paso = 4;
    const std::string cuerpo = CuerpoReporte(estacion_.TextoDial(), indicativo, reporte);
    // Both forms are stored because the network is not known until the timer ticks.
    servidor_.sTextoSpotPublico = TextoChat(d.indicativo, cuerpo);
    sLineaReportePendiente = CopiaCluster(cuerpo);
    paso = 5;
    // A newer report overwrites the stored texts and restarts the delay, which is how it replaces
    // one still waiting.
    tmrEnviarSpotPublico.Reiniciar(RetardoAleatorio());
  } catch (const std::exception&) {
    cajas_.Mostrar("error Reporte 3 " + Texto(paso), kTituloPrograma);
  }
}

void ModuloSpots::EnviarSpotPublico() {
  const int32_t dial_hz = estacion_.DialHz();
  // Zero means that the dial is on none of the calling frequencies, and then nothing is sent.
  if (FrecuenciaEnBanda(dial_hz, estacion_.FrecuenciasLlamada()) == 0) return;
  const DatosPropios d = estacion_.Datos();
  const std::string etiqueta = estacion_.EtiquetaModo();
  const bool beacon = estacion_.BeaconON();
  const std::string periodo = beacon ? estacion_.PeriodoBeacon() : std::string();
  const std::string texto =
      TextoBeacon(beacon, etiqueta, periodo, d.qth, d.potencia, AntenaParaDial(d, dial_hz));
  const std::string base = IndicativoBase(d.indicativo);
  if (base.empty()) return;
  const std::string cuerpo = CuerpoSpotPublico(estacion_.TextoDial(), texto);
  if (servidor_.Conectado()) {
    servidor_.sTextoSpotPublico = TextoChat(base, cuerpo);
    servidor_.SendChat();
  } else if (!cluster_.EnviarLinea(CopiaCluster(cuerpo))) {
    // With the server down and the cluster line not sent, no spot went out, so PSK Reporter is not
    // told of one either.
    return;
  }
  ReportarPropio("Beacon " + etiqueta + (beacon ? " every " + periodo : std::string()));
}

int16_t ModuloSpots::RetardoAleatorio() { return RetardoDeSorteo(sorteo_()); }

void ModuloSpots::ArmarFalsoSpot(const std::string& indicativo) {
  // With CAT or as remote server the dial is not corrected from spots, so the window is not
  // opened.
  if (estacion_.CATActivo() || estacion_.EnlaceRemoto().RemotoServidor()) return;
  sIndicativoFalsoSpot = IndicativoBase(indicativo);
  tmrFalseSpot.Reiniciar(kVentanaFalsoSpotMs);
}

void ModuloSpots::CorregirFalsoSpot(const std::string& destino, const std::string& frecuencia) {
  if (!tmrFalseSpot.Corriendo()) return;
  // The text is in kHz and the dial in Hz: "14074" gives 14074000, and a dial already there needs
  // no correction.
  if (RedondearPar(Val(frecuencia) * 1000.0) == estacion_.DialHz()) return;
  // Both sides are reduced by IndicativoBase, so the comparison is between base callsigns.
  if (sIndicativoFalsoSpot != IndicativoBase(destino)) return;
  estacion_.EscribirDial(frecuencia + ".0");
}

void ModuloSpots::InformarPSKReporter() {
  if (FrecuenciaEnBanda(estacion_.DialHz(), estacion_.FrecuenciasLlamada()) == 0) return;
  const std::string etiqueta = estacion_.EtiquetaModo();
  ReportarPropio(estacion_.BeaconON() ? "Beacon " + etiqueta + " every " + estacion_.PeriodoBeacon()
                                      : "RX " + etiqueta);
}

void ModuloSpots::ReportarPropio(const std::string& antena) {
  const DatosPropios d = estacion_.Datos();
  InformePSKPropio r;
  r.indicativo = IndicativoBase(d.indicativo);
  if (r.indicativo.empty()) return;
  // The station reports itself, so sender and heard station carry the same callsign and, below,
  // the same locator.
  r.indicativo_oido = r.indicativo;
  r.locator = d.locator.empty() ? "AA" : Mayusculas(d.locator);
  r.locator_oido = r.locator;
  r.frecuencia_hz = std::to_string(estacion_.DialHz());
  r.antena = antena;
  // Takes up to six characters from index 6 of kVersionPrograma; a text shorter than six
  // characters would make substr throw.
  r.version = std::string(std::string_view(kVersionPrograma).substr(6, 6)) + (estacion_.CATActivo() ? "+CAT" : "");
  r.snr = 128;
  avisos_.ReportarPSKReporter(r);
  // Resetting here lets a public spot's report also put off the periodic one by a full five
  // minutes.
  bContadorAquiEstoy = 0;
}

}  // namespace zirko
