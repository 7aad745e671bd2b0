// What the remote-operation program tests share: a free port, a CAT rig fake for the base station and a base station on
// loopback.
#pragma once

#include <QTcpServer>
#include <cstdint>
#include <string>
#include <vector>

#include "remote/qt/server_socket.h"
#include "remote/server.h"
#include "tests/remote/support/fakes.h"
#include "tests/rig/support/fakes.h"
#include "tests/station/support/fakes.h"
#include "tests/support/free_port.h"

namespace zirko::prueba {

// A base station on loopback: the real server over a Qt socket, on a
// recording station, listening with password "pw" on a free port.
struct BaseEnBucle {
  explicit BaseEnBucle(TimerDriver& reloj) : servidor(reloj, canal, base.estado, base, nullptr) {}
  bool Escuchar() {
    servidor.SetPassword("pw");
    servidor.SetPuerto(std::to_string(puerto));
    return servidor.ConectarServidor();
  }
  CanalServidorQt canal;
  BaseFalsa base;
  ServidorRemoto servidor;
  const uint16_t puerto = PuertoLibre();
};

}  // namespace zirko::prueba
