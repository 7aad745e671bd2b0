#include "logbook/qt/http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace zirko {

namespace {

// The reply came whole: the transfer ended without a network error, whatever
// HTTP status the server gave.
bool Completa(QNetworkReply* r) {
  if (!r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
  const QNetworkReply::NetworkError e = r->error();
  if (e == QNetworkReply::NoError) return true;
  return e >= QNetworkReply::ContentAccessDenied && e != QNetworkReply::ProtocolFailure &&
         e != QNetworkReply::ProtocolUnknownError && e != QNetworkReply::ProtocolInvalidOperationError;
}

}  // namespace

ClienteHTTPQt::ClienteHTTPQt(QObject* parent) : QObject(parent) {
  nam_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ClienteHTTPQt::~ClienteHTTPQt() {
  for (auto& [id, p] : pendientes_) {
    p.reply->disconnect(this);
    p.reply->abort();
    p.reply->deleteLater();
  }
}

uint64_t ClienteHTTPQt::Enviar(const PeticionHTTP& p, Fin fin) {
  const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(p.url), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty()) return 0;
  QNetworkRequest req(url);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = nullptr;
  if (p.metodo == "POST") {
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray::fromStdString(p.tipo));
    reply = nam_.post(req, QByteArray::fromStdString(p.cuerpo));
  } else {
    reply = nam_.get(req);
  }
  if (!reply) return 0;
  // The cap holds Qt's HTTP thread too, which otherwise reads whatever the
  // server sends as fast as it comes. A post starts its transfer later, on
  // the event loop, and its HTTP thread learns the cap only from a setting
  // made after that start: so it is set now and once more then.
  reply->setReadBufferSize(static_cast<qint64>(kTopeRespuesta));
  QTimer::singleShot(0, reply, [reply] { reply->setReadBufferSize(static_cast<qint64>(kTopeRespuesta)); });
  const uint64_t id = ++ultimo_;
  pendientes_[id] = {reply, std::move(fin), {}};
  connect(reply, &QNetworkReply::readyRead, this, [this, id] { Leer(id); });
  connect(reply, &QNetworkReply::finished, this, [this, id] { Terminar(id, false); });
  return id;
}

void ClienteHTTPQt::Leer(uint64_t id) {
  auto it = pendientes_.find(id);
  if (it == pendientes_.end()) return;
  Pendiente& p = it->second;
  const qint64 cabe = static_cast<qint64>(kTopeRespuesta - p.cuerpo.size());
  if (cabe > 0) p.cuerpo += p.reply->read(cabe).toStdString();
  if (p.cuerpo.size() >= kTopeRespuesta && p.reply->bytesAvailable() > 0) Terminar(id, true);
}

void ClienteHTTPQt::Terminar(uint64_t id, bool cortada) {
  auto it = pendientes_.find(id);
  if (it == pendientes_.end()) return;
  if (!cortada) Leer(id);
  it = pendientes_.find(id);
  if (it == pendientes_.end()) return;
  QNetworkReply* r = it->second.reply;
  Fin f = std::move(it->second.fin);
  RespuestaHTTP resp;
  resp.cuerpo = std::move(it->second.cuerpo);
  pendientes_.erase(it);
  // A body cut at the cap came with its status: what was read stands.
  resp.completa = cortada ? r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() : Completa(r);
  resp.estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QUrl destino = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
  if (!destino.isEmpty()) resp.redireccion = r->url().resolved(destino).toString(QUrl::FullyEncoded).toStdString();
  r->disconnect(this);
  if (cortada) r->abort();
  r->deleteLater();
  if (f) f(resp);
}

void ClienteHTTPQt::Cancelar(uint64_t id) {
  auto it = pendientes_.find(id);
  if (it == pendientes_.end()) return;
  QNetworkReply* r = it->second.reply;
  pendientes_.erase(it);
  r->disconnect(this);
  r->abort();
  r->deleteLater();
}

}  // namespace zirko
