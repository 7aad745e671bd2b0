// ICOM CI-V frames: the builders of every frame the station sends, the
// receiver that assembles frames from the bytes of the CAT port, and the
// decoders of the rig's answers. Pure: bytes in, bytes or values out; the
// poll engine owns the port, the slots and the timers.
//
// A frame is FE FE <to> <from> <command> [sub-command and data] FD. The
// station sends from E0; FC anywhere on the line marks a collision.
// Frequencies and levels are BCD, two decimal digits per byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "rig/bytes.h"
#include "rig/command_slots.h"
#include "rig/model_table.h"

namespace zirko::civ {

constexpr uint8_t kPreambulo = 0xFE;
constexpr uint8_t kFinTrama = 0xFD;
constexpr uint8_t kColision = 0xFC;
constexpr uint8_t kControlador = 0xE0;  // this station's address

// The longest data a frame may carry before the receiver drops it: the rig's
// answers are a few bytes, so garbage never grows the buffer beyond this.
constexpr size_t kMaxDatos = 64;

// What the frames of one model depend on, read from its row.
struct ParametrosCIV {
  uint8_t direccion = 0;          // DireccionCIV as one byte
  int bytes_frecuencia = 5;       // BCD bytes of a frequency
  bool tiene_modo_datos = false;  // CodigoModoDatosCIV set
  uint8_t codigo_modo_datos = 0;
  std::array<Bytes, 4> antenas;  // code bytes after command 12; empty = no antenna

  static ParametrosCIV DeRegistro(const RegistroEmisora& r);
};

// A whole frame to the rig: FE FE A E0 <cuerpo> FD.
Bytes Trama(uint8_t direccion, const Bytes& cuerpo);

// Poll requests, written straight to the port.
Bytes PedirFrecuenciaIcom(const ParametrosCIV& p);  // 03
Bytes PedirSquelchIcom(const ParametrosCIV& p);     // 15 01
Bytes PedirSWRIcom(const ParametrosCIV& p);         // 15 12
Bytes PedirPotenciaIcom(const ParametrosCIV& p);    // 14 0A

// Commands, as slot writes.
ComandoRanura ComandoPTTOnIcom(const ParametrosCIV& p);       // slot 1: 1C 00 01
ComandoRanura ComandoPTTOffIcom(const ParametrosCIV& p);      // slot 2: 1C 00 00
ComandoRanura ComandoTunerOffIcom(const ParametrosCIV& p);    // slot 35: 1C 01 00
ComandoRanura ComandoTunerOnIcom(const ParametrosCIV& p);     // slot 36: 1C 01 01
ComandoRanura ComandoSintonizarIcom(const ParametrosCIV& p);  // slot 37: 1C 01 02

// ComandoFrecuenciaIcom: slot 27 (05 and the BCD frequency, least significant
// pair first), slot 30 (06 01) and, for a model with a data-mode code, slot 34
// (1A, the code, 01 when the rear connector carries the audio, else 00).
// Nothing for a negative frequency or one of more than 10 digits; a 4-byte
// model drops the two highest digits.
ComandosRanura ComandoFrecuenciaIcom(const ParametrosCIV& p, int64_t hz, bool conector_trasero);

// ComandoPotenciaIcom: slot 31, 14 0A and the level 0..255 (percent × 2.55,
// halves to even) as two BCD bytes: 20 % gives 00 51, 40 % gives 01 02.
// The percentage is held to 0..100.
ComandoRanura ComandoPotenciaIcom(const ParametrosCIV& p, int porcentaje);

// ComandoAntenaIcom: slot 38, 12 and the antenna's code bytes; nothing for an
// antenna the model lacks (or outside 1..4).
std::optional<ComandoRanura> ComandoAntenaIcom(const ParametrosCIV& p, int antena);

// AplicarComandosIcom: the set-up frames for a rig that has just been found,
// in the slots 17, 18, 29, 14, 39, 4, 5, then the lock (slot 41) when the lock
// option is ticked, then tuner on or off after the main window's image.
ComandosRanura AplicarComandosIcom(const ParametrosCIV& p, bool bloqueo, EstadoSintonizador sintonizador);

// TramaCIV: the frame being received, kept from one chunk to the next.
struct TramaCIV {
  uint8_t Origen = 0;
  uint8_t Destino = 0;
  uint8_t Comando = 0;
  Bytes Datos;  // everything after the command byte, sub-command included
  uint8_t Estado = 0;
};

// RecibirIcom's state machine. Bytes FC, FD and FE are control bytes
// wherever they occur; a frame is accepted only from the rig's address
// (to E0, the rig or 00), so the station's own frames echoed on the line are
// assembled and dropped at FD. A third FE in a row, an FC, a frame from or to
// a third address, or data longer than kMaxDatos drop the frame.
class ReceptorCIV {
 public:
  using AlRecibirTrama = std::function<void(const TramaCIV&)>;

  // Runs the machine over one received chunk; each complete frame from
  // `direccion` goes to `al_recibir` before the next byte is taken.
  void Recibir(const uint8_t* datos, size_t largo, uint8_t direccion, const AlRecibirTrama& al_recibir);
  void Recibir(const Bytes& trozo, uint8_t direccion, const AlRecibirTrama& al_recibir) {
    Recibir(trozo.data(), trozo.size(), direccion, al_recibir);
  }

  const TramaCIV& Trama() const { return trama_; }

 private:
  TramaCIV trama_;
};

// LeerFrecuenciaIcom's conversion: the BCD frequency of a frequency answer's
// data (least significant pair first; the first `bytes_frecuencia` bytes,
// further bytes ignored, missing ones contributing nothing), taken to the
// 100 Hz (kHz with one decimal, halves to even). None when a digit is not
// decimal, or the kHz value is 120.0 or less or has more than 7 digits.
std::optional<int64_t> LeerFrecuenciaIcom(const Bytes& datos, int bytes_frecuencia);

// LeerNivelIcom: the BCD level of the data, most significant byte first
// (00 00 is 0, 01 28 is 128, 02 55 is 255); 0 when above 255 or unreadable.
uint8_t LeerNivelIcom(const Bytes& datos);
// NivelAltoIcom: the level is 120 or more (a high SWR reading).
bool NivelAltoIcom(const Bytes& datos);
// SquelchCerradoIcom: false only when the data is exactly the one byte 01.
bool SquelchCerradoIcom(const Bytes& datos);

// The power bar after a power-setting answer: range 1..100 %, upside down
// (Valor = Max + Min - percent).
struct BarraPotencia {
  int Max = 0;
  int Min = 0;
  int Valor = 0;
  bool operator==(const BarraPotencia&) const = default;
};
BarraPotencia BarraDesdeNivelIcom(uint8_t nivel);

}  // namespace zirko::civ
