/*
 * Joins the spot server client and the cluster client to their links and to ModuloSpots, and
 * passes the addresses and the shutdown on to both clients.
 */
#include "spots/qt/spot_networks.h"

namespace zirko {

// The class's member order builds the links before the clients that take them, and modulo_ last.
RedesSpots::RedesSpots(TimerDriver& reloj, EstacionSpots& estacion, AvisosSpots& avisos, MessageBoxes& cajas)
    : servidor_(reloj, enlace_s_, estacion, avisos),
      cluster_(reloj, enlace_c_, estacion, avisos),
      modulo_(reloj, estacion, avisos, servidor_, cluster_, cajas) {}

void RedesSpots::SetDirecciones(const std::string& servidor, const std::string& cluster,
                                const std::string& descarga) {
  servidor_.SetDireccion(LeerDireccionRed(servidor, kPuertoServidorSpots));
  cluster_.SetDireccion(LeerDireccionRed(cluster, kPuertoCluster));
  servidor_.SetPaginaDescarga(descarga);
}

void RedesSpots::Cerrar() {
  servidor_.Cerrar();
  cluster_.Cerrar();
}

}  // namespace zirko
