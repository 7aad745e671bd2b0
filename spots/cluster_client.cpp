#include "spots/cluster_client.h"

#include <algorithm>

#include "radio/callsign.h"
#include "platform/cp1252.h"
#include "platform/plain_text.h"

namespace zirko {

Cluster::Cluster(TimerDriver& driver, EnlaceTCP& enlace, const EstacionSpots& estacion, AvisosSpots& avisos)
    : timers_(driver, kTimers, [this](size_t i) { Tick(i); }),
      tmrClusterLogin(timers_[0]),
      tmrComprobarCuelgueCluster(timers_[1]),
      enlace_(enlace),
      estacion_(estacion),
      avisos_(avisos) {
  enlace_.AlRecibir = [this](std::string_view b) { AlRecibir(b); };
  enlace_.AlFallar = [this] { AlFallar(); };
}

void Cluster::Tick(size_t i) {
  if (i == 0) {
    LoginCluster();
    tmrClusterLogin.SetEnabled(false);
    return;
  }
  // The attempt of the last tick never came up: wait longer next time.
  if (!enlace_.Conectado()) {
    espera_ = std::min(espera_ * 2, kEsperaMaximaMs);
    tmrComprobarCuelgueCluster.SetInterval(espera_);
  }
  ConectarCluster();
}

void Cluster::ConectarCluster() {
  if (estacion_.EnlaceRemoto().RemotoServidor() &&
      IndicativoBase(estacion_.EnlaceRemoto().UsuarioRemoto()) == IndicativoBase(estacion_.Datos().indicativo))
    return;
  tmrClusterLogin.SetEnabled(false);
  enlace_.Cerrar();
  parcial_.clear();
  descartando_ = false;
  if (direccion_.Vacia()) return;
  enlace_.Conectar(direccion_.host, direccion_.puerto);
  tmrClusterLogin.Reiniciar(kLoginMs);
}

void Cluster::LoginCluster() {
  if (!enlace_.Conectado()) return;
  if (!Enviar(IndicativoBase(estacion_.Datos().indicativo))) return;
  Enviar("JOIN ZIRKO");
}

bool Cluster::EnviarSpotCluster(const std::string& indicativo, const std::string& frecuencia,
                                const std::string& comentario) {
  return Enviar("DX " + indicativo + " " + frecuencia + " Zirko " + comentario);
}

bool Cluster::EnviarLinea(const std::string& linea) {
  std::string_view l = linea;
  if (l.ends_with("\r\n")) l.remove_suffix(2);
  return Enviar(std::string(l));
}

bool Cluster::Enviar(const std::string& linea) {
  if (!enlace_.Conectado()) return false;
  return enlace_.Enviar(Utf8ACp1252(SinSaltos(linea)) + "\r\n");
}

void Cluster::Cerrar() {
  tmrClusterLogin.SetEnabled(false);
  tmrComprobarCuelgueCluster.SetEnabled(false);
  enlace_.Cerrar();
  parcial_.clear();
}

void Cluster::AlRecibir(std::string_view bytes) {
  if (bytes.empty()) return;
  size_t inicio = 0;
  for (;;) {
    const size_t fin = bytes.find('\n', inicio);
    if (fin == std::string_view::npos) break;
    if (descartando_) {
      descartando_ = false;
    } else {
      Juntar(bytes.substr(inicio, fin - inicio));
      if (!parcial_.empty() && parcial_.back() == '\r') parcial_.pop_back();
      if (parcial_.size() <= kLineaMaxima) avisos_.LineaSpot(Cp1252AUtf8(parcial_) + "\r\n");
    }
    parcial_.clear();
    inicio = fin + 1;
  }
  if (!descartando_) Juntar(bytes.substr(inicio));
  // A line without end beyond any sensible length is thrown away up to its end.
  if (parcial_.size() > kLineaMaxima) {
    parcial_.clear();
    descartando_ = true;
  }
  espera_ = kVigilanciaMs;
  tmrComprobarCuelgueCluster.Reiniciar(kVigilanciaMs);
}

// Never more than one byte beyond the longest line is kept.
void Cluster::Juntar(std::string_view trozo) {
  const size_t cabe = kLineaMaxima + 1 > parcial_.size() ? kLineaMaxima + 1 - parcial_.size() : 0;
  parcial_.append(trozo.substr(0, cabe));
}

void Cluster::AlFallar() {
  if (direccion_.Vacia() || tmrComprobarCuelgueCluster.Corriendo()) return;
  tmrComprobarCuelgueCluster.Reiniciar(espera_);
}

}  // namespace zirko
