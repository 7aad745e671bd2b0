// A TCP port for a test's server to listen on. A port the system hands out
// for port 0 comes from the range it also gives outgoing connections, so a
// test running beside this one may take it between this check and the
// server's listen; these come from below that range, at random so that
// tests in parallel rarely meet, and free on every address when chosen.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <cstdint>
#include <random>

namespace zirko::prueba {

inline uint16_t PuertoLibre() {
  static std::mt19937 azar{std::random_device{}()};
  std::uniform_int_distribution<int> puertos(20000, 32000);
  for (int i = 0; i < 100; ++i) {
    const auto p = static_cast<uint16_t>(puertos(azar));
    QTcpServer s;
    if (s.listen(QHostAddress::Any, p)) return p;
  }
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

}  // namespace zirko::prueba
