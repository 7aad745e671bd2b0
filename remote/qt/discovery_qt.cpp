#include "remote/qt/discovery_qt.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include "remote/discovery.h"

namespace zirko {

DescubrimientoIP::DescubrimientoIP(QObject* padre) : QObject(padre) {
  socket_.setReadBufferSize(kMaximoRespuesta);
  connect(&socket_, &QTcpSocket::connected, this, [this] { socket_.write(peticion_.data(), static_cast<qint64>(peticion_.size())); });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    const QByteArray b = socket_.readAll();
    if (respuesta_.size() + static_cast<size_t>(b.size()) > kMaximoRespuesta) {
      socket_.abort();
      return;
    }
    respuesta_.append(b.constData(), static_cast<size_t>(b.size()));
    if (const auto d = DireccionPublica(respuesta_); d && AlDireccion) AlDireccion(*d);
  });
}

bool DescubrimientoIP::Preguntar(const DireccionRed& servicio, const std::string& cabecera_host) {
  Cerrar();
  const auto peticion = PeticionDescubrimiento(cabecera_host.empty() ? servicio.host : cabecera_host);
  if (servicio.Vacia() || !peticion) return false;
  peticion_ = *peticion;
  socket_.connectToHost(QString::fromStdString(servicio.host), servicio.puerto);
  return true;
}

void DescubrimientoIP::Cerrar() {
  socket_.abort();
  respuesta_.clear();
}

std::string DescubrimientoIP::DireccionPrivada() const {
  if (socket_.state() == QAbstractSocket::ConnectedState) return socket_.localAddress().toString().toStdString();
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString().toStdString();
  return "127.0.0.1";
}

PruebaPuerto::PruebaPuerto(QObject* padre) : QObject(padre) {
  connect(&servidor_, &QTcpServer::newConnection, this, [this] {
    // The request is not accepted: its arrival is the answer.
    while (QTcpSocket* s = servidor_.nextPendingConnection()) {
      s->abort();
      s->deleteLater();
    }
    if (AlConfirmar) AlConfirmar();
  });
}

bool PruebaPuerto::Probar(const std::string& direccion_publica, uint16_t puerto) {
  Cerrar();
  if (!EsDireccionIP(direccion_publica) || puerto == 0) return false;
  if (!servidor_.listen(QHostAddress::Any, puerto)) return false;
  cliente_.connectToHost(QHostAddress(QString::fromStdString(direccion_publica)), puerto);
  return true;
}

void PruebaPuerto::Cerrar() {
  cliente_.abort();
  servidor_.close();
}

}  // namespace zirko
