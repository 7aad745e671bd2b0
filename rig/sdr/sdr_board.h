// rig/sdr/: the USB SDR boards: the USB control interface and its libusb
// transport (usb_control.h, usb_libusb.h), the board (this header), the I/Q
// corrections and the SDR controls' rules (iq_corrections.h), their profile
// records (sdr_settings.h), and in qt/ the SDR panel and the USB thread.
//
// This header: the SDR types, the board on its USB control interface
// (opening, oscillator tuning, transmit and receive switching, the board
// state shown as "SDR ON LINE" / "USB ERROR") and the software IF offset by
// which the modem shifts the received I/Q signal.
//
// Requests go out through `ControlUSB` without waiting and in order; the
// board state follows their results as they come back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/timer.h"
#include "rig/sdr/usb_control.h"

namespace zirko {

// cboTipoSDR's entries and their type codes (bTiposSDR); index 7 holds 0.
struct EntradaTipoSDR {
  const char* texto;
  uint8_t codigo;
};
inline constexpr std::array<EntradaTipoSDR, 7> kTiposSDR{{{"SoftRock RX", 1},
                                                          {"SoftRock TX/RX", 2},
                                                          {"KTH-SDR", 3},
                                                          {"PM-SDR", 1},
                                                          {"Tiny SDR", 4},
                                                          {"Zeta SDR", 5},
                                                          {"Harlo LF UPConverter", 6}}};
uint8_t CodigoTipoSDR(int indice);  // 0 outside the list
// Codes 1 to 3 are USB boards; code 3 tunes its oscillator to twice the
// wanted frequency, the others to four times.
inline bool EsPlacaUSB(uint8_t codigo) { return codigo >= 1 && codigo <= 3; }
inline int MultiplicadorSDR(uint8_t codigo) { return codigo == 3 ? 2 : 4; }

// The oscillator in Hz for a dial: reception (f - 8000) x m, transmission
// (f + offset slider) x m; none beyond the signed 32-bit range.
std::optional<int64_t> OsciladorSDR(int32_t f, bool recibir, int deslizador, uint8_t codigo);
// The frequency word: MHz in single precision x 2^21, halves to even. None
// for a negative oscillator or one of 1024 MHz or more, whose word does not
// fit 31 bits: such a frequency is refused, never wrapped.
std::optional<uint32_t> PalabraFrecuenciaSDR(int64_t oscilador_hz);
// The three vendor requests.
PeticionUSB PeticionFrecuenciaSDR(uint32_t palabra);  // 0x40 0x32 0x0755, four bytes LSB first
PeticionUSB PeticionConmutarSDR(bool transmitir);     // 0xC0 0x50 1 / 0, one byte read

// The typed oscillator frequency in MHz ("14.318" or "14,318"); none for a
// text that is not a number.
std::optional<float> LeerLOSDR(const std::string& texto);

// CalcularOffsetSDR: 8000 Hz for the USB boards, dial - LO for code 4, dial
// - LO / 4 for code 5, else 0; accepted within -24000..21000 Hz (else the
// last accepted one), then the offset slider added.
class OffsetSDR {
 public:
  void Calcular(uint8_t codigo, int32_t dial, const std::string& lo, int deslizador);
  float sngOffsetSDR = 0.0f;
  float sngUltimoOffsetSDR = 0.0f;
};

// What the board reads of the station.
struct EntornoSDR {
  std::function<int32_t()> dial;             // txtFrecuencia in whole Hz
  std::function<int()> deslizador;           // sldOffset, -200..200
  std::function<std::string()> lo;           // txtLO
  std::function<bool()> transmitiendo;       // bTransmitiendo = 1
};

class PlacaSDR {
 public:
  // The boards answer on the shared V-USB ids; only these strings are ours.
  static const IdentidadUSB kIdentidad;

  PlacaSDR(ControlUSB& usb, TimerDriver& reloj, EntornoSDR entorno);

  void SetTipo(uint8_t codigo) { codigo_ = codigo; }
  uint8_t Tipo() const { return codigo_; }

  // AbrirSDRUSB: open (closing any board open before), show the state, then
  // tune for reception.
  void AbrirSDRUSB();
  // FrecuenciaSDR(f, 1): the band's corrections and the IF offset first, then
  // the oscillator; FrecuenciaSDR(f, 0): the oscillator for transmission.
  void FrecuenciaSDR(int32_t f, uint8_t recibir);
  // The switch requests. `hecho` runs once the transmit request's result is
  // back, or, when the transmission's tuning (FrecuenciaSDR(f, 0)) was asked
  // right after it, once that one's is: true when the board took them; false
  // when one failed (the board state turns to "USB ERROR") or no board is
  // open (at once). The sound never starts on the receive oscillator.
  void SDRTransmitir(std::function<void(bool)> hecho = {});
  void SDRRecibir();
  void CalcularOffsetSDR();
  // sldOffset_Scroll: the offset now, and the oscillator of a transmission
  // 300 ms after the last movement (tmrOffset).
  void sldOffset_Scroll();

  float sngOffsetSDR() const { return offset_.sngOffsetSDR; }
  // lblStatusSDR green ("SDR ON LINE") or red ("USB ERROR").
  bool EnLinea() const { return en_linea_; }
  // A board open, or being opened (HandleSDR not 0).
  bool Abierta() const { return estado_ != Estado::Cerrada; }
  Timer& tmrOffset() { return tmr_offset_; }

  // The board state (label and transverter menu), each time it is set.
  std::function<void(bool en_linea, const std::string& detalle)> al_cambiar_estado;
  // CargarCorreccionesBanda(f) of a receive tuning.
  std::function<void(int32_t f)> al_cargar_correcciones;
  // A new sngOffsetSDR for the modem.
  std::function<void(float)> al_cambiar_offset;

 private:
  enum class Estado { Cerrada, Abriendo, Abierta };
  // A transmission start waiting for the board.
  struct InicioTX {
    std::function<void(bool)> hecho;
    bool con_frecuencia = false;  // its tuning follows the switch request
    bool frecuencia_ok = true;
  };
  void PonerEstado(bool en_linea, std::string detalle);
  void TerminarInicio(const std::shared_ptr<InicioTX>& in, bool ok);

  ControlUSB& usb_;
  EntornoSDR entorno_;
  static constexpr std::array<FilaTimer, 1> kTimers = {{{"tmrOffset", 0, false}}};
  TablaTimers timers_;
  Timer& tmr_offset_;  // a transmission's oscillator follows the slider once it stands still
  OffsetSDR offset_;
  uint8_t codigo_ = 0;
  Estado estado_ = Estado::Cerrada;
  uint64_t apertura_ = 0;  // which opening a result belongs to
  std::shared_ptr<InicioTX> inicio_tx_;
  bool en_linea_ = false;
};

}  // namespace zirko
