// The DX cluster client (modCluster): one node, logged in with the base
// callsign and joined to the ZIRKO chat channel 3 s after each connection
// start; DX spot lines and chat copies sent on request; every line the node
// sends goes to the spot line reader.
//
// Lines are cut at their line ends (CR LF, or a bare LF); a partial last
// line waits for the rest, and a line longer than kLineaMaxima is dropped.
// A silent link is rebuilt 60 s after the last data; while attempts fail
// the wait doubles up to 5 minutes, and a failed attempt arms that wait even
// before any data has come. An empty node address leaves the cluster off.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/timer.h"
#include "spots/link.h"
#include "spots/station_view.h"

namespace zirko {

inline constexpr uint16_t kPuertoCluster = 8000;

class Cluster {
 public:
  static constexpr int kLoginMs = 3000;
  static constexpr int kVigilanciaMs = 60000;
  static constexpr int kEsperaMaximaMs = 300000;
  static constexpr size_t kLineaMaxima = 4096;

  Cluster(TimerDriver& driver, EnlaceTCP& enlace, const EstacionSpots& estacion, AvisosSpots& avisos);

  void SetDireccion(DireccionRed d) { direccion_ = std::move(d); }

  // (Re)connects and arms the login, unless a remote user logged in under
  // this station's own callsign holds the cluster.
  void ConectarCluster();
  // The login and JOIN lines (tmrClusterLogin's tick); nothing when the
  // link is not up yet.
  void LoginCluster();
  // "DX " + callsign + " " + frequency + " Zirko " + comment, as typed;
  // false when the link is down (the spot is dropped).
  bool EnviarSpotCluster(const std::string& indicativo, const std::string& frecuencia,
                         const std::string& comentario);
  // One line (a chat copy); its own CR LF is optional.
  bool EnviarLinea(const std::string& linea);
  bool Conectado() const { return enlace_.Conectado(); }
  // Up or on its way: a reconnect now would only drop the attempt running.
  bool EnMarcha() const { return enlace_.Conectado() || enlace_.Conectando(); }
  void Cerrar();

  static constexpr std::array<FilaTimer, 2> kTimers = {
      {{"tmrClusterLogin", 0, false}, {"tmrComprobarCuelgueCluster", 0, false}}};

 private:
  void Tick(size_t i);
  TablaTimers timers_;

 public:
  Timer& tmrClusterLogin;
  Timer& tmrComprobarCuelgueCluster;

 private:
  void AlRecibir(std::string_view bytes);
  void AlFallar();
  void Juntar(std::string_view trozo);
  bool Enviar(const std::string& linea);

  EnlaceTCP& enlace_;
  const EstacionSpots& estacion_;
  AvisosSpots& avisos_;
  DireccionRed direccion_;
  std::string parcial_;
  bool descartando_ = false;
  int espera_ = kVigilanciaMs;
};

}  // namespace zirko
