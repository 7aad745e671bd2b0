// The web logbooks' HTTP over QNetworkAccessManager (TLS through Qt's
// OpenSSL backend). Redirects are never followed, so an account's password
// or upload code goes only to the address and scheme the settings name; a
// redirect reply hands back where it pointed. A body is read as it arrives
// up to kTopeRespuesta and the transfer is then dropped, so a server that
// sends without end costs neither memory nor time: Qt's HTTP thread, gets
// and posts alike, reads no further ahead than that cap. A transfer that ends
// before the reply arrived (the peer closed, a network failure) is not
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
    std::string cuerpo;  // read so far, at most kTopeRespuesta
  };
  // Reads what arrived; at the cap the reply ends here.
  void Leer(uint64_t id);
  void Terminar(uint64_t id, bool cortada);

  QNetworkAccessManager nam_;
  std::map<uint64_t, Pendiente> pendientes_;
  uint64_t ultimo_ = 0;
};

}  // namespace zirko
