// USB control transfers to an SDR board. Two layers:
//  - `TransporteUSB`: the blocking calls of one device (open by vendor and
//    product id with the manufacturer and product strings checked, control
//    transfer with a time-out, close). libusb-1.0 in the program
//    (rig/sdr/usb_libusb.h), recording fakes in tests.
//  - `ControlUSB`: the same requests asked without waiting; each result comes
//    back later, on the caller's thread, in the order the requests were made
//    (rig/sdr/qt/usb_thread.h runs a transport on its own thread).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rig/bytes.h"

namespace zirko {

// Which device is ours: the ids select candidates, the strings decide.
struct IdentidadUSB {
  uint16_t vendedor = 0;
  uint16_t producto = 0;
  std::string fabricante;   // iManufacturer
  std::string descripcion;  // iProduct
};

// One vendor control transfer (the fields of the setup packet). For a
// device-to-host request `datos` is ignored and `longitud` bytes are read.
struct PeticionUSB {
  uint8_t tipo = 0;  // bmRequestType
  uint8_t peticion = 0;  // bRequest
  uint16_t valor = 0;
  uint16_t indice = 0;
  Bytes datos;
  uint16_t longitud = 0;
  unsigned espera_ms = 500;
  bool operator==(const PeticionUSB&) const = default;
};

// What a transfer gave: bytes moved (negative: failed), and what was read.
struct ResultadoUSB {
  static constexpr int kSinDispositivo = -1000;  // no device open: nothing was sent
  int transferidos = kSinDispositivo;
  Bytes leidos;
};

// What an opening gave: the device is open, or why not (no device with the
// ids, a device refused by its strings and which one, no access).
struct AperturaUSB {
  bool abierta = false;
  std::string detalle;
};

class TransporteUSB {
 public:
  virtual ~TransporteUSB() = default;
  // Closes what is open, then opens the first device of `id`.
  virtual AperturaUSB Abrir(const IdentidadUSB& id) = 0;
  virtual ResultadoUSB Transferir(const PeticionUSB& p) = 0;  // kSinDispositivo when none is open
  virtual void Cerrar() = 0;
};

class ControlUSB {
 public:
  virtual ~ControlUSB() = default;
  virtual void Abrir(const IdentidadUSB& id, std::function<void(const AperturaUSB&)> hecho) = 0;
  virtual void Transferir(const PeticionUSB& p, std::function<void(const ResultadoUSB&)> hecho) = 0;
  virtual void Cerrar() = 0;
};

// The text of a refused or missing device, for the log and the board label's tip:
// 16c0:05dc "maker" "product".
std::string TextoIdentidadUSB(uint16_t vendedor, uint16_t producto, const std::string& fabricante,
                              const std::string& descripcion);

// A device seen with the wanted ids: its strings, or why it could not be
// opened to read them.
struct DispositivoUSBVisto {
  std::string fabricante, descripcion;
  std::string error;  // not empty: the device could not be opened
};
// The first device whose strings are `id`'s; else what was found instead:
// "no USB device 16c0:05dc", or each refused device by name, or each that
// could not be opened with its reason.
struct EleccionUSB {
  int indice = -1;
  std::string detalle;
};
EleccionUSB ElegirDispositivoUSB(const std::vector<DispositivoUSBVisto>& vistos, const IdentidadUSB& id);

}  // namespace zirko
