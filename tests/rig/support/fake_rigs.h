// Small in-process rigs, one per protocol family: each holds a frequency, a
// power setting and PTT, takes the bytes the station writes and gives back
// the bytes such a rig answers. Tests put one on the master end of a
// pseudo-terminal (EnPseudoTerminal) or call Recibir directly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "rig/bytes.h"
#include "rig/serial/pty_port.h"

namespace zirko::prueba {

class RigFalso {
 public:
  virtual ~RigFalso() = default;
  // Bytes from the station; the rig's answer to what completed.
  virtual Bytes Recibir(const Bytes& bytes) = 0;

  int64_t hz = 14'074'000;
  int potencia = 50;  // the family's own unit: CI-V level 0..255, watts or percent elsewhere
  bool ptt = false;
  bool squelch_abierto = false;
};

namespace detalle {

inline uint8_t BCD(int64_t v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); }
inline int64_t DeBCD(uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

}  // namespace detalle

// An ICOM rig on the CI-V line: frames FE FE <to> <from> ... FD; set
// commands are acknowledged with FB.
class RigCIVFalso : public RigFalso {
 public:
  explicit RigCIVFalso(uint8_t direccion, int bytes_frecuencia = 5)
      : direccion_(direccion), bytes_(bytes_frecuencia) {}

  Bytes Recibir(const Bytes& bytes) override {
    Bytes salida;
    for (uint8_t b : bytes) {
      trama_.push_back(b);
      if (b != 0xFD) continue;
      salida += Atender(trama_);
      trama_.clear();
    }
    return salida;
  }

 private:
  Bytes Responder(const Bytes& cuerpo) const {
    Bytes t{0xFE, 0xFE, 0xE0, direccion_};
    t += cuerpo;
    t.push_back(0xFD);
    return t;
  }

  Bytes Atender(const Bytes& t) {
    if (t.size() < 6 || t[0] != 0xFE || t[1] != 0xFE || t[2] != direccion_ || t[3] != 0xE0) return {};
    const Bytes d(t.begin() + 4, t.end() - 1);
    const Bytes ok = Responder({0xFB});
    switch (d[0]) {
      case 0x03: {
        Bytes c{0x03};
        int64_t v = hz;
        for (int i = 0; i < bytes_; ++i, v /= 100) c.push_back(detalle::BCD(v % 100));
        return Responder(c);
      }
      case 0x05: {
        int64_t v = 0;
        for (size_t i = d.size() - 1; i >= 1; --i) v = v * 100 + detalle::DeBCD(d[i]);
        hz = v;
        return ok;
      }
      case 0x1C:
        if (d.size() == 3 && d[1] == 0x00) ptt = d[2] == 0x01;
        return ok;
      case 0x14:
        if (d.size() == 2) return Responder({0x14, 0x0A, detalle::BCD(potencia / 100), detalle::BCD(potencia % 100)});
        potencia = static_cast<int>(detalle::DeBCD(d[2]) * 100 + detalle::DeBCD(d[3]));
        return ok;
      case 0x15:
        if (d.size() == 2 && d[1] == 0x01) return Responder({0x15, 0x01, uint8_t(squelch_abierto ? 0x01 : 0x00)});
        if (d.size() == 2 && d[1] == 0x12) return Responder({0x15, 0x12, 0x00, 0x30});
        return {};
      default:
        return ok;
    }
  }

  uint8_t direccion_;
  int bytes_;
  Bytes trama_;
};

// An FT-817-style binary Yaesu rig: five-byte commands, BCD frequency.
class RigYaesuFalso : public RigFalso {
 public:
  Bytes Recibir(const Bytes& bytes) override {
    Bytes salida;
    for (uint8_t b : bytes) {
      comando_.push_back(b);
      if (comando_.size() < 5) continue;
      salida += Atender(comando_);
      comando_.clear();
    }
    return salida;
  }

 private:
  Bytes Atender(const Bytes& c) {
    switch (c[4]) {
      case 0x01:
        hz = (detalle::DeBCD(c[0]) * 1'000'000 + detalle::DeBCD(c[1]) * 10'000 + detalle::DeBCD(c[2]) * 100 +
              detalle::DeBCD(c[3])) * 10;
        return {0x00};
      case 0x03: {
        const int64_t d = hz / 10;
        return {detalle::BCD(d / 1'000'000), detalle::BCD(d / 10'000 % 100), detalle::BCD(d / 100 % 100),
                detalle::BCD(d % 100), 0x01};
      }
      case 0x08: ptt = true; return {0x00};
      case 0x88: ptt = false; return {0x00};
      case 0xE7: return {uint8_t(squelch_abierto ? 0x00 : 0x80)};
      case 0xF7: return {0x00};
      default: return {};
    }
  }

  Bytes comando_;
};

// A Kenwood-style rig: text commands and answers ending in ";".
class RigTextoFalso : public RigFalso {
 public:
  explicit RigTextoFalso(std::string id = "ID019;", int digitos = 11) : id_(std::move(id)), digitos_(digitos) {}

  Bytes Recibir(const Bytes& bytes) override {
    std::string salida;
    for (uint8_t b : bytes) {
      comando_.push_back(static_cast<char>(b));
      if (b != ';') continue;
      salida += Atender(comando_);
      comando_.clear();
    }
    return BytesDeTexto(salida);
  }

 private:
  std::string Atender(const std::string& c) {
    if (c == "ID;") return id_;
    if (c == "FA;") {
      std::string d = std::to_string(hz);
      return "FA" + std::string(digitos_ - d.size(), '0') + d + ";";
    }
    if (c.rfind("FA", 0) == 0) hz = std::stoll(c.substr(2, c.size() - 3));
    if (c == "PC;") {
      std::string d = std::to_string(potencia);
      return "PC" + std::string(3 - d.size(), '0') + d + ";";
    }
    if (c.rfind("PC", 0) == 0) potencia = std::stoi(c.substr(2, c.size() - 3));
    if (c == "TX;" || c == "TX1;") ptt = true;
    if (c == "RX;" || c == "TX0;") ptt = false;
    if (c == "BY;") return squelch_abierto ? "BY10;" : "BY00;";
    return {};
  }

  std::string id_;
  size_t digitos_;
  std::string comando_;
};

// A TenTec rig: commands ending in CR, binary answers. By default a
// Jupiter: its version text carries the model's identity in its last two
// characters ("38" Jupiter, "16" Argonaut), its status answer holds the
// frequency as four binary bytes; "#0" keys it and "#1" releases it as an
// Argonaut's PTT does. Other rows of the model table set `version` to their
// identification answer, `largo_estado` to their status answer's length and
// `estado_decimal` when the status and the frequency command carry the
// frequency as eight decimal digits ("?AF", "*AF", Eagle and Orion).
// `recibidos` keeps every command, in order.
class RigTenTecFalso : public RigFalso {
 public:
  std::string version = "VER 10000-38";
  size_t largo_estado = 6;
  bool estado_decimal = false;
  std::vector<Bytes> recibidos;

  Bytes Recibir(const Bytes& bytes) override {
    Bytes salida;
    for (uint8_t b : bytes) {
      comando_.push_back(b);
      if (b != 0x0D || comando_.size() < LargoFijo()) continue;
      recibidos.push_back(comando_);
      salida += Atender(comando_);
      comando_.clear();
    }
    return salida;
  }
  // The last command that began with `prefijo`; empty when none did.
  Bytes Ultimo(const std::string& prefijo) const {
    for (auto c = recibidos.rbegin(); c != recibidos.rend(); ++c)
      if (c->size() >= prefijo.size() && std::equal(prefijo.begin(), prefijo.end(), c->begin())) return *c;
    return {};
  }

 private:
  // Commands whose binary bytes may hold a CR: the binary frequency ("*A"
  // and four bytes) and the AF gain ("*U" and one byte).
  size_t LargoFijo() const {
    if (comando_.size() >= 2 && comando_[0] == '*' && comando_[1] == 'A' && !estado_decimal) return 7;
    if (comando_.size() >= 2 && comando_[0] == '*' && comando_[1] == 'U') return 4;
    return 0;
  }

  Bytes Atender(const Bytes& c) {
    const std::string texto(c.begin(), c.end());
    if (texto == "?V\r") return BytesDeTexto(version);
    if (texto == "#0\r") ptt = true;
    if (texto == "#1\r") ptt = false;
    if (texto == "?A\r" && !estado_decimal) {
      const uint32_t v = static_cast<uint32_t>(hz);
      Bytes r = {'A', uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
      while (r.size() + 1 < largo_estado) r.push_back(0);
      r.push_back(0x0D);
      return r;
    }
    if (texto == "?AF\r" && estado_decimal) {
      std::string d = std::to_string(hz);
      d.insert(0, 8 - std::min<size_t>(8, d.size()), '0');
      return BytesDeTexto("@AF" + d + "\r");
    }
    if (c.size() == 7 && c[0] == '*' && c[1] == 'A' && !estado_decimal) {
      hz = int64_t{c[2]} << 24 | int64_t{c[3]} << 16 | int64_t{c[4]} << 8 | c[5];
      return {'G', 0x0D};
    }
    if (c.size() == 12 && texto.rfind("*AF", 0) == 0 && estado_decimal) hz = std::stoll(texto.substr(3, 8));
    if (texto == "?F\r") return {'F', uint8_t(ptt ? 100 : 0), 0x0D};
    if (texto == "?R\r") return {'R', uint8_t(ptt ? 10 : 0), 0x0D};
    return {};
  }

  Bytes comando_;
};

// Pumps a fake rig on the master end of a pseudo-terminal: everything the
// station wrote is answered, waiting up to `espera_ms` for the first byte.
inline void AtenderEnPseudoTerminal(PseudoTerminal& pty, RigFalso& rig, int espera_ms = 1000) {
  Bytes llegado = pty.Leer(espera_ms);
  while (!llegado.empty()) {
    Bytes respuesta = rig.Recibir(llegado);
    if (!respuesta.empty()) pty.Escribir(respuesta);
    llegado = pty.Leer(20);
  }
}

}  // namespace zirko::prueba
