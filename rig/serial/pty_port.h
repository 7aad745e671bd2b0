// Pseudo-terminals for tests and harnesses: a pair whose master end plays the
// rig, and a port backend that opens any terminal device (a pseudo-terminal's
// slave path in practice) with termios, without Qt and without an event loop:
// its owner calls Sondear() to take what has arrived.
//
// A pseudo-terminal has no modem lines: setting RTS or DTR fails there, which
// the backend reports through LineasModem while the port stays open.
#pragma once

#include <string>

#include "rig/bytes.h"
#include "rig/serial/serial_port.h"

namespace zirko {

// A pseudo-terminal pair in raw mode. The master end is non-blocking; the
// pair keeps a slave descriptor of its own, so the port under test may open
// and close the slave path any number of times without hanging the master.
class PseudoTerminal {
 public:
  PseudoTerminal();  // throws std::runtime_error when the system has none to give
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& RutaEsclava() const { return ruta_; }

  // Bytes to the port side; false when they could not all be written.
  bool Escribir(const Bytes& bytes);
  // What the port side wrote: everything waiting, after waiting up to
  // `espera_ms` for the first byte.
  Bytes Leer(int espera_ms = 0);
  // Reads until `n` bytes came or `espera_ms` passed without new bytes.
  Bytes LeerHasta(size_t n, int espera_ms);

 private:
  int maestro_ = -1;
  int esclavo_ = -1;
  std::string ruta_;
};

// The modem lines of a terminal descriptor (TIOCMBIS/TIOCMBIC/TIOCMGET).
class LineasTermios : public LineasModem {
 public:
  void SetDescriptor(int fd) { fd_ = fd; }
  bool PonerRTS(bool activo) override;
  bool PonerDTR(bool activo) override;
  bool CTS() const override;

 private:
  int fd_ = -1;
};

// The terminal behind `fd` hung up (its device unplugged, the other end of a
// pseudo-terminal closed): it reads as end of file at once, for ever.
bool DescriptorColgado(int fd);

// PuertoSerie over a terminal device with termios: raw 8-bit, no XON/XOFF,
// NUL kept, non-blocking.
class PuertoPseudoTerminal : public PuertoSerie {
 public:
  PuertoPseudoTerminal() = default;
  ~PuertoPseudoTerminal() override;
  PuertoPseudoTerminal(const PuertoPseudoTerminal&) = delete;
  PuertoPseudoTerminal& operator=(const PuertoPseudoTerminal&) = delete;

  bool Abrir(const std::string& dispositivo, const AjustesPuerto& ajustes) override;
  void Cerrar() override;
  bool Abierto() const override { return fd_ >= 0; }
  const std::string& Dispositivo() const override { return dispositivo_; }
  bool Escribir(const Bytes& bytes) override;
  void SetAlRecibir(AlRecibir f) override { al_recibir_ = std::move(f); }
  const std::string& UltimoError() const override { return error_; }
  LineasModem& Lineas() override { return lineas_; }

  // Waits up to `espera_ms` for bytes and hands everything waiting to the
  // receive callback as one chunk; returns how many bytes came. A device
  // that hung up closes the port and is reported lost.
  size_t Sondear(int espera_ms = 0);

 private:
  int fd_ = -1;
  std::string dispositivo_;
  std::string error_;
  AlRecibir al_recibir_;
  LineasTermios lineas_;
};

}  // namespace zirko
