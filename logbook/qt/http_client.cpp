#include "logbook/qt/http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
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
  const uint64_t id = ++ultimo_;
  pendientes_[id] = {reply, std::move(fin)};
  connect(reply, &QNetworkReply::finished, this, [this, id] {
    auto it = pendientes_.find(id);
    if (it == pendientes_.end()) return;
    QNetworkReply* r = it->second.reply;
    Fin f = std::move(it->second.fin);
    pendientes_.erase(it);
    RespuestaHTTP resp;
    resp.completa = Completa(r);
    resp.estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    resp.cuerpo = r->readAll().toStdString();
    r->deleteLater();
    if (f) f(resp);
  });
  return id;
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
