// In-process fake rigs of the CAT engine's tests and harness tests: each
// holds a frequency, a power and a PTT state, takes the bytes the station
// writes and returns what the rig answers. A port that plays one of them
// (ScriptedPort) answers on the next step of the test clock.
#pragma once

#include <cstdint>
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rig/bytes.h"
#include "tests/rig/support/fake_port.h"

namespace zirko::prueba_cat {

// A text-command rig ("FA;", "ID;", "PC;", "BY;", "TX;", "RX;", "FAnnn;", "PCnnn;").
class RigTextoFalso {
 public:
  std::string id = "ID019;";
  int digitos = 11;
  int64_t frecuencia = 14'070'000;
  int potencia = 50;
  bool ptt = false;
  bool mudo = false;
  bool ocupado = false;                // the squelch is open: "BY1;", else "BY0;"
  std::string medidor;                 // the answer to "RM;" (none when empty)
  std::vector<std::string> recibidos;  // every command, in order

  Bytes Procesar(const Bytes& entrada) {
    std::string salida;
    for (uint8_t c : entrada) {
      pendiente_ += static_cast<char>(c);
      if (c != ';') continue;
      const std::string cmd = std::move(pendiente_);
      pendiente_.clear();
      recibidos.push_back(cmd);
      if (mudo) continue;
      salida += Responder(cmd);
    }
    return BytesDeTexto(salida);
  }

 private:
  std::string Responder(const std::string& cmd) {
    if (cmd == "ID;") return id;
    if (cmd == "FA;") {
      std::string d = std::to_string(frecuencia);
      return "FA" + std::string(digitos > static_cast<int>(d.size()) ? digitos - d.size() : 0, '0') + d + ";";
    }
    if (cmd == "PC;") {
      std::string d = std::to_string(potencia);
      return "PC" + std::string(3 - std::min<size_t>(3, d.size()), '0') + d + ";";
    }
    if (cmd == "BY;") return ocupado ? "BY1;" : "BY0;";
    if (cmd == "RM;") return medidor;
    if (cmd == "TX;") ptt = true;
    if (cmd == "RX;") ptt = false;
    if (cmd.size() > 3 && cmd.rfind("FA", 0) == 0) frecuencia = std::stoll(cmd.substr(2, cmd.size() - 3));
    if (cmd.size() == 6 && cmd.rfind("PC", 0) == 0) potencia = std::stoi(cmd.substr(2, 3));
    return {};
  }
  std::string pendiente_;
};

// A CI-V rig at one address: frequency (03, 05), power (14 0A), PTT (1C 00),
// squelch and SWR (15 01, 15 12); set commands get FB.
class RigCIVFalso {
 public:
  explicit RigCIVFalso(uint8_t direccion) : direccion_(direccion) {}
  int64_t frecuencia = 7'074'000;
  int nivel = 128;
  bool ptt = false;
  bool mudo = false;
  std::vector<Bytes> tramas;  // every frame to the rig, FE FE .. FD

  Bytes Procesar(const Bytes& entrada) {
    Bytes salida;
    for (uint8_t c : entrada) {
      actual_.push_back(c);
      if (c != 0xFD) continue;
      Bytes t = std::move(actual_);
      actual_.clear();
      if (t.size() < 6 || t[2] != direccion_) continue;
      tramas.push_back(t);
      if (!mudo) salida += Responder(t);
    }
    return salida;
  }

 private:
  Bytes Trama(Bytes cuerpo) const {
    Bytes t{0xFE, 0xFE, 0xE0, direccion_};
    t += cuerpo;
    t.push_back(0xFD);
    return t;
  }
  static uint8_t Bcd(int v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }
  Bytes Responder(const Bytes& t) {
    const uint8_t cmd = t[4];
    const Bytes datos(t.begin() + 5, t.end() - 1);
    if (cmd == 0x03) {
      Bytes c{0x03};
      int64_t f = frecuencia;
      for (int i = 0; i < 5; ++i, f /= 100) c.push_back(Bcd(static_cast<int>(f % 100)));
      return Trama(c);
    }
    if (cmd == 0x05) {
      int64_t f = 0, m = 1;
      for (uint8_t b : datos) {
        f += ((b >> 4) * 10 + (b & 0x0F)) * m;
        m *= 100;
      }
      frecuencia = f;
    }
    if (cmd == 0x14 && datos.size() == 1) return Trama({0x14, 0x0A, Bcd(nivel / 100), Bcd(nivel % 100)});
    if (cmd == 0x15 && !datos.empty()) return Trama({0x15, datos[0], 0x00, 0x00});
    if (cmd == 0x1C && datos.size() == 2 && datos[0] == 0x00) ptt = datos[1] == 0x01;
    return Trama({0xFB});
  }
  uint8_t direccion_;
  Bytes actual_;
};

// A binary Yaesu or TenTec rig: every whole request the table knows gets its
// answer; requests are taken in writes of their full length.
class RigBinarioFalso {
 public:
  std::vector<std::pair<Bytes, Bytes>> respuestas;  // request, answer
  std::vector<Bytes> recibidos;

  Bytes Procesar(const Bytes& entrada) {
    pendiente_ += entrada;
    Bytes salida;
    while (true) {
      // The earliest known request in what came; the bytes before it are
      // commands this fake does not answer.
      auto mejor = pendiente_.end();
      const std::pair<Bytes, Bytes>* cual = nullptr;
      for (const auto& par : respuestas) {
        auto i = std::search(pendiente_.begin(), pendiente_.end(), par.first.begin(), par.first.end());
        if (i < mejor) {
          mejor = i;
          cual = &par;
        }
      }
      if (!cual) break;
      recibidos.push_back(cual->first);
      salida += cual->second;
      pendiente_.erase(pendiente_.begin(), mejor + cual->first.size());
    }
    if (pendiente_.size() > 64) pendiente_.erase(pendiente_.begin(), pendiente_.end() - 16);
    return salida;
  }

 private:
  Bytes pendiente_;
};

// A recording port whose answers come from a script: `responder` gets the
// device and the bytes written and returns the answer, handed to the engine
// at the next Entregar().
class PuertoFalso : public prueba::PuertoGrabado {
 public:
  std::function<Bytes(const std::string&, const Bytes&)> responder;

  bool Escribir(const Bytes& bytes) override {
    if (!prueba::PuertoGrabado::Escribir(bytes)) return false;
    if (responder) {
      Bytes r = responder(Dispositivo(), bytes);
      if (!r.empty()) pendientes_.push_back(std::move(r));
    }
    return true;
  }
  void EntregarPendientes() {
    while (!pendientes_.empty()) {
      Bytes r = std::move(pendientes_.front());
      pendientes_.pop_front();
      if (Abierto()) Entregar(r);
    }
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> t;
    for (const auto& b : escrito) t.emplace_back(b.begin(), b.end());
    return t;
  }

 private:
  std::deque<Bytes> pendientes_;
};

}  // namespace zirko::prueba_cat
