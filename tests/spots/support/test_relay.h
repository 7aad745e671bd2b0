// The test spot server, on a loopback port the system chooses: it answers a
// query for a station's data (reply "4" from its table, else "6") and for a
// callsign's name and QTH (reply "2"), and relays every chat text (type 16)
// to the other connected stations as reply "5". It records every message.
#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <string>
#include <vector>

namespace zirko::prueba {

// Messages carry no terminator, so what one read holds is cut where a known
// type code begins.
class RelayFalso : public QObject {
 public:
  RelayFalso() {
    servidor_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = servidor_.nextPendingConnection()) {
        clientes.push_back(s);
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Leer(s); });
      }
    });
  }
  uint16_t Puerto() const { return servidor_.serverPort(); }
  void EnviarATodos(const std::string& bytes) {
    for (QTcpSocket* s : clientes) {
      s->write(bytes.data(), static_cast<qint64>(bytes.size()));
      s->flush();
    }
  }

  std::vector<std::string> recibidos;
  std::map<std::string, std::string> datos;  // callsign -> reply "4" fields
  std::vector<QTcpSocket*> clientes;

 private:
  void Leer(QTcpSocket* s) {
    const QString todo = QString::fromLatin1(s->readAll());
    static const QRegularExpression tipo("(0(0[124679]|1[126])#)");
    std::vector<qsizetype> inicios;
    for (auto it = tipo.globalMatch(todo); it.hasNext();) inicios.push_back(it.next().capturedStart());
    for (size_t i = 0; i < inicios.size(); ++i) {
      const qsizetype fin = i + 1 < inicios.size() ? inicios[i + 1] : todo.size();
      Responder(s, todo.mid(inicios[i], fin - inicios[i]).toStdString());
    }
  }
  void Responder(QTcpSocket* s, const std::string& m) {
    recibidos.push_back(m);
    std::string r;
    if (m.starts_with("004##")) {
      auto d = datos.find(m.substr(5));
      r = d != datos.end() ? "4##" + d->second : "6";
    } else if (m.starts_with("002##")) {
      r = "2##Joe##Leeds##IO93fs";
    } else if (m.starts_with("016##")) {
      for (QTcpSocket* otro : clientes) {
        if (otro == s) continue;
        const std::string t = "5##" + m.substr(5);
        otro->write(t.data(), static_cast<qint64>(t.size()));
      }
    }
    if (!r.empty()) s->write(r.data(), static_cast<qint64>(r.size()));
  }

  QTcpServer servidor_;
};

}  // namespace zirko::prueba
