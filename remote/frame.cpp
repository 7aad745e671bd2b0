#include "remote/frame.h"

#include <charconv>
#include <cmath>

namespace zirko {

namespace {
bool Digito(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int TramaRecibida::Codigo() const {
  if (texto.size() < 2 || !Digito(texto[0]) || !Digito(texto[1])) return -1;
  return (texto[0] - '0') * 10 + (texto[1] - '0');
}

std::string TramaRemota(int codigo, std::string_view carga) {
  if (codigo < 0 || codigo > 99 || carga.find('$') != std::string_view::npos) return {};
  std::string t;
  t.reserve(carga.size() + 4);
  t += '#';
  t += static_cast<char>('0' + codigo / 10);
  t += static_cast<char>('0' + codigo % 10);
  t += carga;
  t += '$';
  return t;
}

std::string NumeroTrama(float valor) {
  if (!std::isfinite(valor)) return "0";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, valor);
  return std::string(buf, r.ptr);
}

std::string ByteTrama(int valor) { return std::to_string(valor < 0 ? 0 : valor > 255 ? 255 : valor); }

std::optional<double> LeerNumeroTrama(std::string_view texto) {
  size_t i = 0;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
  double entero = 0, fraccion = 0, escala = 1;
  bool digitos = false, punto = false;
  for (; i < texto.size(); ++i) {
    const char c = texto[i];
    if (Digito(c)) {
      digitos = true;
      if (punto) {
        escala /= 10;
        fraccion += (c - '0') * escala;
      } else {
        entero = entero * 10 + (c - '0');
      }
    } else if ((c == '.' || c == ',') && !punto) {
      punto = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digitos || !std::isfinite(entero)) return std::nullopt;
  const double v = entero + fraccion;
  return negativo ? -v : v;
}

std::optional<int> LeerEnteroTrama(std::string_view texto, int minimo, int maximo) {
  if (texto.empty() || texto.size() > 9) return std::nullopt;
  int v = 0;
  for (const char c : texto) {
    if (!Digito(c)) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < minimo || v > maximo) return std::nullopt;
  return v;
}

void LectorTramas::Reiniciar() {
  trama_.clear();
  marcas_.clear();
  tras_separador_.clear();
  hay_anterior_ = false;
  anterior_ = 0;
}

// The base's rule against typed text: at the first character that is not a
// decimal digit, a space right after it drops the frame.
bool LectorTramas::Rechazada(std::string_view texto) {
  for (size_t i = 0; i < texto.size(); ++i) {
    if (Digito(texto[i])) continue;
    return i + 1 < texto.size() && texto[i + 1] == ' ';
  }
  return false;
}

size_t LectorTramas::Recibir(std::string_view bytes, const AlTrama& al_trama) {
  size_t basura = 0;
  const bool base = lado_ == Lado::RemotoAServidor;
  for (const char c : bytes) {
    const bool separador = hay_anterior_ && (anterior_ == ' ' || anterior_ == '.');
    anterior_ = c;
    hay_anterior_ = true;
    if (c == '#') {
      if (trama_.size() + 1 >= kLargoMaximoTrama) {
        basura += trama_.size();
        trama_.clear();
        marcas_.clear();
        tras_separador_.clear();
      }
      marcas_.push_back(trama_.size());
      tras_separador_.push_back(separador);
      trama_ += '#';
      continue;
    }
    if (trama_.empty()) {
      ++basura;  // outside any frame, a "$" without its "#" included
      continue;
    }
    if (c != '$') {
      if (trama_.size() + 1 >= kLargoMaximoTrama) {
        // No "$" can end this frame within the cap: drop it.
        basura += trama_.size() + 1;
        trama_.clear();
        marcas_.clear();
        tras_separador_.clear();
        continue;
      }
      trama_ += c;
      continue;
    }
    // Every "#" since the frame opened ends at this "$", in order.
    const std::string_view todo(trama_);
    for (size_t k = 0; k < marcas_.size(); ++k) {
      const std::string_view texto = todo.substr(marcas_[k] + 1);
      if (base && (tras_separador_[k] || Rechazada(texto))) {
        if (k == 0) basura += todo.size() + 1;
        continue;
      }
      if (al_trama) al_trama(TramaRecibida{texto});
    }
    trama_.clear();
    marcas_.clear();
    tras_separador_.clear();
  }
  return basura;
}

}  // namespace zirko
