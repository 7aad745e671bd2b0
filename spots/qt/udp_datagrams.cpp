/*
 * Sends a batch of datagrams to one host and answers through hecho, whose text is empty when each
 * write was accepted in full. A literal IP address needs no lookup, while a name goes through
 * QHostInfo first. Both paths continue in Escribir from the event loop, after Enviar has returned.
 */
#include "spots/qt/udp_datagrams.h"

#include <QHostInfo>
#include <QTimer>

namespace zirko {

void SalidaUDPQt::Enviar(const std::string& host, uint16_t puerto, std::vector<std::vector<uint8_t>> datagramas,
                         Hecho hecho) {
  QHostAddress directa;
  if (directa.setAddress(QString::fromStdString(host))) {
    // The zero timer keeps hecho from running inside Enviar, so a caller sees the same order of
    // events as with a looked-up name.
    QTimer::singleShot(0, &contexto_, [this, directa, puerto, d = std::move(datagramas), hecho] {
      Escribir(directa, puerto, d, hecho);
    });
    return;
  }
  QHostInfo::lookupHost(QString::fromStdString(host), &contexto_,
                        [this, host, puerto, d = std::move(datagramas), hecho](const QHostInfo& info) {
                          if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
                            const QString motivo = info.error() != QHostInfo::NoError ? info.errorString()
                                                                                       : QStringLiteral("no address");
                            if (hecho) hecho(host + " cannot be looked up: " + motivo.toStdString());
                            return;
                          }
                          // The first address is the fallback and the first IPv4 one wins: from an
                          // IPv6 address followed by an IPv4 one, the second is taken.
                          QHostAddress a = info.addresses().front();
                          for (const QHostAddress& x : info.addresses())
                            if (x.protocol() == QAbstractSocket::IPv4Protocol) {
                              a = x;
                              break;
                            }
                          Escribir(a, puerto, d, hecho);
                        });
}

void SalidaUDPQt::Escribir(const QHostAddress& a, uint16_t puerto,
                           const std::vector<std::vector<uint8_t>>& datagramas,
                           const Hecho& hecho) {
  std::string motivo;
  for (const auto& d : datagramas) {
    const qint64 n = socket_.writeDatagram(reinterpret_cast<const char*>(d.data()), static_cast<qint64>(d.size()),
                                           a, puerto);
    // The first reason is kept, and the datagrams after a failed one are still tried.
    if (n != static_cast<qint64>(d.size()) && motivo.empty())
      motivo = "sending to " + a.toString().toStdString() + " failed: " + socket_.errorString().toStdString();
  }
  if (hecho) hecho(motivo);
}

}  // namespace zirko
