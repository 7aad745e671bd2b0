// The link's rate monitor: once a second, while a link is up, the kilobytes
// per second sent and received since the previous report, from the socket's
// byte counts. Its two counters run from its start; when either passes
// 99000000 bytes it starts again from there.
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

// The text of lblVelocidad: "Send: 3 KB/s   Recv: 12 KB/s".
std::string TextoVelocidad(long envio_kbs, long recepcion_kbs);

class MonitorVelocidad {
 public:
  static constexpr int kIntervaloMs = 1000;
  static constexpr int64_t kMaximoContador = 99000000;

  // Counted from these totals of the socket on.
  void Iniciar(int64_t enviados, int64_t recibidos);
  void Detener() { activo_ = false; }
  bool Activo() const { return activo_; }
  // The report one interval after the previous one, given the socket's
  // totals now: the text for lblVelocidad ("Send: 3 KB/s   Recv: 12 KB/s").
  std::string Informe(int64_t enviados, int64_t recibidos);
  // The two counters: bytes sent and received since the (re)start.
  int64_t Enviados() const { return antes_enviados_ - base_enviados_; }
  int64_t Recibidos() const { return antes_recibidos_ - base_recibidos_; }

 private:
  bool activo_ = false;
  int64_t base_enviados_ = 0, base_recibidos_ = 0;
  int64_t antes_enviados_ = 0, antes_recibidos_ = 0;
};

}  // namespace zirko
