// The test cluster node, on a loopback port the system chooses: it records
// every byte of every connection and sends on the last one.
#pragma once

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <string>

namespace zirko::prueba {

class NodoGrabado : public QObject {
 public:
  NodoGrabado() {
    servidor_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = servidor_.nextPendingConnection()) {
        ++conexiones;
        ultimo = s;
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { datos += s->readAll().toStdString(); });
      }
    });
  }
  uint16_t Puerto() const { return servidor_.serverPort(); }
  void Enviar(const std::string& b) {
    ultimo->write(b.data(), static_cast<qint64>(b.size()));
    ultimo->flush();
  }
  int conexiones = 0;
  std::string datos;
  QTcpSocket* ultimo = nullptr;

 private:
  QTcpServer servidor_;
};

}  // namespace zirko::prueba
