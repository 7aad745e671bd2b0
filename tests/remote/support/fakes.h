// Fakes of remote operation: for its own tests a server socket that records
// what is sent and a base station whose state the test sets and whose actions
// it records; for the other subsystems' tests the remote link (RemotoFalso).
#pragma once

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "remote/frame.h"
#include "remote/remote.h"
#include "remote/server.h"

namespace zirko::prueba {

class CanalFalso : public CanalServidor {
 public:
  bool Escuchar(const std::string& d, uint16_t p, std::string& error) override {
    if (fallar) {
      error = "in use";
      return false;
    }
    direccion = d;
    puerto = p;
    escuchando = true;
    abiertas.clear();
    return true;
  }
  void Cerrar() override {
    escuchando = false;
    abiertas.clear();
  }
  void CerrarConexion(int id) override { cierres += static_cast<int>(abiertas.erase(id)); }
  bool Conectado(int id) const override { return abiertas.count(id) > 0; }
  bool Escuchando() const override { return escuchando; }
  void Enviar(int id, std::string_view b) override {
    enviado += b;
    a[id] += b;
  }

  // The test's side of the connections; without an id, the last one made.
  int Conectar(const std::string& desde = "192.0.2.7") {
    ultima = siguiente++;
    abiertas.insert(ultima);
    AlConectar(ultima, desde);
    return ultima;
  }
  void Llega(std::string_view b) { Llega(ultima, b); }
  void Llega(int id, std::string_view b) { AlRecibir(id, b); }
  void Cae() { Cae(ultima); }
  void Cae(int id) {
    abiertas.erase(id);
    AlCerrar(id);
  }
  bool Conectado() const { return Conectado(ultima); }
  std::string Tomar() { return std::exchange(enviado, {}); }
  std::string Tomar(int id) { return std::exchange(a[id], {}); }

  bool fallar = false, escuchando = false;
  std::string direccion;
  uint16_t puerto = 0;
  int cierres = 0;
  std::set<int> abiertas;
  int ultima = 0, siguiente = 1;
  std::string enviado;           // to every connection
  std::map<int, std::string> a;  // to each
};

// The base station's state and a record of what the client's frames did.
struct BaseFalsa {
  bool tx = false, tune = false, tuner_visible = false, tuner = false, waterfall = true, beacon = false;
  bool potencia_visible = true, squelch = false, cat = true, sdr_tx = false, porcentaje = false;
  bool cluster = true;
  int minimo = 0, maximo = 255, valor = 100;
  std::string dial = "14070.0", indicativo = "EA8XYZ", locator = "IL18qi", caption = "Zirko v1.4.7";
  std::vector<int32_t> colores;
  std::vector<std::string> acciones;

  EstacionBase Estacion() {
    EstacionBase e;
    e.transmitiendo = [this] { return tx || tune; };
    e.tune_activo = [this] { return tune; };
    e.tuner_visible = [this] { return tuner_visible; };
    e.tuner_activo = [this] { return tuner; };
    e.waterfall_activo = [this] { return waterfall; };
    e.beacon_activo = [this] { return beacon; };
    e.potencia_visible = [this] { return potencia_visible; };
    e.barra_potencia = [this](int& mn, int& mx, int& v) { mn = minimo, mx = maximo, v = valor; };
    e.squelch_visible = [this] { return squelch; };
    e.dial = [this] { return dial; };
    e.indicativo = [this] { return indicativo; };
    e.locator = [this] { return locator; };
    e.cat_seleccionado = [this] { return cat; };
    e.sdr_transmision = [this] { return sdr_tx; };
    e.potencia_en_porcentaje = [this] { return porcentaje; };
    e.pulsar_tx = [this] {
      acciones.push_back(tx ? "TX off" : "TX on");
      tx = !tx;
    };
    e.tune = [this](bool on) {
      acciones.push_back(on ? "tune on" : "tune off");
      tune = on;
    };
    e.sintonizador = [this](bool on) { acciones.push_back(on ? "tuner on" : "tuner off"); };
    e.waterfall = [this](bool on) {
      acciones.push_back(on ? "waterfall on" : "waterfall off");
      waterfall = on;
    };
    e.beacon = [this](bool on) {
      acciones.push_back(on ? "beacon on" : "beacon off");
      beacon = on;
    };
    e.soltar_ptt = [this] {
      acciones.push_back("PTT off");
      tx = false;
    };
    e.pulsar_tune = [this] { acciones.push_back("Tune"); };
    // The dial the rig follows: the rig is sent its frequency in Hz.
    e.dial_hz = [this] { return static_cast<int32_t>(RedondearPar(Val(dial) * 1000.0)); };
    e.sintonizar_dial = [this](const std::string& khz) {
      acciones.push_back("rig " + std::to_string(RedondearPar(Val(khz) * 1000.0)));
      dial = khz;
    };
    e.potencia = [this](int v) {
      acciones.push_back("power " + std::to_string(v));
      valor = v;
    };
    e.caption = [this](const std::string& c) { caption = c; };
    e.destination_change = [this] { acciones.push_back("destination"); };
    e.cluster_conectado = [this] { return cluster; };
    e.conectar_cluster = [this] {
      acciones.push_back("cluster on");
      cluster = true;
    };
    e.cerrar_cluster = [this] {
      acciones.push_back("cluster off");
      cluster = false;
    };
    e.color_enlace = [this](int32_t c) { colores.push_back(c); };
    e.al_servir = [this](bool on) { acciones.push_back(on ? "serving" : "not serving"); };
    return e;
  }
};

// The remote link as the other subsystems' tests see it: the side of a link
// the test sets (`cliente`, `servidor`, the client's callsign, the base's
// locator, the band permission), the station state it answers and follows
// (`estado`: hand it to the part under test), and what it is told, written
// into the trace given to it in the words of the frames it would send.
class RemotoFalso : public NullRemoto, public StationObserver {
 public:
  RemotoFalso() {
    estado.SetRemoteSide(this);
    estado.Observe(this);
  }
  explicit RemotoFalso(std::vector<std::string>& traza) : RemotoFalso() { traza_ = &traza; }
  RemotoFalso(const RemotoFalso&) = delete;
  RemotoFalso& operator=(const RemotoFalso&) = delete;

  StationState estado;
  std::string usuario, locator;
  bool banda_permitida = true;
  std::vector<std::string> errores;  // keying refused: "1" CAT, "2" port

  // Remoto
  std::string UsuarioRemoto() const override { return usuario; }
  std::string LocatorRemoto() const override { return locator; }
  bool BandaPermitidaRemoteSwitch() const override { return banda_permitida; }
  void DetenerVigilancia() override { Anotar("DetenerVigilancia"); }
  void CerrarSockets() override { Anotar("CerrarSocketsRemoto"); }

  // StationObserver
  void PowerBarChanged(const PowerBar& b) override {
    Anotar("#101" + std::to_string(b.maximum));
    Anotar("#102" + std::to_string(b.minimum));
    Anotar("#103" + std::to_string(b.value));
    Anotar("#0911");
  }
  void ControlShown(ShownControl c, bool shown) override {
    Anotar("EnviarMedidasAlCliente " + std::string{GrupoControl(c), shown ? '1' : '0'});
  }
  void MeterNeedle(Meter m, float v) override {
    Anotar("Valor " + std::to_string(NumeroIndicador(m)) + " " + std::to_string(static_cast<int>(v)));
  }
  void MeterText(Meter m, const std::string& text, int colour) override {
    Anotar("Texto " + std::to_string(NumeroIndicador(m)) + " " + text);
    Anotar("Color " + std::to_string(NumeroIndicador(m)) + " " + std::to_string(colour));
  }
  void KeyingRefused(KeyingFault f) override { errores.push_back(f == KeyingFault::Cat ? "1" : "2"); }
  void StationDataChanged() override {
    Anotar("EnviarConmutadorBandasAlCliente 1");
    Anotar("EnviarConmutadorBandasAlCliente 2");
  }
  void SwitchFlipped(StationSwitch s, bool on) override {
    const CodigosPulsacion c = CodigosDe(s);
    const std::string bit = on ? "1" : "0";
    if (cliente) Anotar("#" + std::string(c.al_servidor) + bit + "$");
    if (servidor && *c.al_cliente) Anotar("#" + std::string(c.al_cliente) + bit + "$");
  }
  void TransmitPressed() override { Anotar("EnviarTXRXAlServidor"); }
  void PttRequested(bool key) override { Anotar(std::string("EnviarPTTAlServidor ") + (key ? "1" : "2")); }
  void PowerSet(int value) override { Anotar("EnviarPotenciaAlServidor " + std::to_string(value)); }
  void TunePressed() override { Anotar("EnviarTuneAlServidor"); }
  void OperatorChanged() override { Anotar("tmrEnviarUsuarioAlServidor 500"); }
  void DialMoved(const std::string& khz) override {
    if (cliente) Anotar("EnviarFrecuenciaAlServidor " + khz);
  }

 private:
  void Anotar(const std::string& s) {
    if (traza_) traza_->push_back(s);
  }
  std::vector<std::string>* traza_ = nullptr;
};

}  // namespace zirko::prueba
