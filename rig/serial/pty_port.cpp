/*
 * Drives serial bytes over terminal descriptors. PseudoTerminal creates a master and slave pair
 * and talks on the master; PuertoPseudoTerminal opens a device by path in raw mode, and Sondear
 * passes what arrives to al_recibir_. Both use the same wait, read and write helpers, which expect
 * non-blocking descriptors. The control lines share the port's descriptor, so opening and closing
 * must keep lineas_ in step with fd_.
 */
#include "rig/serial/pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zirko {

namespace {

std::string TextoErrno(const char* que) { return std::string(que) + ": " + std::strerror(errno); }

bool Esperar(int fd, int espera_ms) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, espera_ms);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & POLLIN);
}

// Everything readable now, without waiting.
void LeerTodo(int fd, Bytes& salida) {
  // The loop ends at a read that gives nothing, so the descriptor has to return at once when
  // empty; O_NONBLOCK sees to that.
  uint8_t bloque[4096];
  for (;;) {
    ssize_t n = read(fd, bloque, sizeof bloque);
    if (n > 0) {
      salida.insert(salida.end(), bloque, bloque + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EAGAIN, EIO (nobody on the other end) or end of file
  }
}

// Goes on after partial writes from the count already sent. On false, part of the bytes may have
// gone out.
bool EscribirTodo(int fd, const Bytes& bytes) {
  size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n > 0) {
      hecho += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EINTR)) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      // A full buffer gets up to one second to make room, counted anew each time it fills.
      if (poll(&p, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

speed_t Velocidad(int32_t baudios) {
  switch (baudios) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    // B0 stands for an unsupported rate. To termios it means hang up, so Abrir turns it away
    // before it can be set.
    default: return B0;
  }
}

void Crudo(termios& t) {
  cfmakeraw(&t);
  // With software flow control off, bytes equal to XON or XOFF pass as data; the other flags keep
  // input from being parity-checked or cut to 7 bits.
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

bool Linea(int fd, int bit, bool activo) {
  if (fd < 0) return false;
  int bits = bit;
  // These calls set or clear the given bit alone and leave the other lines as they are.
  return ioctl(fd, activo ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  termios t{};
  cfmakeraw(&t);
  char nombre[256] = {};
  // The slave is kept open here too, so the master sees no hang-up when the program using ruta_
  // closes its end.
  if (openpty(&maestro_, &esclavo_, nombre, &t, nullptr) != 0) throw std::runtime_error(TextoErrno("openpty"));
  ruta_ = nombre;
  fcntl(maestro_, F_SETFL, fcntl(maestro_, F_GETFL) | O_NONBLOCK);
  fcntl(esclavo_, F_SETFD, FD_CLOEXEC);
  fcntl(maestro_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
  if (maestro_ >= 0) close(maestro_);
  if (esclavo_ >= 0) close(esclavo_);
}

bool PseudoTerminal::Escribir(const Bytes& bytes) { return EscribirTodo(maestro_, bytes); }

Bytes PseudoTerminal::Leer(int espera_ms) {
  Bytes salida;
  if (Esperar(maestro_, espera_ms)) LeerTodo(maestro_, salida);
  return salida;
}

// Each wait has the full espera_ms, so steady small pieces can take longer in total. The result
// may exceed n, since a read takes all there is, or fall short after a silence.
Bytes PseudoTerminal::LeerHasta(size_t n, int espera_ms) {
  Bytes salida;
  while (salida.size() < n && Esperar(maestro_, espera_ms)) LeerTodo(maestro_, salida);
  return salida;
}

bool LineasTermios::PonerRTS(bool activo) { return Linea(fd_, TIOCM_RTS, activo); }
bool LineasTermios::PonerDTR(bool activo) { return Linea(fd_, TIOCM_DTR, activo); }

bool LineasTermios::CTS() const {
  int bits = 0;
  return fd_ >= 0 && ioctl(fd_, TIOCMGET, &bits) == 0 && (bits & TIOCM_CTS);
}

PuertoPseudoTerminal::~PuertoPseudoTerminal() { Cerrar(); }

bool PuertoPseudoTerminal::Abrir(const std::string& dispositivo, const AjustesPuerto& ajustes) {
  Cerrar();
  error_.clear();
  // Checked before the open, so that a bad rate never touches the device.
  const speed_t velocidad = Velocidad(ajustes.baudios);
  if (velocidad == B0) {
    error_ = "unsupported baud rate " + std::to_string(ajustes.baudios);
    return false;
  }
  // O_NOCTTY keeps the device from becoming our controlling terminal; O_NONBLOCK avoids waiting
  // for a carrier.
  int fd = open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = TextoErrno(dispositivo.c_str());
    return false;
  }
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    error_ = TextoErrno("tcgetattr");
    close(fd);
    return false;
  }
  Crudo(t);
  cfsetispeed(&t, velocidad);
  cfsetospeed(&t, velocidad);
  if (ajustes.bits_parada == 2) {
    t.c_cflag |= CSTOPB;
  } else {
    t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
  }
  if (ajustes.handshake) {
    t.c_cflag |= CRTSCTS;
  } else {
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  }
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    error_ = TextoErrno("tcsetattr");
    close(fd);
    return false;
  }
  // Stored after the setup has succeeded; each earlier failure closes fd and leaves the port
  // closed.
  fd_ = fd;
  dispositivo_ = dispositivo;
  lineas_.SetDescriptor(fd_);
  // Lines a device lacks leave the port open: the CAT bytes still flow.
  if (!lineas_.PonerDTR(ajustes.dtr)) error_ = "DTR: " + std::string(std::strerror(errno));
  // With hardware handshake the driver moves RTS itself, so it is set by hand only without it. A
  // line failure leaves its text in error_ though Abrir returns true.
  if (!ajustes.handshake && !lineas_.PonerRTS(ajustes.rts)) error_ = "RTS: " + std::string(std::strerror(errno));
  return true;
}

void PuertoPseudoTerminal::Cerrar() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  // Otherwise the lines could act on a descriptor number that the system has given to another
  // file.
  lineas_.SetDescriptor(-1);
}

bool PuertoPseudoTerminal::Escribir(const Bytes& bytes) {
  if (fd_ < 0) return false;
  if (!EscribirTodo(fd_, bytes)) {
    error_ = TextoErrno("write");
    return false;
  }
  return true;
}

size_t PuertoPseudoTerminal::Sondear(int espera_ms) {
  if (fd_ < 0 || !Esperar(fd_, espera_ms)) return 0;
  Bytes trozo;
  LeerTodo(fd_, trozo);
  if (!trozo.empty() && al_recibir_) al_recibir_(trozo);
  // al_recibir_ may have closed the port, hence the second look at fd_. The last bytes are
  // delivered before the loss is reported, and Cerrar comes first so that Perdido finds the port
  // closed.
  if (fd_ >= 0 && DescriptorColgado(fd_)) {
    Cerrar();
    Perdido("the device hung up");
  }
  return trozo.size();
}

bool DescriptorColgado(int fd) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do {
    r = poll(&p, 1, 0);
  } while (r < 0 && errno == EINTR);
  // poll reports these three conditions without being asked for them; a zero wait makes this a
  // plain look at the present state.
  return r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

}  // namespace zirko
