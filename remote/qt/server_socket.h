// The base station's socket over QTcpServer: one connection at a time (a
// further one is closed as soon as it arrives), TCP keep-alive probes and a
// user time-out so that a peer that vanished without closing is found within
// seconds, and a cap on what waits to be written to a slow peer (whole frames
// beyond it are dropped).
#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "remote/server.h"

namespace zirko {

// Keep-alive and user time-out of a link socket: a dead peer breaks the
// connection within about 10 s.
void VigilarSocket(QTcpSocket& socket);

class CanalServidorQt : public QObject, public CanalServidor {
 public:
  static constexpr qint64 kMaximoPendiente = 1 << 20;
  static constexpr qint64 kBufferLectura = 64 * 1024;

  explicit CanalServidorQt(QObject* padre = nullptr);
  ~CanalServidorQt() override;

  bool Escuchar(uint16_t puerto, std::string& error) override;
  void Cerrar() override;
  void CerrarConexion() override;
  bool Conectado() const override;
  bool Escuchando() const override { return servidor_.isListening(); }
  void Enviar(std::string_view bytes) override;

  uint16_t Puerto() const { return servidor_.serverPort(); }
  QTcpSocket* Conexion() const { return conexion_; }
  // Bytes written to and read from the connections since the start.
  qint64 Enviados() const { return enviados_; }
  qint64 Recibidos() const { return recibidos_; }

 private:
  void Aceptar();
  void Soltar(QTcpSocket* s, bool avisar);

  QTcpServer servidor_;
  QPointer<QTcpSocket> conexion_;
  qint64 enviados_ = 0, recibidos_ = 0;
};

}  // namespace zirko
