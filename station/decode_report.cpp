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

std::string SinBlancos(std::string s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r.push_back(c);
  return r;
}
}  // namespace

std::string BarraSNR(float limite, float snr) {
  int64_t c = snr >= limite ? RedondearPar(static_cast<double>(snr) - static_cast<double>(limite)) : 0;
  std::string r(static_cast<size_t>(2 * (c > 0 ? c : 0)), '|');
  r += "_";
  r += Formato(snr, 1, 0);
  r += "dB";
  return r;
}

std::string TextoSNR(float snr) {
  std::string t = Formato(snr, 1, 0);
  if (t.empty() || t[0] != '-') t = "+" + t;
  return t + " dB";
}

std::string TextoHoraInforme(const TiempoSistema& t) {
  return Formato(t.wHour, 2, 0) + ":" + Formato(t.wMinute, 2, 0) + " ";
}

std::string TextoDialInforme(const std::string& dial_khz) {
  std::string t = Formato(Val(dial_khz), 1, 0);
  if (t.size() == 3) return "   " + t;
  if (t.size() == 4) return "  " + t;
  return t;
}

std::string TextoDialHz(const std::string& dial_khz) {
  // Thousandths of a kHz are whole hertz; what lies below is kept as decimals.
  std::string t = Formato(Val(dial_khz) * 1000.0, 1, 6);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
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
  p.bin = bin;
  p.modo = modo;
  p.indicativo = d.sIndicativo;
  p.snr = d.sngSNR;
  cola_.push_back(std::move(p));
  // A station decoded while another one's answer is awaited waits its turn.
  if (cola_.size() == 1) Preguntar(cola_.front());
}

void InformeEstacion::Preguntar(Pendiente& p) {
  int paso = 1;
  try {
    p.hora = TextoHoraInforme(v_.utc());
    paso = 2;
    // An answer that came late for the station before must not be taken for
    // this one's.
    if (v_.servidor) {
      v_.servidor->Decodificado() = RespuestaDecodificado{};
      v_.servidor->AskAboutDecoded(p.indicativo);
    }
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
  Completar(p);
  cola_.pop_front();
  if (!cola_.empty()) {
    Preguntar(cola_.front());
    return;
  }
  if (AlTerminar) AlTerminar();
}

void InformeEstacion::Completar(const Pendiente& p) {
  RespuestaDecodificado vacia;
  RespuestaDecodificado& r = v_.servidor ? v_.servidor->Decodificado() : vacia;
  int paso = 3;
  try {
    if (!ValidarLocator(r.sLocatorDecodificado)) r.sLocatorDecodificado.clear();
    std::string locator_propio = Propio(static_cast<int>(CampoEstacion::txtLocator));
    if (!ValidarLocator(locator_propio)) locator_propio.clear();
    const std::string snr = TextoSNR(p.snr);

    paso = 4;
    const std::string dial_khz = v_.ventana ? v_.ventana->TextoDial() : std::string();
    const std::string dial = TextoDialInforme(dial_khz);
    const int32_t color = p.snr - p.modo.sngUmbralSNR > 6.0f ? kNegro : kRojo;

    paso = 5;
    std::string km, distancia;
    if (!r.sLocatorDecodificado.empty() && !locator_propio.empty()) {
      paso = 51;
      std::string a = locator_propio, b = r.sLocatorDecodificado;
      const std::string d = CalcularDistancia(a, b);
      paso = 53;
      const std::string millas = KmAMillas(d) + " mi";
      paso = 54;
      km = d + " km";
      const bool en_millas = v_.datos && v_.datos->Casilla(CasillaEstacion::chkMillas);
      distancia = en_millas ? millas : km;
      paso = 55;
      if (v_.autoqso)
        v_.autoqso->AnotarDecodificado(p.indicativo, SinBlancos(dial), v_.hora(), snr,
                                       r.sLocatorDecodificado, distancia);
    }

    paso = 6;
    const std::string& etiqueta = p.modo.sNombreCorto;
    if (v_.ventana) v_.ventana->InsertarLinea(0, p.hora + dial + " " + p.indicativo + " " + etiqueta + " " + snr + "\r\n", color);
    std::string linea = p.hora + dial + " " + p.indicativo + " de " +
                        Propio(static_cast<int>(CampoEstacion::txtCallsign)) + " " + etiqueta + " " + distancia +
                        " " + snr + " in " + Propio(static_cast<int>(CampoEstacion::txtQTH));
    if (!r.sPotenciaDecodificado.empty() && !r.sAntenaDecodificado.empty())
      linea += " with " + r.sPotenciaDecodificado + "w + " + r.sAntenaDecodificado;
    if (linea.size() > kLargoLineaInternet) linea.resize(kLargoLineaInternet);
    if (v_.ventana) v_.ventana->InsertarLinea(1, linea + "\r\n", kAzul);

    paso = 7;
    if (v_.servidor) {
      v_.servidor->EnviarReporteAutomatico(p.modo, p.indicativo, km, snr, r.sPotenciaDecodificado,
                                           r.sAntenaDecodificado);
    }
    r.sPotenciaDecodificado.clear();
    r.sAntenaDecodificado.clear();

    std::string barra = p.modo.sNombreCorto + "_" + BarraSNR(p.modo.sngUmbralSNR, p.snr);
    for (char& c : barra)
      if (c == '-') c = '~';
    std::string version = std::string(kVersionPrograma).substr(6, 6);
    // The rig is under control: CAT with its link up, or an SDR that
    // transmits and receives with its link up.
    if (v_.rig && v_.rig->EnlaceActivo() && (!v_.rig->SDRSeleccionado() || v_.rig->Capacidades().sdr_de_transmision))
      version += "+CAT";
    if (v_.servidor) {
      v_.servidor->ReportarPSKReporter(Propio(static_cast<int>(CampoEstacion::txtCallsign)), p.indicativo,
                                       Mayusculas(Propio(static_cast<int>(CampoEstacion::txtLocator))),
                                       r.sLocatorDecodificado.empty() ? "AA" : r.sLocatorDecodificado,
                                       TextoDialHz(dial_khz), barra, version, p.snr);
    }
    r.sLocatorDecodificado.clear();

    paso = 8;
    if (v_.alarmas) {
      if (v_.alarmas->chkCallsign() && !(v_.log && v_.log->TrabajadoEnBanda(p.indicativo, Val(dial_khz) / 1000.0)))
        v_.alarmas->AlarmaCallsign();
      if (v_.alarmas->chkDXCC()) {
        const std::string pais = v_.paises ? v_.paises->BuscarPais(p.indicativo, 0) : std::string();
        if (!(v_.log && v_.log->EstaEnLogADIF(pais))) v_.alarmas->AlarmaDXCC();
      }
      if (v_.ventana && v_.ventana->AlarmaON()) v_.alarmas->ActivarAlarma();
    }

    paso = 9;
    if (v_.modem) BorrarDiferenciasVecinas(v_.modem->Tablas, p.modo, p.bin);
  } catch (const std::exception&) {
    if (v_.cajas)
      v_.cajas->Mostrar(Texto(paso) + " Error 1. Notify to " + kDireccionContacto, kTituloPrograma);
  }
}

}  // namespace zirko
