#include "rig/serial/qt/serial_port_qt.h"

#include "rig/serial/port_list.h"
#include "rig/serial/pty_port.h"

namespace zirko {

namespace {

// A line change that the device refuses (a pseudo-terminal has no lines)
// leaves an error on the port; clear it so the port goes on as before.
bool Resultado(QSerialPort& puerto, bool ok) {
  if (!ok) puerto.clearError();
  return ok;
}

}  // namespace

bool LineasQt::PonerRTS(bool activo) {
  if (!puerto_.isOpen() || puerto_.flowControl() == QSerialPort::HardwareControl) return false;
  return Resultado(puerto_, puerto_.setRequestToSend(activo));
}

bool LineasQt::PonerDTR(bool activo) {
  if (!puerto_.isOpen()) return false;
  return Resultado(puerto_, puerto_.setDataTerminalReady(activo));
}

bool LineasQt::CTS() const {
  if (!puerto_.isOpen()) return false;
  auto& puerto = const_cast<QSerialPort&>(puerto_);
  const bool cts = puerto.pinoutSignals().testFlag(QSerialPort::ClearToSendSignal);
  if (puerto.error() != QSerialPort::NoError) puerto.clearError();
  return cts;
}

PuertoQt::PuertoQt(QObject* parent) : QObject(parent) {
  connect(&puerto_, &QSerialPort::readyRead, this, &PuertoQt::AlLeer);
  // A device that hung up keeps raising read errors (or empty reads) on every
  // pass of the event loop until the port is closed; the check runs after
  // QSerialPort's own handler has returned.
  connect(&puerto_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    if (e != QSerialPort::NoError) ComprobarColgado();
  });
}

void PuertoQt::ComprobarColgado() {
  if (comprobacion_pendiente_) return;
  comprobacion_pendiente_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        comprobacion_pendiente_ = false;
        if (!puerto_.isOpen() || !DescriptorColgado(static_cast<int>(puerto_.handle()))) return;
        const std::string motivo = dispositivo_ + ": " + puerto_.errorString().toStdString();
        puerto_.clearError();
        puerto_.close();
        Perdido(motivo);
      },
      Qt::QueuedConnection);
}

PuertoQt::~PuertoQt() { Cerrar(); }

bool PuertoQt::Abrir(const std::string& dispositivo, const AjustesPuerto& ajustes) {
  Cerrar();
  error_.clear();
  std::string real = DispositivoReal(dispositivo);
  if (real.empty()) real = dispositivo;
  puerto_.setPortName(QString::fromStdString(real));
  puerto_.setBaudRate(ajustes.baudios);
  puerto_.setDataBits(QSerialPort::Data8);
  puerto_.setParity(QSerialPort::NoParity);
  puerto_.setStopBits(ajustes.bits_parada == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  puerto_.setFlowControl(ajustes.handshake ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
  if (!puerto_.open(QIODevice::ReadWrite)) {
    error_ = puerto_.errorString().toStdString();
    puerto_.clearError();
    return false;
  }
  dispositivo_ = dispositivo;
  // Lines a device lacks leave the port open: the CAT bytes still flow.
  if (!lineas_.PonerDTR(ajustes.dtr)) error_ = "DTR not set";
  if (!ajustes.handshake && !lineas_.PonerRTS(ajustes.rts)) error_ = "RTS not set";
  return true;
}

void PuertoQt::Cerrar() {
  if (puerto_.isOpen() && DescriptorColgado(static_cast<int>(puerto_.handle()))) {
    puerto_.close();  // nothing written can leave any more
  } else if (puerto_.isOpen()) {
    // What was written last (a PTT release at shutdown) leaves before the
    // port closes; a port that does not take it within 200 ms is closed anyway.
    puerto_.flush();
    if (puerto_.bytesToWrite() > 0) puerto_.waitForBytesWritten(200);
    puerto_.close();
  }
  puerto_.clearError();
}

bool PuertoQt::Escribir(const Bytes& bytes) {
  if (!puerto_.isOpen()) return false;
  const auto n = puerto_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  if (n != static_cast<qint64>(bytes.size())) {
    error_ = puerto_.errorString().toStdString();
    puerto_.clearError();
    return false;
  }
  return true;
}

void PuertoQt::AlLeer() {
  const QByteArray datos = puerto_.readAll();
  if (datos.isEmpty()) ComprobarColgado();
  if (datos.isEmpty() || !al_recibir_) return;
  al_recibir_(Bytes(datos.begin(), datos.end()));
}

}  // namespace zirko
