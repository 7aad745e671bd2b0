// What the remote-operation program tests share: a port the system has just
// handed out, and the program started on its parts with display settings.
#pragma once

#include <QTcpServer>
#include <filesystem>
#include <memory>

#include "station/program.h"
#include "tests/station/support/program_support.h"

namespace zirko::prueba {

inline uint16_t PuertoLibre() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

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
