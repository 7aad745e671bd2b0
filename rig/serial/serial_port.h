// rig/serial/: the serial layer of rig control. This header: a port that
// carries CAT bytes, and the modem lines (RTS, DTR, CTS) that key a
// transmitter or a CW key. Ports are raw 8-bit lines: no XON/XOFF, no
// character translation, NUL bytes kept. Beside it: the system's port list
// and the probe of a port for use (port_list.h), pseudo-terminals
// (pty_port.h), and the QSerialPort backend (qt/).
//
// Backends: PuertoQt (rig/serial/qt/, QSerialPort) in the program;
// PuertoPseudoTerminal (rig/serial/pty_port.h) for tests and harnesses, whose
// pseudo-terminals have no modem lines; tests drive the lines through a
// recording fake (tests/rig/support/).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rig/bytes.h"

namespace zirko {

struct AjustesPuerto {
  int32_t baudios = 9600;
  int bits_parada = 1;  // 1 or 2; always 8 data bits, no parity
  bool dtr = false;     // DTR state once open
  bool rts = false;     // RTS state once open (ignored with the handshake)
  bool handshake = false;  // RTS/CTS hardware flow control
};

// The modem lines of an open port. Setting a line can fail (a
// pseudo-terminal has none): the call says so and the port stays open.
class LineasModem {
 public:
  virtual ~LineasModem() = default;
  virtual bool PonerRTS(bool activo) = 0;
  virtual bool PonerDTR(bool activo) = 0;
  virtual bool CTS() const = 0;
};

class PuertoSerie {
 public:
  using AlRecibir = std::function<void(const Bytes&)>;

  virtual ~PuertoSerie() = default;

  // Opens `dispositivo` (a device path) with the settings; false with
  // UltimoError() set when the device cannot be opened. A line that cannot be
  // set does not fail the opening.
  virtual bool Abrir(const std::string& dispositivo, const AjustesPuerto& ajustes) = 0;
  virtual void Cerrar() = 0;
  virtual bool Abierto() const = 0;
  virtual const std::string& Dispositivo() const = 0;  // the path given to Abrir
  // Writes every byte, in order; false when the port is closed or the write fails.
  virtual bool Escribir(const Bytes& bytes) = 0;
  // Everything that arrives is handed over as one chunk per receive event.
  virtual void SetAlRecibir(AlRecibir f) = 0;
  // The device went away under an open port (a USB cable pulled, the other
  // end of a pseudo-terminal closed): the backend has closed the port when
  // this runs, once, with the reason.
  using AlPerder = std::function<void(const std::string&)>;
  void SetAlPerder(AlPerder f) { al_perder_ = std::move(f); }
  virtual const std::string& UltimoError() const = 0;

  // The port's modem lines; those of a closed port fail.
  virtual LineasModem& Lineas() = 0;

 protected:
  void Perdido(const std::string& motivo) {
    if (al_perder_) al_perder_(motivo);
  }

 private:
  AlPerder al_perder_;
};

}  // namespace zirko
