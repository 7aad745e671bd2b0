/*
 * Turns a socket's running byte totals into KB/s text: Iniciar sets the starting totals, and each
 * Informe measures from the previous call and keeps the new ones.
 */
#include "remote/rate_monitor.h"

namespace zirko {

std::string TextoVelocidad(long envio_kbs, long recepcion_kbs) {
  return "Send: " + std::to_string(envio_kbs) + " KB/s   Recv: " + std::to_string(recepcion_kbs) + " KB/s";
}

void MonitorVelocidad::Iniciar(int64_t enviados, int64_t recibidos) {
  activo_ = true;
  base_enviados_ = antes_enviados_ = enviados;
  base_recibidos_ = antes_recibidos_ = recibidos;
}

std::string MonitorVelocidad::Informe(int64_t enviados, int64_t recibidos) {
  // A socket that was replaced counts from zero again.
  if (enviados < antes_enviados_ || recibidos < antes_recibidos_) Iniciar(enviados, recibidos);
  // At 1000 ms the factor is 1: 10240 then 13312 bytes sent give 3072 / 1024 = 3 KB/s, fractions
  // dropped.
  const int64_t por_segundo = 1000 / kIntervaloMs;
  const std::string texto = TextoVelocidad(static_cast<long>((enviados - antes_enviados_) * por_segundo / 1024),
                                           static_cast<long>((recibidos - antes_recibidos_) * por_segundo / 1024));
  antes_enviados_ = enviados;
  antes_recibidos_ = recibidos;
  // Restarting after the text is built leaves this report intact.
  if (enviados - base_enviados_ > kMaximoContador || recibidos - base_recibidos_ > kMaximoContador)
    Iniciar(enviados, recibidos);
  return texto;
}

}  // namespace zirko
