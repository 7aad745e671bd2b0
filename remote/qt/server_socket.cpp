#include "remote/qt/server_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace zirko {

void VigilarSocket(QTcpSocket& socket) {
  socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return;
  const int idle = 4, intervalo = 2, cuenta = 3, tiempo_ms = 10000;
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPCNT, &cuenta, sizeof cuenta);
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_USER_TIMEOUT, &tiempo_ms, sizeof tiempo_ms);
}

CanalServidorQt::CanalServidorQt(QObject* padre) : QObject(padre) {
  servidor_.setMaxPendingConnections(1);
  connect(&servidor_, &QTcpServer::newConnection, this, &CanalServidorQt::Aceptar);
}

CanalServidorQt::~CanalServidorQt() {
  if (conexion_) Soltar(conexion_, false);
  servidor_.close();
}

bool CanalServidorQt::Escuchar(uint16_t puerto, std::string& error) {
  if (conexion_) Soltar(conexion_, false);
  servidor_.close();
  if (!servidor_.listen(QHostAddress::Any, puerto)) {
    error = servidor_.errorString().toStdString();
    return false;
  }
  return true;
}

void CanalServidorQt::Cerrar() {
  if (conexion_) Soltar(conexion_, false);
  servidor_.close();
}

void CanalServidorQt::CerrarConexion() {
  if (conexion_) Soltar(conexion_, false);
}

bool CanalServidorQt::Conectado() const {
  return conexion_ && conexion_->state() == QAbstractSocket::ConnectedState;
}

void CanalServidorQt::Enviar(std::string_view bytes) {
  if (!Conectado() || conexion_->bytesToWrite() > kMaximoPendiente) return;
  const qint64 n = conexion_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (n > 0) enviados_ += n;
}

void CanalServidorQt::Aceptar() {
  while (QTcpSocket* s = servidor_.nextPendingConnection()) {
    if (conexion_) {
      // One client at a time: the slot is taken.
      s->abort();
      s->deleteLater();
      continue;
    }
    conexion_ = s;
    s->setParent(this);
    s->setReadBufferSize(kBufferLectura);
    VigilarSocket(*s);
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
      while (conexion_ == s && s->bytesAvailable() > 0) {
        const QByteArray datos = s->read(8192);
        if (datos.isEmpty()) break;
        recibidos_ += datos.size();
        if (AlRecibir) AlRecibir(std::string_view(datos.constData(), static_cast<size_t>(datos.size())));
      }
    });
    connect(s, &QTcpSocket::disconnected, this, [this, s] { Soltar(s, true); });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError) { Soltar(s, true); });
    const std::string direccion = s->peerAddress().toString().toStdString();
    if (AlConectar) AlConectar(direccion);
  }
}

void CanalServidorQt::Soltar(QTcpSocket* s, bool avisar) {
  if (!s || conexion_ != s) return;
  conexion_ = nullptr;
  s->disconnect(this);
  s->abort();
  s->deleteLater();
  if (avisar && AlCerrar) AlCerrar();
}

}  // namespace zirko
