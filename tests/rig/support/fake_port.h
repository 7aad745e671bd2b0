// Recording fakes of the serial layer for rig tests: modem lines that record
// every change (pseudo-terminals have none), and a port that records what is
// written and delivers chunks the test hands it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rig/serial/serial_port.h"

namespace zirko::prueba {

class LineasGrabadas : public LineasModem {
 public:
  struct Cambio {
    std::string linea;  // "RTS" or "DTR"
    bool activo;
    bool operator==(const Cambio&) const = default;
  };

  bool PonerRTS(bool activo) override { return Registrar("RTS", activo, rts); }
  bool PonerDTR(bool activo) override { return Registrar("DTR", activo, dtr); }
  bool CTS() const override { return cts; }

  std::vector<Cambio> cambios;
  bool rts = false;
  bool dtr = false;
  bool cts = false;
  bool fallar = false;  // every change fails, as on a pseudo-terminal

 private:
  bool Registrar(const char* linea, bool activo, bool& estado) {
    cambios.push_back({linea, activo});
    if (fallar) return false;
    estado = activo;
    return true;
  }
};

class PuertoGrabado : public PuertoSerie {
 public:
  bool Abrir(const std::string& dispositivo, const AjustesPuerto& ajustes) override {
    aperturas.emplace_back(dispositivo, ajustes);
    if (!dispositivo_que_falla.empty() && dispositivo == dispositivo_que_falla) {
      error_ = "cannot open " + dispositivo;
      return false;
    }
    abierto_ = true;
    dispositivo_ = dispositivo;
    lineas.PonerDTR(ajustes.dtr);
    if (!ajustes.handshake) lineas.PonerRTS(ajustes.rts);
    return true;
  }
  void Cerrar() override { abierto_ = false; }
  bool Abierto() const override { return abierto_; }
  const std::string& Dispositivo() const override { return dispositivo_; }
  bool Escribir(const Bytes& bytes) override {
    if (!abierto_) return false;
    escrito.push_back(bytes);
    return true;
  }
  void SetAlRecibir(AlRecibir f) override { al_recibir_ = std::move(f); }
  const std::string& UltimoError() const override { return error_; }
  LineasModem& Lineas() override { return lineas; }

  // A chunk arriving from the rig.
  void Entregar(const Bytes& trozo) {
    if (al_recibir_) al_recibir_(trozo);
  }
  // The device goes away (a cable pulled): closed and reported lost.
  void Desaparecer() {
    abierto_ = false;
    Perdido(dispositivo_ + ": gone");
  }

  std::vector<std::pair<std::string, AjustesPuerto>> aperturas;
  std::vector<Bytes> escrito;
  LineasGrabadas lineas;
  std::string dispositivo_que_falla;

 private:
  bool abierto_ = false;
  std::string dispositivo_;
  std::string error_;
  AlRecibir al_recibir_;
};

}  // namespace zirko::prueba
