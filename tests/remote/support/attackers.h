// Attackers of a base station on loopback, for the tests of its login.
#pragma once

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

namespace zirko::prueba {

// Attackers on loopback that connect again as soon as they are dropped and
// send a wrong password, or nothing, at once: each connection from a fresh
// address (127.1.0.0 and up, never the owner's 127.0.0.x), or all from one
// (127.1.0.1 unless `una` names another).
class Atacantes {
 public:
  enum class Desde { Frescas, Una };
  Atacantes(uint16_t puerto, int cuantos, bool password, Desde desde,
            const QHostAddress& una = QHostAddress(QStringLiteral("127.1.0.1")))
      : puerto_(puerto), password_(password), desde_(desde), una_(una) {
    for (int i = 0; i < cuantos; ++i) {
      auto s = std::make_unique<QTcpSocket>();
      QTcpSocket* p = s.get();
      QObject::connect(p, &QTcpSocket::connected, [this, p] {
        if (password_) p->write("#08guess" + QByteArray::number(++intentos) + "$");
      });
      QObject::connect(p, &QTcpSocket::readyRead, [this, p] { respuestas += p->readAll().count("#110$"); });
      QObject::connect(p, &QTcpSocket::stateChanged, p, [this, p](QAbstractSocket::SocketState e) {
        if (e == QAbstractSocket::UnconnectedState) QTimer::singleShot(0, p, [this, p] { Conectar(*p); });
      });
      Conectar(*p);
      sockets_.push_back(std::move(s));
    }
  }
  ~Atacantes() {
    for (auto& s : sockets_) {
      s->disconnect();
      s->abort();
    }
  }
  int intentos = 0, respuestas = 0, conexiones = 0;

 private:
  void Conectar(QTcpSocket& s) {
    if (s.state() != QAbstractSocket::UnconnectedState) return;
    const int n = ++conexiones;
    s.bind(desde_ == Desde::Una
               ? una_
               : QHostAddress(QStringLiteral("127.%1.%2.%3").arg(1 + n / 65536).arg(n / 256 % 256).arg(n % 256 + 1)));
    s.connectToHost(QHostAddress::LocalHost, puerto_);
  }
  uint16_t puerto_;
  bool password_;
  Desde desde_;
  QHostAddress una_;
  std::vector<std::unique_ptr<QTcpSocket>> sockets_;
};

}  // namespace zirko::prueba
