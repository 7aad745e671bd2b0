// A small HTTP/1.1 server on loopback for the upload tests: it records each
// request (method, target, headers, body) and answers as the test scripts:
// a status and body, nothing at all, or a reply cut short by closing.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <string>
#include <vector>

namespace zirko::prueba {

class ServidorHTTP : public QObject {
 public:
  enum class Modo { Responder, Callar, Cortar };
  struct Peticion {
    std::string metodo, destino, cuerpo;
    std::map<std::string, std::string> cabeceras;  // names in lower case
  };

  ServidorHTTP() {
    servidor_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = servidor_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Leer(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(servidor_.serverPort()); }

  Modo modo = Modo::Responder;
  int estado = 200;
  std::string respuesta;
  std::vector<Peticion> peticiones;

 private:
  void Leer(QTcpSocket* s) {
    std::string& b = buffers_[s];
    b += s->readAll().toStdString();
    const size_t fin = b.find("\r\n\r\n");
    if (fin == std::string::npos) return;
    Peticion p;
    size_t largo = 0;
    size_t linea = b.find("\r\n");
    const std::string primera = b.substr(0, linea);
    const size_t a = primera.find(' '), z = primera.rfind(' ');
    p.metodo = primera.substr(0, a);
    p.destino = primera.substr(a + 1, z - a - 1);
    while (linea < fin) {
      const size_t sig = b.find("\r\n", linea + 2);
      const std::string h = b.substr(linea + 2, sig - linea - 2);
      const size_t dos = h.find(':');
      if (dos != std::string::npos) {
        std::string nombre = h.substr(0, dos);
        for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string valor = h.substr(dos + 1);
        while (!valor.empty() && valor.front() == ' ') valor.erase(0, 1);
        if (nombre == "content-length") largo = std::stoul(valor);
        p.cabeceras[nombre] = valor;
      }
      linea = sig;
    }
    if (b.size() < fin + 4 + largo) return;
    p.cuerpo = b.substr(fin + 4, largo);
    b.clear();
    peticiones.push_back(p);
    if (modo == Modo::Callar) return;
    if (modo == Modo::Cortar) {
      s->write(("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + respuesta.substr(0, 10)).c_str());
      s->flush();
      s->disconnectFromHost();
      return;
    }
    const std::string r = "HTTP/1.1 " + std::to_string(estado) + " X\r\nContent-Type: text/html\r\nContent-Length: " +
                          std::to_string(respuesta.size()) + "\r\nConnection: close\r\n\r\n" + respuesta;
    s->write(r.data(), static_cast<qint64>(r.size()));
    s->disconnectFromHost();
  }

  QTcpServer servidor_;
  std::map<QTcpSocket*, std::string> buffers_;
};

}  // namespace zirko::prueba
