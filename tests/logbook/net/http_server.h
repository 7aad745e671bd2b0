// A small HTTP/1.1 server on loopback for the upload tests: it records each
// request (method, target, headers, body) and answers as the test scripts:
// a status and body, nothing at all, a reply cut short by closing, a
// redirect, or a body of `caudal` bytes streamed as the client takes them
// (never held whole here).
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zirko::prueba {

class ServidorHTTPFalso : public QObject {
 public:
  enum class Modo { Responder, Callar, Cortar, Redirigir, Caudal };
  struct Peticion {
    std::string metodo, destino, cuerpo;
    std::map<std::string, std::string> cabeceras;  // names in lower case
  };

  // Any loopback address: 127.0.0.2 is another host to a client of 127.0.0.1.
  explicit ServidorHTTPFalso(const char* direccion = "127.0.0.1") : direccion_(direccion) {
    servidor_.listen(QHostAddress(QString::fromLatin1(direccion)), 0);
    QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = servidor_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Leer(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  std::string Base() const { return "http://" + direccion_ + ":" + std::to_string(servidor_.serverPort()); }

  Modo modo = Modo::Responder;
  int estado = 200;
  std::string respuesta;        // the body; with Caudal, its first bytes
  std::string destino;          // Redirigir: the Location
  uint64_t caudal = 0;          // Caudal: the body's announced and sent length
  uint64_t enviados = 0;        // Caudal: body bytes handed to the socket
  bool cerrada_por_cliente = false;  // Caudal: the client closed before the end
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
    if (modo == Modo::Caudal) {
      Caudal(s);
      return;
    }
    const std::string ubicacion = modo == Modo::Redirigir ? "Location: " + destino + "\r\n" : "";
    const std::string r = "HTTP/1.1 " + std::to_string(estado) + " X\r\nContent-Type: text/html\r\n" + ubicacion +
                          "Content-Length: " + std::to_string(respuesta.size()) + "\r\nConnection: close\r\n\r\n" +
                          respuesta;
    s->write(r.data(), static_cast<qint64>(r.size()));
    s->disconnectFromHost();
  }

  // The head and `respuesta`, then blocks of filler whenever less than two
  // are waiting, until `caudal` bytes went out or the client left.
  void Caudal(QTcpSocket* s) {
    static const std::string kRelleno(64 * 1024, 'x');
    const std::string cabeza = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                               std::to_string(caudal) + "\r\n\r\n";
    s->write(cabeza.data(), static_cast<qint64>(cabeza.size()));
    s->write(respuesta.data(), static_cast<qint64>(respuesta.size()));
    enviados = respuesta.size();
    auto seguir = [this, s] {
      while (enviados < caudal && s->bytesToWrite() < static_cast<qint64>(2 * kRelleno.size())) {
        const uint64_t n = std::min<uint64_t>(kRelleno.size(), caudal - enviados);
        s->write(kRelleno.data(), static_cast<qint64>(n));
        enviados += n;
      }
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, this, seguir);
    QObject::connect(s, &QTcpSocket::disconnected, this, [this] { cerrada_por_cliente = enviados < caudal; });
    seguir();
  }

  std::string direccion_;
  QTcpServer servidor_;
  std::map<QTcpSocket*, std::string> buffers_;
};

}  // namespace zirko::prueba
