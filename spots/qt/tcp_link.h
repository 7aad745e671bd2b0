// EnlaceTCP over QTcpSocket. The socket's own buffer is bounded and every
// read hands on at most 8 KB at a time; a close or a new connection made by
// the client raises no failure.
#pragma once

#include <QObject>
#include <QTcpSocket>

#include "spots/link.h"

namespace zirko {

class EnlaceQt : public QObject, public EnlaceTCP {
 public:
  static constexpr qint64 kBufferLectura = 64 * 1024;
  static constexpr qint64 kTrozo = 8192;

  explicit EnlaceQt(QObject* padre = nullptr, const QString& nombre = {});

  void Conectar(const std::string& host, uint16_t puerto) override;
  void Cerrar() override;
  bool Conectado() const override;
  bool Conectando() const override;
  bool Enviar(std::string_view bytes) override;

  QTcpSocket& socket() { return socket_; }

 private:
  void Leer();

  QTcpSocket socket_;
  bool cerrando_ = false;
};

}  // namespace zirko
