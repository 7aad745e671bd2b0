// The program's serial ports: QSerialPort, raw 8-bit, one chunk per
// readyRead; a device that hangs up under it is closed and reported lost.
// A port opens the device behind the path it is given, so its lock file
// (which QSerialPort creates) carries the name other serial programs use.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <string>
#include <vector>

#include "rig/serial/serial_port.h"

namespace zirko {

class PuertoQt;

class LineasQt : public LineasModem {
 public:
  explicit LineasQt(QSerialPort& puerto) : puerto_(puerto) {}
  bool PonerRTS(bool activo) override;
  bool PonerDTR(bool activo) override;
  bool CTS() const override;

 private:
  QSerialPort& puerto_;
};

class PuertoQt : public QObject, public PuertoSerie {
  Q_OBJECT
 public:
  explicit PuertoQt(QObject* parent = nullptr);
  ~PuertoQt() override;

  bool Abrir(const std::string& dispositivo, const AjustesPuerto& ajustes) override;
  void Cerrar() override;
  bool Abierto() const override { return puerto_.isOpen(); }
  const std::string& Dispositivo() const override { return dispositivo_; }
  bool Escribir(const Bytes& bytes) override;
  void SetAlRecibir(AlRecibir f) override { al_recibir_ = std::move(f); }
  const std::string& UltimoError() const override { return error_; }
  LineasModem& Lineas() override { return lineas_; }

 private:
  void AlLeer();
  void ComprobarColgado();

  QSerialPort puerto_;
  LineasQt lineas_{puerto_};
  std::string dispositivo_;
  std::string error_;
  AlRecibir al_recibir_;
  bool comprobacion_pendiente_ = false;
};

}  // namespace zirko
