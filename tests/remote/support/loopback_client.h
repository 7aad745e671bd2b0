// A remote station as the frames define it, on a real socket: connects
// (from a given loopback address if asked), sends, and keeps the frames the
// base sends it.
#pragma once

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "remote/frame.h"

namespace zirko::prueba {

struct ClienteRemotoFalso {
  // `desde`: the loopback address it connects from (any when null).
  explicit ClienteRemotoFalso(uint16_t puerto, const QHostAddress& host = QHostAddress::LocalHost,
                              const QHostAddress& desde = QHostAddress()) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
      const QByteArray b = socket.readAll();
      lector.Recibir(std::string_view(b.constData(), static_cast<size_t>(b.size())),
                     [this](const TramaRecibida& t) { tramas.emplace_back(t.texto); });
    });
    if (!desde.isNull()) socket.bind(desde);
    socket.connectToHost(host, puerto);
  }
  // Each waits up to 5 s of real time.
  bool Conectado() { return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000); }
  bool Recibe(const std::string& t) { return QTest::qWaitFor([&] { return Hay(t); }, 5000); }
  bool Cerrado() { return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000); }
  void Enviar(const std::string& t) {
    socket.write(t.data(), static_cast<qint64>(t.size()));
    socket.flush();
  }
  // The frame has come (without waiting).
  bool Hay(const std::string& t) const { return std::find(tramas.begin(), tramas.end(), t) != tramas.end(); }
  QTcpSocket socket;
  LectorTramas lector{LectorTramas::Lado::ServidorARemoto};
  std::vector<std::string> tramas;
};

}  // namespace zirko::prueba
