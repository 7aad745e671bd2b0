// The spot networks of the running program: the spot server client and the
// cluster client on their QTcpSocket links, and the report, chat and
// public-spot sending on top of them, with the addresses of section
// "Direcciones".
#pragma once

#include <string>

#include "spots/cluster_client.h"
#include "spots/qt/tcp_link.h"
#include "spots/reports.h"
#include "spots/server_client.h"

namespace zirko {

class RedesSpots {
 public:
  RedesSpots(TimerDriver& reloj, EstacionSpots& estacion, AvisosSpots& avisos, MessageBoxes& cajas);

  // Empty addresses leave that network off.
  void SetDirecciones(const std::string& servidor, const std::string& cluster, const std::string& descarga);

  ServidorIndicativos& servidor() { return servidor_; }
  Cluster& cluster() { return cluster_; }
  ModuloSpots& modulo() { return modulo_; }

  // The main window's unload: both links closed, nothing sent.
  void Cerrar();

 private:
  EnlaceQt enlace_s_{nullptr, "WinsockIndicativos"};
  EnlaceQt enlace_c_{nullptr, "WinsockCluster"};
  ServidorIndicativos servidor_;
  Cluster cluster_;
  ModuloSpots modulo_;
};

}  // namespace zirko
