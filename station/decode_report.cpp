#include "station/decode_report.h"

#include <ctime>
#include <stdexcept>

#include "logbook/adif_log.h"
#include "radio/callsign.h"
#include "logbook/country_table.h"
#include "radio/locator.h"
#include "modem/modem.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "rig/rig.h"
#include "settings/setting_targets.h"
#include "spots/spots.h"
#include "station/scheduler.h"

namespace zirko {

namespace {
constexpr int32_t kNegro = 0;
constexpr int32_t kRojo = 255;
constexpr int32_t kAzul = 0xFF0000;  // RGB(0, 0, 255) as &HBBGGRR
constexpr size_t kLargoLineaInternet = 83;
constexpr int kEsperaRespuestaMs = 650;
}  // namespace

std::string BarraSNR(float limite, float snr) {
  int64_t c = snr >= limite ? RedondearPar(static_cast<double>(snr) - static_cast<double>(limite)) : 0;
  std::string r(static_cast<size_t>(2 * (c > 0 ? c : 0)), '|');
  r += "_";
  r += Formato(snr, 1, 0);
  r += "dB";
  return r;
}

std::string TextoHoraInforme(const TiempoSistema& t) {
  return Formato(t.wHour, 2, 0) + ":" + Formato(t.wMinute, 2, 0) + " ";
}

std::string TextoDialInforme(int32_t dial_hz) {
  std::string t = WholeKhz(dial_hz);
  if (t.size() == 3) return "   " + t;
  if (t.size() == 4) return "  " + t;
  return t;
}

InformeEstacion::InformeEstacion(Vecinos v) : v_(std::move(v)) {
  if (!v_.utc) v_.utc = [] { return RelojDelSistema().AhoraUTC(); };
  if (!v_.hora) v_.hora = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

std::string InformeEstacion::Propio(int campo) const {
  if (!v_.datos) return {};
  return v_.datos->Texto(static_cast<CampoEstacion>(campo));
}

void InformeEstacion::InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) {
  Pendiente p;
  p.decode.callsign = d.sIndicativo;
  p.decode.snr_db = d.sngSNR;
  p.decode.dial_hz = v_.dial_hz ? v_.dial_hz() : 0;
  p.decode.utc = v_.hora();
  p.bin = bin;
  p.modo = modo;
  cola_.push_back(std::move(p));
  // A station decoded while another one's answer is awaited waits its turn.
  if (cola_.size() == 1) Preguntar(cola_.front());
}

void InformeEstacion::AnswerAboutDecoded(const RespuestaDecodificado& answer) {
  if (cola_.empty()) return;
  Decode& d = cola_.front().decode;
  d.locator = ValidarLocator(answer.sLocatorDecodificado) ? answer.sLocatorDecodificado : std::string();
  d.power = answer.sPotenciaDecodificado;
  d.antenna = answer.sAntenaDecodificado;
}

void InformeEstacion::Preguntar(Pendiente& p) {
  int paso = 1;
  try {
    p.hora = TextoHoraInforme(v_.utc());
    paso = 2;
    if (v_.servidor) v_.servidor->AskAboutDecoded(p.decode.callsign);
    if (v_.tmrProcesarFinal) {
      v_.tmrProcesarFinal->Reiniciar(kEsperaRespuestaMs);
      return;
    }
  } catch (const std::exception&) {
    if (v_.cajas)
      v_.cajas->Mostrar(Texto(paso) + " Error 1. Notify to " + kDireccionContacto, kTituloPrograma);
    cola_.pop_front();
    if (!cola_.empty()) Preguntar(cola_.front());
    else if (AlTerminar) AlTerminar();
    return;
  }
  // Without a timer there is nothing to wait for.
  FinEspera();
}

void InformeEstacion::FinEspera() {
  if (cola_.empty()) return;
  Pendiente p = std::move(cola_.front());
  cola_.pop_front();
  Completar(p);
  if (!cola_.empty()) {
    Preguntar(cola_.front());
    return;
  }
  if (AlTerminar) AlTerminar();
}

// An error shows the number of the step it stopped in and skips the rest of
// this station's report.
void InformeEstacion::Completar(Pendiente& p) {
  int paso = 5;
  try {
    const Distancia km = Medir(p.decode, paso);
    paso = 6;
    Escribir(p, km);
    paso = 7;
    Reportar(p, km);
    paso = 8;
    Alarmas(p.decode);
    paso = 9;
    if (v_.modem) v_.modem->ForgetDecoded(p.modo, p.bin);
  } catch (const std::exception&) {
    if (v_.cajas)
      v_.cajas->Mostrar(Texto(paso) + " Error 1. Notify to " + kDireccionContacto, kTituloPrograma);
  }
}

// The distance between both locators, when both are valid; the station then
// goes into the automatic-QSO tables.
InformeEstacion::Distancia InformeEstacion::Medir(const Decode& d, int& paso) const {
  Distancia r;
  std::string propio = Propio(static_cast<int>(CampoEstacion::txtLocator));
  if (!ValidarLocator(propio) || d.locator.empty()) return r;
  paso = 51;
  std::string a = propio, b = d.locator;
  const std::string km = CalcularDistancia(a, b);
  paso = 53;
  const std::string millas = KmAMillas(km) + " mi";
  paso = 54;
  r.km = km + " km";
  const bool en_millas = v_.datos && v_.datos->Casilla(CasillaEstacion::chkMillas);
  r.shown = en_millas ? millas : r.km;
  paso = 55;
  if (v_.autoqso) v_.autoqso->AnotarDecodificado(d, r.shown);
  return r;
}

// Both spot panes: the station as heard, and the internet line with this
// station's data (cut at 83 characters).
void InformeEstacion::Escribir(const Pendiente& p, const Distancia& km) {
  const Decode& d = p.decode;
  const std::string snr = TextoSNR(d.snr_db);
  const std::string dial = TextoDialInforme(d.dial_hz);
  const int32_t color = d.snr_db - p.modo.sngUmbralSNR > 6.0f ? kNegro : kRojo;
  const std::string& etiqueta = p.modo.sNombreCorto;
  if (!v_.ventana) return;
  v_.ventana->InsertarLinea(0, p.hora + dial + " " + d.callsign + " " + etiqueta + " " + snr + "\r\n", color);
  std::string linea = p.hora + dial + " " + d.callsign + " de " +
                      Propio(static_cast<int>(CampoEstacion::txtCallsign)) + " " + etiqueta + " " + km.shown +
                      " " + snr + " in " + Propio(static_cast<int>(CampoEstacion::txtQTH));
  if (!d.power.empty() && !d.antenna.empty()) linea += " with " + d.power + "w + " + d.antenna;
  if (linea.size() > kLargoLineaInternet) linea.resize(kLargoLineaInternet);
  v_.ventana->InsertarLinea(1, linea + "\r\n", kAzul);
}

// The spot server's automatic report and PSK Reporter.
void InformeEstacion::Reportar(const Pendiente& p, const Distancia& km) {
  if (!v_.servidor) return;
  const Decode& d = p.decode;
  v_.servidor->EnviarReporteAutomatico(p.modo, d, km.km);
  std::string barra = p.modo.sNombreCorto + "_" + BarraSNR(p.modo.sngUmbralSNR, d.snr_db);
  for (char& c : barra)
    if (c == '-') c = '~';
  std::string version = std::string(kVersionPrograma).substr(6, 6);
  // The rig is under control: CAT with its link up, or an SDR that
  // transmits and receives with its link up.
  if (v_.rig && v_.rig->EnlaceActivo() && (!v_.rig->SDRSeleccionado() || v_.rig->Capacidades().sdr_de_transmision))
    version += "+CAT";
  v_.servidor->ReportarPSKReporter(d, Propio(static_cast<int>(CampoEstacion::txtCallsign)),
                                   Mayusculas(Propio(static_cast<int>(CampoEstacion::txtLocator))), barra, version);
}

void InformeEstacion::Alarmas(const Decode& d) {
  if (!v_.alarmas) return;
  if (v_.alarmas->chkCallsign() && !(v_.log && v_.log->TrabajadoEnBanda(d.callsign, d.dial_hz / 1'000'000.0)))
    v_.alarmas->AlarmaCallsign();
  if (v_.alarmas->chkDXCC()) {
    const std::string pais = v_.paises ? v_.paises->BuscarPais(d.callsign, 0) : std::string();
    if (!(v_.log && v_.log->EstaEnLogADIF(pais))) v_.alarmas->AlarmaDXCC();
  }
  if (v_.ventana && v_.ventana->AlarmaON()) v_.alarmas->ActivarAlarma();
}

}  // namespace zirko
