// The whole program for a test, offscreen on memory sound devices and a
// fake clock at 09:07 UTC on 5 March 2027, in a data folder of its own that
// passes the installation check. Every part the test leaves unset in `p` is
// the program's own stand-in (VOX keying without a rig, default settings
// without a settings file, the station's own decode report, ...), so a test
// names only what it fakes. A fixture may derive from it; Arrancar() builds
// the program and runs its start, Cerrar() (or the end of this object)
// closes it, and Arrancar() may then start another. A fixture whose members
// the program was given closes it in its TearDown, while they still exist.
// What a test may set before Arrancar(): any part in `p` (a real clock or
// real message boxes among them), `rutas`, the settings file with
// ArchivoAjustes(), and the data folder's files (remove <dir>/cty.dat for an
// installation without the country file).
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
  // The settings file <dir>/<nombre> (with its key beside it); the folders
  // of a longer `nombre` are left for the test or the program to make.
  std::string ArchivoAjustes(const std::string& nombre = "Zirko.ini") {
    p.archivo_ini = (dir / nombre).string();
    p.archivo_clave = (dir / "key").string();
    return p.archivo_ini;
  }
  // Builds the program on `p` and runs its start: 0 when it runs. `antes`
  // attaches what main() attaches between the two (the rig).
  int Arrancar(const std::function<void(Programa&)>& antes = {}) {
    Cerrar();
    fin = -1;
    programa = std::make_unique<Programa>(p, rutas);
    if (submodo_) submodo_->ventana = &programa->ventana();
    programa->ventana().AlTerminar = [this](int e) { fin = e; };
    if (antes) antes(*programa);
    const int r = programa->Main();
    arrancado_ = r == 0;
    return r;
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
  // Closes the main window and runs the clock (a real one: the event loop,
  // 10 s at most) until the program ended; a program whose start failed has
  // nothing to unload. `despues` then detaches what main() detaches before
  // the program goes (the rig).
  void Cerrar(const std::function<void()>& despues = {}) {
    if (!programa) return;
    if (arrancado_ && p.reloj == &reloj) {
      CerrarPrograma(*programa, reloj, fin);
    } else if (arrancado_) {
      programa->ventana().close();
      EsperarEventos([this] { return fin >= 0; }, 10'000);
    }
    if (despues) despues();
    programa.reset();
    arrancado_ = false;
  }

  CarpetaDatosPrueba dir;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  EntradaMemoria entrada{cajas};
  SalidaMemoria salida{cajas};  // the program's output once `p.salida` points to it
  LectorCPUFalso cpu;
  HoraFalsa hora;
  Programa::Partes p;
  RutasDatos rutas;
  std::unique_ptr<Programa> programa;
  int fin = -1;

 private:
  std::optional<AjustesSubmodoCortoFalsos> submodo_;
  bool arrancado_ = false;
  int64_t transcurrido_ = 0;
};

}  // namespace zirko::prueba
