// The main window's sockets and CAT port: WinsockCluster (the DX cluster),
// WinsockIndicativos (the program's spot server) and comCAT. Their data and
// connection events go to EventosPrincipal; the spot networks and rig
// control open, write and close them.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <QTcpSocket>

#include "station/events.h"

namespace zirko {

// comCAT over a QSerialPort: hardware flow control counts as RTS handshaking.
class PuertoCATQt : public PuertoCAT {
 public:
  explicit PuertoCATQt(QSerialPort& p) : p_(p) {}
  int Handshaking() const override;
  bool CTS() const override;
  void RTS(bool on) override;
  std::string LeerTodo() override;

 private:
  QSerialPort& p_;
};

class SocketsPrincipal : public QObject {
  Q_OBJECT
 public:
  SocketsPrincipal(QObject* padre, EventosPrincipal& eventos);

  QTcpSocket WinsockCluster;
  QTcpSocket WinsockIndicativos;
  QSerialPort comCAT;

 private:
  EventosPrincipal& eventos_;
  PuertoCATQt puerto_;
};

}  // namespace zirko
