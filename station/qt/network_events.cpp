#include "station/qt/network_events.h"

#include "platform/cp1252.h"

namespace zirko {

int PuertoCATQt::Handshaking() const {
  return p_.flowControl() == QSerialPort::HardwareControl ? kHandshakingRTS : 0;
}

bool PuertoCATQt::CTS() const { return (p_.pinoutSignals() & QSerialPort::ClearToSendSignal) != 0; }

void PuertoCATQt::RTS(bool on) { p_.setRequestToSend(on); }

std::string PuertoCATQt::LeerTodo() { return p_.readAll().toStdString(); }

SocketsPrincipal::SocketsPrincipal(QObject* padre, EventosPrincipal& eventos)
    : QObject(padre), eventos_(eventos), puerto_(comCAT) {
  WinsockCluster.setObjectName("WinsockCluster");
  WinsockIndicativos.setObjectName("WinsockIndicativos");
  comCAT.setObjectName("comCAT");
  eventos_.SetPuerto(&puerto_);
  // The peers write Windows-1252; the parsers take UTF-8.
  connect(&WinsockCluster, &QTcpSocket::readyRead, this, [this] {
    eventos_.WinsockCluster_DataArrival(Cp1252AUtf8(WinsockCluster.readAll().toStdString()));
  });
  connect(&WinsockIndicativos, &QTcpSocket::connected, this, [this] { eventos_.WinsockIndicativos_Connect(); });
  connect(&WinsockIndicativos, &QTcpSocket::readyRead, this, [this] {
    eventos_.WinsockIndicativos_DataArrival(Cp1252AUtf8(WinsockIndicativos.readAll().toStdString()));
  });
  connect(&comCAT, &QSerialPort::readyRead, this, [this] { eventos_.comCAT_OnComm(kEventoRecibido); });
}

}  // namespace zirko
