/*
 * Opens one USB board through libusb and runs blocking control transfers on it. Opening reads the
 * strings of each candidate, lets ElegirDispositivoUSB choose, and closes the rest. Transfers then
 * use the chosen handle until it is closed, replaced or found unplugged.
 */
#include "rig/sdr/usb_libusb.h"

#include <libusb.h>

#include <algorithm>
#include <vector>

namespace zirko {

namespace {

std::string Cadena(libusb_device_handle* h, uint8_t indice) {
  if (indice == 0) return {};
  unsigned char buf[256];
  // The result is a length or a negative error, so an unreadable string comes back empty and is
  // compared as such.
  const int n = libusb_get_string_descriptor_ascii(h, indice, buf, sizeof buf);
  return n > 0 ? std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(n)) : std::string();
}

}  // namespace

TransporteLibusb::~TransporteLibusb() {
  // The handle belongs to the context, so it has to be closed before libusb_exit.
  Cerrar();
  if (contexto_) libusb_exit(contexto_);
}

void TransporteLibusb::Cerrar() {
  if (placa_) libusb_close(placa_);
  placa_ = nullptr;
}

AperturaUSB TransporteLibusb::Abrir(const IdentidadUSB& id) {
  Cerrar();
  // The context is made on the first opening and kept for later ones.
  if (!contexto_ && libusb_init(&contexto_) != 0) {
    contexto_ = nullptr;
    return {false, "USB not available"};
  }
  libusb_device** lista = nullptr;
  const ssize_t n = libusb_get_device_list(contexto_, &lista);
  if (n < 0) return {false, "USB devices cannot be listed"};
  // Every device with the ids is opened to read its strings; only the one
  // chosen stays open, and nothing is sent to the others.
  std::vector<DispositivoUSBVisto> vistos;
  std::vector<libusb_device_handle*> abiertos;
  for (ssize_t i = 0; i < n; ++i) {
    libusb_device_descriptor d{};
    if (libusb_get_device_descriptor(lista[i], &d) != 0) continue;
    if (d.idVendor != id.vendedor || d.idProduct != id.producto) continue;
    libusb_device_handle* h = nullptr;
    const int r = libusb_open(lista[i], &h);
    DispositivoUSBVisto v;
    if (r != 0) {
      h = nullptr;
      v.error = r == LIBUSB_ERROR_ACCESS ? "without access (is the udev rule installed?)"
                                         : std::string("cannot be opened: ") + libusb_error_name(r);
    } else {
      v.fabricante = Cadena(h, d.iManufacturer);
      v.descripcion = Cadena(h, d.iProduct);
    }
    vistos.push_back(std::move(v));
    // Pushed in step with vistos, null for a device that failed to open, so that e.indice fits
    // both vectors.
    abiertos.push_back(h);
  }
  // Drops the list's references; an open handle holds its own.
  libusb_free_device_list(lista, 1);
  const EleccionUSB e = ElegirDispositivoUSB(vistos, id);
  for (size_t i = 0; i < abiertos.size(); ++i) {
    if (static_cast<int>(i) == e.indice) {
      placa_ = abiertos[i];
    } else if (abiertos[i]) {
      libusb_close(abiertos[i]);
    }
  }
  return {placa_ != nullptr, e.detalle};
}

ResultadoUSB TransporteLibusb::Transferir(const PeticionUSB& p) {
  ResultadoUSB r;
  if (!placa_) return r;
  const bool entrada = (p.tipo & LIBUSB_ENDPOINT_IN) != 0;
  std::vector<unsigned char> buf(p.longitud);
  // At most longitud bytes are copied; with shorter datos the rest of the buffer goes out as
  // zeros.
  if (!entrada) std::copy(p.datos.begin(), p.datos.begin() + std::min<size_t>(p.datos.size(), buf.size()), buf.begin());
  r.transferidos = libusb_control_transfer(placa_, p.tipo, p.peticion, p.valor, p.indice, buf.data(), p.longitud,
                                           p.espera_ms);
  if (entrada && r.transferidos > 0) r.leidos.assign(buf.begin(), buf.begin() + r.transferidos);
  if (r.transferidos == LIBUSB_ERROR_NO_DEVICE) Cerrar();  // unplugged: never left half open
  return r;
}

}  // namespace zirko
