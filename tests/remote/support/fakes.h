// Fakes of remote operation: for its own tests a server socket that records
// what is sent, a base station whose state the test sets and whose actions
// it records, and a remote station (its link joined to that socket, and what
// it shows of the base, recorded); for the other subsystems' tests the
// remote link (RemotoFalso).
#pragma once

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "remote/frame.h"
#include "remote/remote.h"
#include "radio/station_control.h"
#include "radio/station_state.h"
#include "remote/client.h"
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
  bool PorLeer(int id) const override {
    const auto it = en_camino.find(id);
    return it != en_camino.end() && !it->second.empty() && abiertas.count(id) > 0;
  }
  bool Colgada(int id) const override { return colgadas.count(id) > 0 && abiertas.count(id) > 0; }

  // The test's side of the connections; without an id, the last one made.
  int Conectar(const std::string& desde = "192.0.2.7") {
    ultima = siguiente++;
    abiertas.insert(ultima);
    AlConectar(ultima, desde);
    return ultima;
  }
  void Llega(std::string_view b) { Llega(ultima, b); }
  void Llega(int id, std::string_view b) { AlRecibir(id, b); }
  // Bytes that reached the connection and wait to be read (the event loop
  // behind), and their reading.
  void EnCamino(int id, std::string_view b) { en_camino[id] += b; }
  void Leer(int id) {
    const std::string b = std::exchange(en_camino[id], {});
    if (abiertas.count(id) > 0) Llega(id, b);
  }
  // The peer closed; the server hears of it at Cae.
  void Colgar(int id) { colgadas.insert(id); }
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
  std::set<int> abiertas, colgadas;
  int ultima = 0, siguiente = 1;
  std::string enviado;           // to every connection
  std::map<int, std::string> a;  // to each
  std::map<int, std::string> en_camino;  // arrived, not read yet
};

// The base station's state and a record of what the client's frames did.
// The values the base shows stand in its picture (`estado`): setting one of
// them publishes it, as the station does where the value changes.
struct BaseFalsa : StationControl {
  // A value of the base that is published at each assignment.
  template <typename T>
  class Publicado {
   public:
    Publicado(BaseFalsa* base, T v) : base_(base), v_(std::move(v)) {}
    Publicado(const Publicado&) = default;
    Publicado& operator=(const Publicado& o) { return *this = o.v_; }
    Publicado& operator=(T v) {
      v_ = std::move(v);
      base_->Publicar();
      return *this;
    }
    operator const T&() const { return v_; }
    friend bool operator==(const Publicado& a, const T& b) { return a.v_ == b; }

   private:
    BaseFalsa* base_;
    T v_;
  };

  StationState estado;
  Publicado<bool> tx{this, false}, tune{this, false}, tuner_visible{this, false}, tuner{this, false},
      waterfall{this, true}, beacon{this, false}, potencia_visible{this, true}, squelch{this, false};
  bool cat = true, sdr_tx = false, porcentaje = false;
  bool cluster = true;
  Publicado<int> minimo{this, 0}, maximo{this, 255}, valor{this, 100};
  Publicado<std::string> dial{this, "14070.0"}, indicativo{this, "EA8XYZ"}, locator{this, "IL18qi"};
  std::string caption = "Zirko v1.4.7";
  std::vector<int32_t> colores;
  std::vector<std::string> acciones;

  BaseFalsa() { Publicar(); }
  BaseFalsa(const BaseFalsa&) = delete;
  BaseFalsa& operator=(const BaseFalsa&) = delete;

  void Publicar() {
    using P = StationPicture;
    estado.Publish(&P::transmitting, tx || tune);
    estado.Publish(&P::tune, bool(tune));
    estado.Publish(&P::tuner_shown, bool(tuner_visible));
    estado.Publish(&P::tuner, bool(tuner));
    estado.Publish(&P::waterfall, bool(waterfall));
    estado.Publish(&P::beacon, bool(beacon));
    estado.Publish(&P::power_shown, bool(potencia_visible));
    estado.Publish(&P::squelch_shown, bool(squelch));
    estado.Publish(&P::power_minimum, int(minimo));
    estado.Publish(&P::power_maximum, int(maximo));
    estado.Publish(&P::power_value, int(valor));
    // The dial the rig follows: the rig is sent its frequency in Hz.
    estado.Publish(&P::dial, std::string(dial));
    estado.Publish(&P::dial_hz, static_cast<int32_t>(RedondearPar(Val(std::string(dial)) * 1000.0)));
    estado.Publish(&P::callsign, std::string(indicativo));
    estado.Publish(&P::locator, std::string(locator));
  }

  // StationControl
  void PressTransmit() override {
    acciones.push_back(tx ? "TX off" : "TX on");
    tx = !bool(tx);
  }
  void Flip(StationSwitch s, bool on) override {
    const std::string bit = on ? " on" : " off";
    switch (s) {
      case StationSwitch::Tune:
        acciones.push_back("tune" + bit);
        tune = on;
        break;
      case StationSwitch::Tuner: acciones.push_back("tuner" + bit); break;
      case StationSwitch::Waterfall:
        acciones.push_back("waterfall" + bit);
        waterfall = on;
        break;
      case StationSwitch::Beacon:
        acciones.push_back("beacon" + bit);
        beacon = on;
        break;
    }
  }
  void ReleasePtt() override {
    acciones.push_back("PTT off");
    tx = false;
  }
  void PressTune() override { acciones.push_back("Tune"); }
  void TuneDial(const std::string& khz) override {
    acciones.push_back("rig " + std::to_string(RedondearPar(Val(khz) * 1000.0)));
    dial = khz;
  }
  void SetPower(int v) override {
    acciones.push_back("power " + std::to_string(v));
    valor = v;
  }
  void Caption(const std::string& c) override { caption = c; }
  void DestinationChange() override { acciones.push_back("destination"); }
  bool ClusterRunning() const override { return cluster; }
  void ConnectCluster() override {
    acciones.push_back("cluster on");
    cluster = true;
  }
  void CloseCluster() override {
    acciones.push_back("cluster off");
    cluster = false;
  }
  void LinkColour(int32_t c) override {
    colores.push_back(c);
    estado.Publish(&StationPicture::link_colour, c);
  }
  void Serving(bool on) override { acciones.push_back(on ? "serving" : "not serving"); }
  bool CatSelected() const override { return cat; }
  bool SdrTransmits() const override { return sdr_tx; }
  bool PowerInPercent() const override { return porcentaje; }
  // Asked only of a station that operates a base: recorded.
  void StopTune() override { acciones.push_back("stop tune"); }
  void StopForSwr() override { acciones.push_back("SWR stop"); }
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
  void WaterfallLine(const std::string& piece) override {
    if (servidor) Anotar("#14" + piece + "$");
  }

 private:
  void Anotar(const std::string& s) {
    if (traza_) traza_->push_back(s);
  }
  std::vector<std::string>* traza_ = nullptr;
};

// The remote station's link, joined to the server's fake socket.
class EnlaceClienteFalso : public EnlaceTCP {
 public:
  explicit EnlaceClienteFalso(prueba::CanalFalso& canal) : canal_(canal) {}
  void Conectar(const std::string& host, uint16_t puerto) override {
    destinos.push_back(host + ":" + std::to_string(puerto));
    if (!canal_.escuchando) return;
    conectado = true;
    canal_.Conectar("192.0.2.44");
    if (AlConectar) AlConectar();
  }
  void Cerrar() override {
    if (conectado && canal_.Conectado()) canal_.Cae();
    conectado = false;
  }
  bool Conectado() const override { return conectado && canal_.Conectado(); }
  bool Conectando() const override { return false; }  // connects at once
  bool Enviar(std::string_view b) override {
    if (!Conectado()) return false;
    canal_.Llega(b);
    return true;
  }
  // What the server sent reaches the client.
  void Bombear() {
    const std::string b = canal_.Tomar();
    if (!b.empty() && conectado && AlRecibir) AlRecibir(b);
  }
  bool conectado = false;
  std::vector<std::string> destinos;

 private:
  prueba::CanalFalso& canal_;
};

// The remote station: what the base's frames show on it, and its own
// transmitter, which the base's frames may stop.
struct ClienteFalso : NullStationControl, BaseView {
  std::string dial = "7000.0", indicativo = "G4ABC";
  bool tune = false;
  int32_t color = 0;
  std::vector<std::string> acciones;
  ClienteRemoto* yo = nullptr;
  void StopTune() override {
    acciones.push_back("tune off");
    tune = false;
  }
  void ReleasePtt() override { acciones.push_back("PTT off"); }
  void StopForSwr() override { acciones.push_back("SWR stop"); }
  // BaseView, each report written as the old numbers of meters, switches and groups
  std::string Dial() const override { return dial; }
  int32_t DialHz() const override { return 0; }
  void TuneDial(const std::string& k) override {
    dial = k;
    acciones.push_back("dial " + k);
    if (yo->RemotoCliente()) yo->EnviarFrecuenciaAlServidor(k);  // the dial hook
  }
  std::string Callsign() const override { return indicativo; }
  void SetCallsign(const std::string& c) override { indicativo = c; }
  bool Tuning() const override { return tune; }
  bool SwitchTaken() const override { return true; }
  static int Aguja(Meter m) { return m == Meter::Cpu ? 6 : 8; }
  static int Caja(Meter m) { return m == Meter::Cpu ? 4 : 6; }
  void Needle(Meter m, float v) override { acciones.push_back("needle " + std::to_string(Aguja(m)) + " " + NumeroTrama(v)); }
  void CpuUnavailable() override { acciones.push_back("CPU n/a"); }
  void MeterText(Meter m, const std::string& t) override { acciones.push_back("text " + std::to_string(Caja(m)) + " " + t); }
  void MeterColour(Meter m, int32_t c) override {
    acciones.push_back("colour " + std::to_string(Caja(m)) + " " + std::to_string(c));
  }
  void SwitchShown(StationSwitch s, bool on) override {
    const int nn = s == StationSwitch::Tune ? 2 : s == StationSwitch::Tuner ? 3 : s == StationSwitch::Waterfall ? 9 : 10;
    acciones.push_back("switch " + std::to_string(nn) + (on ? " on" : " off"));
  }
  void ControlShown(ShownControl c, bool v) override {
    acciones.push_back("group " + std::string(1, GrupoControl(c)) + (v ? " shown" : " hidden"));
  }
  void TunerOnLine(bool v) override { acciones.push_back(v ? "tuner shown" : "tuner hidden"); }
  void PowerBarSet(PowerBarPart p, int n) override {
    acciones.push_back("bar " + std::to_string(static_cast<int>(p)) + " " + std::to_string(n));
  }
  void PowerUnit(bool percent) override { acciones.push_back(percent ? "unit 1" : "unit 2"); }
  void Bands(const std::string& f) override { acciones.push_back("bands " + f); }
  void BandsOff() override { acciones.push_back("bands off"); }
  void SwitchOffered(bool v) override { acciones.push_back(v ? "switch offered" : "no switch"); }
  void WaterfallScrolled() override { acciones.push_back("scroll"); }
  void WaterfallSegment(int x0, std::string_view p) override {
    acciones.push_back("segment " + std::to_string(x0) + " " + std::to_string(p.size()));
  }
  void LinkColour(int32_t c) override { color = c; }
  void ConnectShown(bool v) override { acciones.push_back(v ? "connect shown" : "connect hidden"); }
  void NoAnswer(const std::string& where) override { acciones.push_back("no answer at " + where); }
  void Linked(bool on) override { acciones.push_back(on ? "link up" : "link down"); }
  void BaseControlsHidden() override { acciones.push_back("controls hidden"); }
};

}  // namespace zirko::prueba
