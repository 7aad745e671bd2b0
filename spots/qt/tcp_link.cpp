/*
 * Turns the signals of one QTcpSocket into the link's AlConectar, AlRecibir and AlFallar
 * callbacks, with cerrando_ shared between Cerrar and the error handler.
 */
#include "spots/qt/tcp_link.h"

namespace zirko {

EnlaceQt::EnlaceQt(QObject* padre, const QString& nombre) : QObject(padre), socket_(this) {
  socket_.setObjectName(nombre);
  socket_.setReadBufferSize(kBufferLectura);
  connect(&socket_, &QTcpSocket::connected, this, [this] {
    // Short messages that wait for an answer: no coalescing delay.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (AlConectar) AlConectar();
  });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] { Leer(); });
  connect(&socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    if (!cerrando_ && AlFallar) AlFallar();
  });
}

void EnlaceQt::Conectar(const std::string& host, uint16_t puerto) {
  Cerrar();
  socket_.connectToHost(QString::fromStdString(host), puerto);
}

void EnlaceQt::Cerrar() {
  // The error handler runs directly inside abort() if that signals an error, so the flag has to
  // cover just this call.
  cerrando_ = true;
  socket_.abort();
  cerrando_ = false;
}

bool EnlaceQt::Conectado() const { return socket_.state() == QAbstractSocket::ConnectedState; }

bool EnlaceQt::Conectando() const {
  return socket_.state() == QAbstractSocket::HostLookupState || socket_.state() == QAbstractSocket::ConnectingState;
}

bool EnlaceQt::Enviar(std::string_view bytes) {
  if (!Conectado()) return false;
  // True means that the socket took the whole message for sending, not that the other end has
  // received it.
  return socket_.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

void EnlaceQt::Leer() {
  while (socket_.bytesAvailable() > 0) {
    const QByteArray b = socket_.read(kTrozo);
    if (b.isEmpty()) break;
    // The view points into b, so a receiver must copy whatever it keeps after the call.
    if (AlRecibir) AlRecibir(std::string_view(b.constData(), static_cast<size_t>(b.size())));
  }
}

}  // namespace zirko
