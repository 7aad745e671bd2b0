/*
 * Listens for TCP connections and reports what happens on them through the owner's callbacks, each
 * connection known by an integer id. Aceptar files the socket in conexiones_ and wires its
 * signals, which then drive AlRecibir and AlCerrar as the event loop runs. Closing from this side
 * and losing the peer both end in Soltar, the one place that removes an entry, so an id is
 * reported closed at most once.
 */
#include "remote/qt/server_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace zirko {

void VigilarSocket(QTcpSocket& socket) {
  socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return;
  // A silent peer is found after 4 s idle plus 3 probes 2 s apart, 4 + 3 * 2 = 10 s; the user
  // time-out puts the same 10000 ms on sent data left unacknowledged.
  const int idle = 4, intervalo = 2, cuenta = 3, tiempo_ms = 10000;
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPCNT, &cuenta, sizeof cuenta);
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_USER_TIMEOUT, &tiempo_ms, sizeof tiempo_ms);
}

CanalServidorQt::CanalServidorQt(QObject* padre) : QObject(padre) {
  connect(&servidor_, &QTcpServer::newConnection, this, &CanalServidorQt::Aceptar);
}

CanalServidorQt::~CanalServidorQt() { Cerrar(); }

// Listening again first drops the present connections and listener, even when the new address then
// proves unusable. An empty address listens on all interfaces.
bool CanalServidorQt::Escuchar(const std::string& direccion, uint16_t puerto, std::string& error) {
  Cerrar();
  QHostAddress donde(QHostAddress::Any);
  if (!direccion.empty() && !donde.setAddress(QString::fromStdString(direccion))) {
    error = "not an address: " + direccion;
    return false;
  }
  if (!servidor_.listen(donde, puerto)) {
    error = servidor_.errorString().toStdString();
    return false;
  }
  return true;
}

// Each Soltar erases the first entry, which ends the loop; AlCerrar is not called.
void CanalServidorQt::Cerrar() {
  while (!conexiones_.empty()) Soltar(conexiones_.begin()->first, false);
  servidor_.close();
}

void CanalServidorQt::CerrarConexion(int id) { Soltar(id, false); }

bool CanalServidorQt::Conectado(int id) const {
  const auto it = conexiones_.find(id);
  return it != conexiones_.end() && it->second && it->second->state() == QAbstractSocket::ConnectedState;
}

void CanalServidorQt::Enviar(int id, std::string_view bytes) {
  if (!Conectado(id)) return;
  QTcpSocket* s = conexiones_[id];
  // Tested before the write, so a frame is refused whole, never cut: with exactly 1048576 bytes
  // waiting the next one is still written.
  if (s->bytesToWrite() > kMaximoPendiente) return;
  const qint64 n = s->write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (n > 0) enviados_ += n;
}

bool CanalServidorQt::PorLeer(int id) const {
  const auto it = conexiones_.find(id);
  if (it == conexiones_.end() || !it->second) return false;
  QTcpSocket& s = *it->second;
  if (s.bytesAvailable() > 0) return true;
  // What the kernel holds for the socket until its read notification.
  int n = 0;
  const qintptr fd = s.socketDescriptor();
  return fd >= 0 && ::ioctl(static_cast<int>(fd), FIONREAD, &n) == 0 && n > 0;
}

bool CanalServidorQt::Colgada(int id) const {
  const auto it = conexiones_.find(id);
  if (it == conexiones_.end() || !it->second) return false;
  const qintptr fd = it->second->socketDescriptor();
  // An unknown id does not count as hung, but a held socket that has left the connected state
  // does.
  if (fd < 0 || it->second->state() != QAbstractSocket::ConnectedState) return true;
  // The peer's close (FIN or reset) as the kernel has it, before the event
  // loop's notification; bytes it sent before do not hide it.
  pollfd p{static_cast<int>(fd), POLLRDHUP, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void CanalServidorQt::Aceptar() {
  while (QTcpSocket* s = servidor_.nextPendingConnection()) {
    if (conexiones_.size() >= kMaximoConexiones) {
      s->abort();
      s->deleteLater();
      continue;
    }
    const int id = siguiente_++;
    conexiones_[id] = s;
    s->setParent(this);
    s->setReadBufferSize(kBufferLectura);
    VigilarSocket(*s);
    connect(s, &QTcpSocket::readyRead, this, [this, s, id] {
      // AlRecibir may close this connection, so the id is looked up again before each read.
      while (Conectado(id) && s->bytesAvailable() > 0) {
        const QByteArray datos = s->read(8192);
        if (datos.isEmpty()) break;
        recibidos_ += datos.size();
        if (AlRecibir) AlRecibir(id, std::string_view(datos.constData(), static_cast<size_t>(datos.size())));
      }
    });
    connect(s, &QTcpSocket::disconnected, this, [this, id] { Soltar(id, true); });
    connect(s, &QTcpSocket::errorOccurred, this, [this, id](QAbstractSocket::SocketError) { Soltar(id, true); });
    // An IPv4 peer of a dual-stack socket is named as IPv4, as it is
    // named when the socket listens on IPv4 only.
    QHostAddress par = s->peerAddress();
    bool v4 = false;
    const quint32 ipv4 = par.toIPv4Address(&v4);
    if (v4) par = QHostAddress(ipv4);
    const std::string direccion = par.toString().toStdString();
    // Called last, when the id is registered and its signals are wired, so the owner can send or
    // close from inside it.
    if (AlConectar) AlConectar(id, direccion);
  }
}

void CanalServidorQt::Soltar(int id, bool avisar) {
  const auto it = conexiones_.find(id);
  if (it == conexiones_.end()) return;
  QPointer<QTcpSocket> s = it->second;
  conexiones_.erase(it);
  if (s) {
    // Signals are cut before abort, which could otherwise emit disconnected and come back here;
    // deletion is deferred because a signal of this very socket may be running.
    s->disconnect(this);
    s->abort();
    s->deleteLater();
  }
  if (avisar && AlCerrar) AlCerrar(id);
}

}  // namespace zirko
