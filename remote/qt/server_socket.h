// The base station's socket over QTcpServer: the connections it accepts
// (the server decides which to keep), TCP keep-alive probes and a user
// time-out so that a peer that vanished without closing is found within
// seconds, and a cap on what waits to be written to a slow peer (whole frames
// beyond it are dropped).
#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "remote/server.h"

namespace zirko {

// Keep-alive and user time-out of a link socket: a dead peer breaks the
// connection within about 10 s.
void VigilarSocket(QTcpSocket& socket);

class CanalServidorQt : public QObject, public CanalServidor {
 public:
  static constexpr qint64 kMaximoPendiente = 1 << 20;
  static constexpr qint64 kBufferLectura = 64 * 1024;
  // Connections held at once, whatever the server does with them: above
  // every place the server keeps, so that the server, never this count,
  // chooses whom to turn away.
  static constexpr size_t kMaximoConexiones = 256;

  explicit CanalServidorQt(QObject* padre = nullptr);
  ~CanalServidorQt() override;

  bool Escuchar(const std::string& direccion, uint16_t puerto, std::string& error) override;
  void Cerrar() override;
  void CerrarConexion(int id) override;
  bool Conectado(int id) const override;
  bool Escuchando() const override { return servidor_.isListening(); }
  void Enviar(int id, std::string_view bytes) override;
  bool PorLeer(int id) const override;
  bool Colgada(int id) const override;

  uint16_t Puerto() const { return servidor_.serverPort(); }
  QHostAddress Direccion() const { return servidor_.serverAddress(); }
  size_t Conexiones() const { return conexiones_.size(); }
  // Bytes written to and read from the connections since the start.
  qint64 Enviados() const { return enviados_; }
  qint64 Recibidos() const { return recibidos_; }

 private:
  void Aceptar();
  void Soltar(int id, bool avisar);

  QTcpServer servidor_;
  std::map<int, QPointer<QTcpSocket>> conexiones_;
  int siguiente_ = 1;
  qint64 enviados_ = 0, recibidos_ = 0;
};

}  // namespace zirko
