// The whole program for a test, offscreen on memory sound devices and a
// fake clock at 09:07 UTC on 5 March 2027, in a data folder of its own that
// passes the installation check. Every part the test leaves unset in `p` is
// the program's own stand-in (VOX keying without a rig, default settings
// without a settings file, the station's own decode report, ...), so a test
// names only what it fakes. A fixture may derive from it; Arrancar() builds
// the program and runs its start, Cerrar() (or the end of this object)
// closes it. A fixture whose members the program was given closes it in its
// TearDown, while they still exist.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modem/qt/audio_memory.h"
#include "station/qt/program.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"

namespace zirko::prueba {

class ProgramaPrueba {
 public:
  explicit ProgramaPrueba(const std::string& nombre) : dir(nombre) {
    hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
    p = PartesPrueba(reloj, cajas, entrada, cpu, hora);
    rutas.entorno = dir.string();
  }
  ~ProgramaPrueba() { Cerrar(); }

  // Display settings that leave the station on `khz` with the short
  // sub-mode, the waterfall on with `waterfall`.
  void SubmodoCorto(const std::string& khz, bool waterfall) {
    submodo_.emplace(khz, waterfall);
    p.ajustes = &*submodo_;
  }
  // The settings file <dir>/Zirko.ini (with its key beside it).
  std::string ArchivoAjustes() {
    p.archivo_ini = (dir / "Zirko.ini").string();
    p.archivo_clave = (dir / "key").string();
    return p.archivo_ini;
  }
  // Builds the program on `p` and runs its start: 0 when it runs. `antes`
  // attaches what main() attaches between the two (the rig).
  int Arrancar(const std::function<void(Programa&)>& antes = {}) {
    programa = std::make_unique<Programa>(p, rutas);
    if (submodo_) submodo_->ventana = &programa->ventana();
    programa->ventana().AlTerminar = [this](int e) { fin = e; };
    if (antes) antes(*programa);
    return programa->Main();
  }
  // The clock runs `ms` in 8 ms steps; every 128 ms the input records a
  // silent block and the output, when open, plays one buffer.
  void Avanzar(int ms) {
    for (int t = 0; t < ms; t += 8) {
      reloj.Avanzar(8);
      if ((transcurrido_ += 8) % 128 == 0) {
        entrada.Empujar(BloqueEstereo{});
        if (salida.Abierta()) salida.Reproducir(1);
      }
    }
    QCoreApplication::processEvents();
  }
  // Closes the main window and runs the clock until the program ended.
  void Cerrar() {
    if (!programa) return;
    CerrarPrograma(*programa, reloj, fin);
    programa.reset();
  }

  CarpetaDatosPrueba dir;
  FakeClock reloj;
  RecordingMessageBoxes cajas;
  EntradaMemoria entrada{cajas};
  SalidaMemoria salida{cajas};  // the program's output once `p.salida` points to it
  FakeCPU cpu;
  FakeHora hora;
  Programa::Partes p;
  RutasDatos rutas;
  std::unique_ptr<Programa> programa;
  int fin = -1;

 private:
  std::optional<AjustesSubmodoCorto> submodo_;
  int64_t transcurrido_ = 0;
};

}  // namespace zirko::prueba
