// Fakes of the remote-operation tests: a server socket that records what is
// sent, and a base station whose state the test sets and whose actions it
// records.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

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
    e.establecer_frecuencia = [this](int32_t hz) { acciones.push_back("rig " + std::to_string(hz)); };
    e.escribir_dial = [this](const std::string& khz) { dial = khz; };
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

}  // namespace zirko::prueba
