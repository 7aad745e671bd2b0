// The base station's public-address lookup and port test over Qt sockets.
// The lookup connects to the lookup host (a setting, "host" or "host:port",
// port 999 by default), sends the request and reads the reply as it arrives
// (at most 16 KB); each arrival that holds an address reports it. The port
// test listens on the server port and connects to the public address on it:
// the connection's arrival confirms that the port can be reached.
#pragma once

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <string>

#include "spots/link.h"

namespace zirko {

class DescubrimientoIP : public QObject {
 public:
  static constexpr int kMaximoRespuesta = 16 * 1024;
  explicit DescubrimientoIP(QObject* padre = nullptr);

  // PreguntarIPPublica: false (nothing started) without a lookup host or
  // with a Host header that cannot be sent.
  bool Preguntar(const DireccionRed& servicio, const std::string& cabecera_host);
  void Cerrar();
  // This computer's own address (txtIPPrivada): the lookup socket's local
  // address once connected, else the first non-loopback IPv4 address.
  std::string DireccionPrivada() const;

  std::function<void(const std::string& direccion)> AlDireccion;

 private:
  QTcpSocket socket_;
  std::string peticion_;
  std::string respuesta_;
};

class PruebaPuerto : public QObject {
 public:
  explicit PruebaPuerto(QObject* padre = nullptr);
  // ProbarPuertoServidor: false when the port cannot be listened on or the
  // public address is no IP address (the error path).
  bool Probar(const std::string& direccion_publica, uint16_t puerto);
  void Cerrar();  // both test sockets
  std::function<void()> AlConfirmar;

 private:
  QTcpServer servidor_;
  QTcpSocket cliente_;
};

}  // namespace zirko
