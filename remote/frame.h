// The remote link's wire format: every message between a base station and
// the remote station that operates it is one frame, "#" + a two-digit code +
// a payload + "$", 8-bit text (Windows-1252), written back to back on one
// TCP connection. No length, no checksum, no escaping: a payload never holds
// "$", and a "#" inside a payload starts a further frame that ends at the
// same "$" (its code is whatever two characters follow it).
//
// `LectorTramas` cuts the byte stream into frames: a frame may arrive over
// several reads and a read may hold several frames; each byte is examined
// once, the text held back is at most one frame long, and a frame longer than
// `kLargoMaximoTrama` is dropped as garbage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "radio/station_state.h"

namespace zirko {

// Codes from the remote station to the base station.
enum class CodigoAlServidor : int {
  Pulsacion = 1,       // switch NN + state
  // Empty: the remote station is alive. It sends it every second while
  // logged in; a base whose client keyed it and sends none for a watchdog
  // period releases the transmitter. A base that does not know the code
  // ignores it, as every unknown code.
  Presencia = 2,
  PTT = 3,             // "1" start, "2" stop
  Tune = 4,            // the Tune button
  Frecuencia = 5,      // dial text in kHz
  TXRX = 6,            // stop now
  Potencia = 7,        // power bar value 0..255
  Password = 8,        // login
  Usuario = 9,         // the remote operator's callsign
  RemoteSwitch = 10,   // "1" on, "0" off
};

// Codes from the base station to the remote station.
enum class CodigoAlCliente : int {
  ValorIndicador = 4,      // k + value
  TextoIndicador = 5,      // k + text
  ColorIndicador = 6,      // k + colour code
  EstadoInterruptor = 7,   // NN + state
  Frecuencia = 8,          // dial text
  Medidas = 9,             // group + state
  Mensaje10 = 10,          // item + 0..255
  RespuestaLogin = 11,     // "1" accepted, "2" transmitting, "0" wrong
  ConmutadorBandas = 12,   // sub-code + data
  ErrorTX = 13,            // error code
  LineaWaterfall = 14,     // "R" or NN + 32 pixel bytes
  Tuner = 15,              // "1"/"0"
  UnidadPotencia = 16,     // "1" percent, "2" watts
  DatosEstacion = 17,      // the base station's callsign
};

// A frame as a handler gets it: the two code characters and the payload.
struct TramaRecibida {
  std::string_view texto;  // code + payload, without "#" and "$"
  // The code as a number, -1 when its two characters are not both digits.
  int Codigo() const;
  std::string_view Carga() const { return texto.size() > 2 ? texto.substr(2) : std::string_view{}; }
};

// "#" + code in two digits + payload + "$". Codes outside 0..99 and payloads
// holding "$" cannot be framed: the result is empty (nothing to send).
std::string TramaRemota(int codigo, std::string_view carga = {});

// A single-precision value as the frames write it: "." as the decimal point
// whatever the locale, the shortest text that reads back the same value.
std::string NumeroTrama(float valor);
// A whole number 0..255 as decimal text.
std::string ByteTrama(int valor);

// A decimal number of a payload: optional sign, digits, one decimal point
// ("." or, as stations set to a comma locale write it, ","), nothing else.
// Empty, foreign or trailing characters give nothing.
std::optional<double> LeerNumeroTrama(std::string_view texto);
// A whole number of a payload (digits only), within [minimo, maximo].
std::optional<int> LeerEnteroTrama(std::string_view texto, int minimo, int maximo);

// The waterfall pixel as the link carries it: 35 and 36 ("#", "$") go out
// as 39 and 40.
inline char PixelTrama(uint8_t p) { return static_cast<char>(p == 35 ? 39 : p == 36 ? 40 : p); }

inline constexpr size_t kLargoMaximoTrama = 256;  // "#" to "$", both included

// Cuts a byte stream into frames. The base station's reader adds the base's
// rules against stray text: a frame whose "#" follows a space or a full stop,
// or whose first non-digit character is followed by a space, is dropped.
class LectorTramas {
 public:
  enum class Lado { RemotoAServidor, ServidorARemoto };
  explicit LectorTramas(Lado lado) : lado_(lado) {}

  using AlTrama = std::function<void(const TramaRecibida&)>;
  // Hands every complete frame found to `al_trama`, in stream order. Returns
  // the number of bytes that were garbage: outside any frame, in a frame
  // that grew past the cap, or in a frame dropped by the base's rules.
  size_t Recibir(std::string_view bytes, const AlTrama& al_trama);

  // Forget what is held (a new connection).
  void Reiniciar();
  size_t Retenidos() const { return trama_.size(); }

 private:
  static bool Rechazada(std::string_view texto);

  Lado lado_;
  std::string trama_;          // from the first open "#" on, without "$"
  std::vector<size_t> marcas_; // positions of the "#" inside trama_
  std::vector<bool> tras_separador_;  // that "#" followed a space or a full stop
  char anterior_ = 0;          // the byte before the current one
  bool hay_anterior_ = false;
};

// What the station does, as the frames name it, and back: a meter's number
// ("#04", "#05", "#06"), a control's group in "#09", a switch's key codes to
// the base station and to the client ("" when the client is not told) and
// its number in "#07".
struct CodigosPulsacion {
  const char* al_servidor;
  const char* al_cliente;
};
inline int NumeroIndicador(Meter m) { return m == Meter::Cpu ? 4 : 6; }
inline std::optional<Meter> IndicadorDeNumero(char k) {
  if (k == '4') return Meter::Cpu;
  if (k == '6') return Meter::Volume;
  return std::nullopt;
}

inline char GrupoControl(ShownControl c) {
  switch (c) {
    case ShownControl::PowerBar: return '1';
    case ShownControl::Squelch: return '2';
    case ShownControl::Swr: return '3';
    case ShownControl::Tuner: return '4';
  }
  return '0';
}
inline std::optional<ShownControl> ControlDeGrupo(char g) {
  for (ShownControl c : {ShownControl::PowerBar, ShownControl::Squelch, ShownControl::Swr, ShownControl::Tuner})
    if (GrupoControl(c) == g) return c;
  return std::nullopt;
}

inline CodigosPulsacion CodigosDe(StationSwitch s) {
  switch (s) {
    case StationSwitch::Tune: return {"0102", ""};
    case StationSwitch::Tuner: return {"0103", "0703"};
    case StationSwitch::Waterfall: return {"0109", "0709"};
    case StationSwitch::Beacon: return {"0110", ""};
  }
  return {"", ""};
}
// The switch "#07" names by its number ("02" tune, "03" tuner, "09"
// waterfall, "10" beacon).
inline std::optional<StationSwitch> InterruptorDeCodigo(int nn) {
  switch (nn) {
    case 2: return StationSwitch::Tune;
    case 3: return StationSwitch::Tuner;
    case 9: return StationSwitch::Waterfall;
    case 10: return StationSwitch::Beacon;
    default: return std::nullopt;
  }
}

}  // namespace zirko
