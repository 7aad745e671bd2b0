// A link that records what is sent and is driven by the test, the station as
// the spot networks read it, and the events they raise, recorded; and the
// spots façade as the station drives it, writing to a shared trace.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "spots/cluster_client.h"
#include "spots/link.h"
#include "spots/reports.h"
#include "spots/server_client.h"
#include "spots/spots.h"
#include "spots/station_view.h"
#include "tests/remote/support/fakes.h"
#include "tests/support/trace_order.h"

namespace zirko::prueba {

class EnlaceFalso : public EnlaceTCP {
 public:
  void Conectar(const std::string& h, uint16_t p) override {
    conectado = false;
    conectando = true;
    host = h;
    puerto = p;
    ++intentos;
  }
  void Cerrar() override {
    conectado = false;
    conectando = false;
  }
  bool Conectado() const override { return conectado; }
  bool Conectando() const override { return conectando; }
  bool Enviar(std::string_view b) override {
    if (!conectado) return false;
    enviados.emplace_back(b);
    return true;
  }

  // The peer accepts the attempt running.
  void Aceptar() {
    conectando = false;
    conectado = true;
    if (AlConectar) AlConectar();
  }
  void Recibir(std::string_view b) {
    if (AlRecibir) AlRecibir(b);
  }
  void Fallar() {
    conectado = false;
    conectando = false;
    if (AlFallar) AlFallar();
  }

  bool conectado = false, conectando = false;
  std::string host;
  uint16_t puerto = 0;
  int intentos = 0;
  std::vector<std::string> enviados;
};

class EstacionFalsa : public EstacionSpots {
 public:
  EstacionFalsa() {
    datos.indicativo = "EA1ABC/P";
    datos.nombre = "Luis";
    datos.qth = "Madrid";
    datos.locator = "IN80dk";
    datos.potencia = "100";
    datos.antenas = {"LF wire", "MF loop", "HF dipole", "VHF yagi", "UHF yagi"};
  }
  DatosPropios Datos() const override { return datos; }
  int32_t DialHz() const override { return static_cast<int32_t>(LeerDial(dial).hz); }
  std::string TextoDial() const override { return dial; }
  void EscribirDial(const std::string& khz) override { dial = khz; }
  std::string EtiquetaModo() const override { return etiqueta; }
  bool BeaconON() const override { return beacon; }
  std::string PeriodoBeacon() const override { return periodo; }
  bool TransmisionReciente() const override { return reciente; }
  bool CATActivo() const override { return cat; }
  const RemoteSide& EnlaceRemoto() const override { return enlace; }
  std::vector<int32_t> FrecuenciasLlamada() const override {
    return {8000,    136000,   477000,   500000,   1836000,  3575000,  5289000,   7038000,   10135000, 14065000,
            18105000, 21074000, 24925000, 27245000, 28075000, 50700000, 70093000, 144180000, 432090000};
  }
  bool EsperandoDecodificado() const override { return esperando; }

  DatosPropios datos;
  std::string dial = "7038.0", etiqueta = "Zk8", periodo = "10:00";
  bool beacon = false, reciente = true, cat = false, esperando = false;
  // The remote link: `servidor` when a client operates this station, as `usuario`.
  RemotoFalso enlace;
};

class AvisosGrabados : public AvisosSpots {
 public:
  void LineaSpot(const std::string& t) override { lineas.push_back(t); }
  void LedsServidor(LedServidor e) override { leds.push_back(e); }
  void DatosQSO(const std::string& n, const std::string& q, const std::string& l) override {
    qso.push_back(n + "|" + q + "|" + l);
  }
  void ReportarPSKReporter(const InformePSKPropio& r) override { psk.push_back(r); }
  void AnswerAboutDecoded(const RespuestaDecodificado& a) override { decodificado = a; }
  bool PreguntarDescarga(const std::string& prompt) override {
    preguntas.push_back(prompt);
    const bool si = !respuestas.empty() && respuestas.front();
    if (!respuestas.empty()) respuestas.erase(respuestas.begin());
    return si;
  }
  void AbrirPagina(const std::string& url) override { paginas.push_back(url); }

  std::vector<std::string> lineas, qso, paginas, preguntas;
  std::vector<bool> respuestas;  // answers to the new-version box, else Cancel
  std::vector<LedServidor> leds;
  std::vector<InformePSKPropio> psk;
  RespuestaDecodificado decodificado;  // the last answer about a decoded station
};

// One station's spot networks on two links of the given kind and a fake
// clock.
template <class Enlace>
struct Puesto {
  RelojFalso reloj;
  Enlace enlace_s, enlace_c;
  EstacionFalsa estacion;
  AvisosGrabados avisos;
  CajasMensajeGrabadas cajas;
  ServidorIndicativos servidor{reloj, enlace_s, estacion, avisos};
  Cluster cluster{reloj, enlace_c, estacion, avisos};
  ModuloSpots spots{reloj, estacion, avisos, servidor, cluster, cajas};
};

class SpotsGrabados : public NullSpots {
 public:
  explicit SpotsGrabados(Traza& t) : t_(t) {}
  void SendStationData() override { t_.push_back("EnviarAlServidor 1"); }
  void AskAboutDecoded(const std::string&) override { t_.push_back("EnviarAlServidor 4"); }
  void AnnounceTransmitting() override { t_.push_back("EnviarAlServidor 7"); }
  void IniciarPSKReporter() override { t_.push_back("IniciarPSKReporter"); }
  void ConexionInicialServidor() override { t_.push_back("ConexionInicialServidor"); }
  void EnviarSpotPublico() override { t_.push_back("EnviarSpotPublico"); }
  void ConectarCluster() override { t_.push_back("ConectarCluster"); }
  void CerrarSockets() override { t_.push_back("CerrarSocketsSpots"); }

 private:
  Traza& t_;
};

class SpotsOpGrabados : public SpotsGrabados {
 public:
  explicit SpotsOpGrabados(Traza& t) : SpotsGrabados(t), t_(t) {}
  void VoacapArea(const std::string& camino, int banda) override {
    t_.push_back("VoacapArea " + camino + " " + std::to_string(banda));
  }
  void MostrarFormularioSpot(bool cluster, const std::string& khz, int32_t, const std::string& otro) override {
    t_.push_back(std::string(cluster ? "frmSpotCluster " : "frmSpotInterno ") + khz + " " + otro);
  }
  void ArmarFalsoSpot(const std::string& c) override { t_.push_back("ArmarFalsoSpot " + c); }

 private:
  Traza& t_;
};

}  // namespace zirko::prueba
