// The whole program for a test (ProgramaPrueba) beside a rig emulator on a
// pseudo-terminal, which a test plugs in behind a path of its choice (what a
// virtual serial port or a rig bridge gives): a TS-2000 unless the test
// puts another in `emulador`.
#pragma once

#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rig/serial/pty_port.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/support/program_builder.h"

namespace zirko::prueba {

class ProgramaConRigPty : public ProgramaPrueba {
 public:
  using ProgramaPrueba::ProgramaPrueba;

  // A new pseudo-terminal of the emulator behind `en`.
  void Enchufar(const std::string& en) {
    pty.emplace();
    std::filesystem::remove(en);
    std::filesystem::create_symlink(pty->RutaEsclava(), en);
  }
  // The emulator unplugged: its path goes with it, as a USB adapter's node
  // does (a link left behind would name a terminal number the system hands
  // to the next pseudo-terminal opened on the machine).
  void Desenchufar(const std::string& en) {
    std::error_code ec;
    std::filesystem::remove(en, ec);
    pty.reset();
  }
  // The fake clock in 10 ms steps; the emulator answers what reached it.
  // A pseudo-terminal hands bytes over in the kernel's own time, which a
  // loaded machine delays: each step gives the program's bytes a real
  // millisecond to arrive, so that fake time cannot run out the rig's
  // answer time-outs before the emulator has seen a question.
  void Avanzar(int ms) {
    for (int t = 0; t < ms; t += 10) {
      reloj.Avanzar(10);
      if (salida.Abierta()) salida.Reproducir(1);
      QCoreApplication::processEvents();
      if (pty) {
        const Bytes b = pty->Leer(1);
        if (!b.empty()) pty->Escribir(emulador ? emulador(b) : radio.Procesar(b));
      }
      QCoreApplication::processEvents();
    }
  }
  template <typename F>
  bool AvanzarHasta(F hecho, int ms) {
    for (int t = 0; t < ms && !hecho(); t += 100) Avanzar(100);
    return hecho();
  }

  std::optional<PseudoTerminal> pty;
  prueba_cat::RigTextoFalso radio;
  std::function<Bytes(const Bytes&)> emulador;  // the rig's answer to what reached it
};

}  // namespace zirko::prueba
