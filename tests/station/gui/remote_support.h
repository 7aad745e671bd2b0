// What the remote-operation program tests share: a port the system has just
// handed out, a CAT rig fake for the base station, a base station on
// loopback, and the program started on its parts with display settings.
#pragma once

#include <QTcpServer>
#include <filesystem>
#include <memory>

#include "remote/qt/server_socket.h"
#include "remote/server.h"
#include "station/qt/program.h"
#include "tests/remote/fakes.h"
#include "tests/station/fakes.h"
#include "tests/station/support/program_support.h"

namespace zirko::prueba {

// A rig on CAT that records the frequencies it is sent (and PTT, FakeRig's).
class RigCATFalso : public FakeRig {
 public:
  explicit RigCATFalso(Traza& t) : FakeRig(t) {}
  bool CATSeleccionado() const override { return true; }
  void EstablecerFrecuencia(int32_t hz) override { frecuencias.push_back(hz); }
  std::vector<int32_t> frecuencias;
};

inline uint16_t PuertoLibre() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// A base station on loopback: the real server over a Qt socket, on a
// recording station, listening with password "pw" on a free port.
struct BaseEnBucle {
  explicit BaseEnBucle(TimerDriver& reloj) : servidor(reloj, canal, base.Estacion(), nullptr) {}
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

// The program on `p` with `ajustes`, its data folder `dir`, Main() run;
// `fin` holds the exit code once it has ended.
inline std::unique_ptr<Programa> ArrancarPrograma(Programa::Partes p, AjustesSubmodoCorto& ajustes,
                                                  const std::filesystem::path& dir, int& fin) {
  p.ajustes = &ajustes;
  RutasDatos rutas;
  rutas.entorno = dir.string();
  auto programa = std::make_unique<Programa>(p, rutas);
  ajustes.ventana = &programa->ventana();
  programa->ventana().AlTerminar = [&fin](int e) { fin = e; };
  if (programa->Main() != 0) return nullptr;
  return programa;
}

}  // namespace zirko::prueba
