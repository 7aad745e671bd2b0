// The web logbooks' HTTP over QNetworkAccessManager (TLS through Qt's
// OpenSSL backend). Redirects are never followed, so an account's password
// or upload code goes only to the address and scheme the settings name; a
// redirect reply counts as the service's error. A transfer that ends before
// the whole reply arrived (the peer closed, a network failure) is not
// complete.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <map>

#include "logbook/web_logbooks.h"

class QNetworkReply;

namespace zirko {

class ClienteHTTPQt : public QObject, public ClienteHTTP {
 public:
  explicit ClienteHTTPQt(QObject* parent = nullptr);
  ~ClienteHTTPQt() override;

  uint64_t Enviar(const PeticionHTTP& p, Fin fin) override;
  void Cancelar(uint64_t id) override;

 private:
  struct Pendiente {
    QNetworkReply* reply = nullptr;
    Fin fin;
  };
  QNetworkAccessManager nam_;
  std::map<uint64_t, Pendiente> pendientes_;
  uint64_t ultimo_ = 0;
};

}  // namespace zirko
