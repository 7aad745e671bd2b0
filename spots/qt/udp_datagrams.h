// PSK Reporter's datagrams on a QUdpSocket: the host is looked up without
// waiting (QHostInfo), then every datagram is written; a host that does not
// resolve or a write that fails ends in `hecho` with the resolver's or the
// socket's reason. The callbacks die with this object.
#pragma once

#include <QObject>
#include <QUdpSocket>

#include "spots/psk_reporter.h"

namespace zirko {

class SalidaUDPQt : public SalidaDatagramas {
 public:
  void Enviar(const std::string& host, uint16_t puerto, std::vector<std::vector<uint8_t>> datagramas,
              Hecho hecho) override;

 private:
  void Escribir(const QHostAddress& a, uint16_t puerto, const std::vector<std::vector<uint8_t>>& datagramas,
                const Hecho& hecho);

  QObject contexto_;
  QUdpSocket socket_;
};

}  // namespace zirko
