// An HTTP server on loopback that floods: each request gets a head that
// announces `caudal` bytes and then a body written as fast as the socket
// takes it, from a thread of its own per connection (never paced by the
// client's event loop). It counts the body bytes each connection managed to
// write, and tells whether the client left before the end.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zirko::prueba {

// The first bytes each web logbook's success reply begins with, by the
// request's path: HRDLog's, HAMLog's (with a QSO id) and eQSL's page.
inline std::string ComienzoLogbooks(const std::string& destino) {
  if (destino.rfind("/newentry.aspx", 0) == 0) return "<insert>1";
  if (destino.rfind("/zirko.php", 0) == 0) return "<insert>1<qsoid>5</qsoid>";
  return "<h1>Result: 1 out of 1 records added</h1>";
}

class ServidorInundador {
 public:
  struct Conexion {
    std::string destino;     // the request's target
    uint64_t escritos = 0;   // body bytes the socket took
    bool terminada = false;  // the server is done with it
    bool dejada = false;     // the client left before the whole body
  };

  // `comienzo` gives the body's first bytes for a request's target.
  explicit ServidorInundador(std::function<std::string(const std::string&)> comienzo,
                             uint64_t caudal = 100ull * 1024 * 1024)
      : comienzo_(std::move(comienzo)), caudal_(caudal) {
    escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(escucha_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(escucha_, 8);
    socklen_t l = sizeof a;
    ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&a), &l);
    puerto_ = ntohs(a.sin_port);
    aceptador_ = std::thread([this] { Aceptar(); });
  }
  ~ServidorInundador() {
    parar_ = true;
    ::shutdown(escucha_, SHUT_RDWR);
    aceptador_.join();
    for (std::thread& t : hilos_) t.join();
    ::close(escucha_);
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

  std::vector<Conexion> Conexiones() const {
    std::lock_guard<std::mutex> l(m_);
    std::vector<Conexion> r;
    for (const auto& c : conexiones_) r.push_back(*c);
    return r;
  }

 private:
  void Aceptar() {
    while (!parar_) {
      const int s = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
      if (s < 0) return;
      std::lock_guard<std::mutex> l(m_);
      conexiones_.push_back(std::make_unique<Conexion>());
      Conexion* c = conexiones_.back().get();
      hilos_.emplace_back([this, s, c] { Servir(s, *c); });
    }
  }

  void Servir(int s, Conexion& c) {
    // Short waits, so that a client that neither reads nor leaves does not
    // hold the server's end.
    timeval espera{0, 200 * 1000};
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    std::string pedido;
    char buf[65536];
    size_t fin = std::string::npos, largo = 0;
    while (!parar_) {
      if (fin != std::string::npos && pedido.size() >= fin + 4 + largo) break;
      const ssize_t n = ::recv(s, buf, sizeof buf, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
      if (n > 0) pedido.append(buf, static_cast<size_t>(n));
      if (fin == std::string::npos && (fin = pedido.find("\r\n\r\n")) != std::string::npos) {
        std::string cabeza = pedido.substr(0, fin);
        for (char& ch : cabeza) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const size_t cl = cabeza.find("content-length:");
        if (cl != std::string::npos) largo = std::stoul(cabeza.substr(cl + 15));
      }
    }
    const size_t a = pedido.find(' '), z = pedido.find(' ', a + 1);
    const std::string destino = a == std::string::npos || z == std::string::npos ? "" : pedido.substr(a + 1, z - a - 1);
    const std::string primero = comienzo_(destino);
    const std::string cabeza = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                               std::to_string(caudal_) + "\r\n\r\n" + primero;
    bool dejada = ::send(s, cabeza.data(), cabeza.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(cabeza.size());
    uint64_t escritos = primero.size();
    static const std::string kRelleno(64 * 1024, 'x');
    while (!dejada && escritos < caudal_ && !parar_) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(kRelleno.size(), caudal_ - escritos));
      const ssize_t r = ::send(s, kRelleno.data(), n, MSG_NOSIGNAL);
      if (r < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (r <= 0) {
        dejada = true;
        break;
      }
      escritos += static_cast<uint64_t>(r);
      std::lock_guard<std::mutex> l(m_);
      c.escritos = escritos;
    }
    ::close(s);
    std::lock_guard<std::mutex> l(m_);
    c.destino = destino;
    c.escritos = escritos;
    c.dejada = dejada;
    c.terminada = true;
  }

  std::function<std::string(const std::string&)> comienzo_;
  uint64_t caudal_;
  int escucha_ = -1;
  uint16_t puerto_ = 0;
  std::atomic<bool> parar_{false};
  std::thread aceptador_;
  mutable std::mutex m_;
  std::vector<std::unique_ptr<Conexion>> conexiones_;
  std::vector<std::thread> hilos_;
};

}  // namespace zirko::prueba
