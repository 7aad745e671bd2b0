// A USB SDR board for tests: a transport that records every call and answers
// as a board of the given strings would (or as no board), optionally slowly;
// and a `ControlUSB` that runs the requests on the transport only when the
// test says so, in order, handing each result back then.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "rig/bytes.h"
#include "rig/sdr/usb_control.h"

namespace zirko::prueba {

class PlacaUSBFalsa : public TransporteUSB {
 public:
  // The devices on the bus with the board's ids: their strings.
  std::vector<DispositivoUSBVisto> dispositivos{{"www.obdev.at", "DG8SAQ-I2C", ""}};
  int resultado_frecuencia = 4;        // what the set-oscillator request returns
  int resultado_conmutar = 1;          // what the transmit/receive switch returns
  std::chrono::milliseconds espera{0};  // each call takes this long

  AperturaUSB Abrir(const IdentidadUSB& id) override {
    Dormir();
    std::lock_guard<std::mutex> l(m_);
    registro_.push_back("open");
    const EleccionUSB e = ElegirDispositivoUSB(dispositivos, id);
    abierta_ = e.indice >= 0;
    return {abierta_, e.detalle};
  }
  ResultadoUSB Transferir(const PeticionUSB& p) override {
    Dormir();
    std::lock_guard<std::mutex> l(m_);
    ResultadoUSB r;
    if (!abierta_) return r;
    peticiones_.push_back(p);
    registro_.push_back(HexDeBytes({p.tipo, p.peticion, uint8_t(p.valor >> 8), uint8_t(p.valor)}) +
                        (p.datos.empty() ? "" : " " + HexDeBytes(p.datos)));
    if (p.peticion == 0x32) {
      r.transferidos = resultado_frecuencia;
    } else {
      r.transferidos = resultado_conmutar;
      if (r.transferidos > 0) r.leidos = Bytes(static_cast<size_t>(r.transferidos), 0x00);
    }
    return r;
  }
  void Cerrar() override {
    std::lock_guard<std::mutex> l(m_);
    if (abierta_) registro_.push_back("close");
    abierta_ = false;
  }
  // "open", "close", and each request as "<type> <request> <value>[ data]".
  std::vector<std::string> Registro() const {
    std::lock_guard<std::mutex> l(m_);
    return registro_;
  }
  std::vector<PeticionUSB> Peticiones() const {
    std::lock_guard<std::mutex> l(m_);
    return peticiones_;
  }

 private:
  void Dormir() const {
    if (espera.count() > 0) std::this_thread::sleep_for(espera);
  }
  mutable std::mutex m_;
  bool abierta_ = false;
  std::vector<std::string> registro_;
  std::vector<PeticionUSB> peticiones_;
};

class ControlUSBFalso : public ControlUSB {
 public:
  explicit ControlUSBFalso(TransporteUSB& t) : t_(t) {}
  void Abrir(const IdentidadUSB& id, std::function<void(const AperturaUSB&)> hecho) override {
    cola_.push_back([this, id, hecho] {
      const AperturaUSB a = t_.Abrir(id);
      if (hecho) hecho(a);
    });
  }
  void Transferir(const PeticionUSB& p, std::function<void(const ResultadoUSB&)> hecho) override {
    cola_.push_back([this, p, hecho] {
      const ResultadoUSB r = t_.Transferir(p);
      if (hecho) hecho(r);
    });
  }
  void Cerrar() override {
    cola_.push_back([this] { t_.Cerrar(); });
  }
  // Runs what waits (and what the results ask for meanwhile), in order.
  void Completar() {
    while (!cola_.empty()) {
      auto f = std::move(cola_.front());
      cola_.pop_front();
      f();
    }
  }
  // Runs only the oldest request.
  void CompletarUna() {
    if (cola_.empty()) return;
    auto f = std::move(cola_.front());
    cola_.pop_front();
    f();
  }
  size_t Pendientes() const { return cola_.size(); }

 private:
  TransporteUSB& t_;
  std::deque<std::function<void()>> cola_;
};

}  // namespace zirko::prueba
