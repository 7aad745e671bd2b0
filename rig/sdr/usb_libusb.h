// The USB transport over libusb-1.0: the first device with the vendor and
// product ids whose manufacturer and product strings are the expected ones
// is opened; any other device with those ids is refused by name and never
// sent a request. Blocking: run it on its own thread (rig/sdr/qt/usb_thread.h).
#pragma once

#include "rig/sdr/usb_control.h"

struct libusb_context;
struct libusb_device_handle;

namespace zirko {

class TransporteLibusb : public TransporteUSB {
 public:
  TransporteLibusb() = default;
  ~TransporteLibusb() override;
  TransporteLibusb(const TransporteLibusb&) = delete;
  TransporteLibusb& operator=(const TransporteLibusb&) = delete;

  AperturaUSB Abrir(const IdentidadUSB& id) override;
  ResultadoUSB Transferir(const PeticionUSB& p) override;
  void Cerrar() override;

 private:
  libusb_context* contexto_ = nullptr;
  libusb_device_handle* placa_ = nullptr;
};

}  // namespace zirko
