// The whole program fed from a WAV file that holds EA4ABC sent on the 50.7 MHz
// dial with the short sub-mode (Zk05): the transmission's options, and the
// program on a fake clock at 09:07 UTC on 5 March 2027 with its display left
// on that dial.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "modem/qt/audio_wav.h"
#include "station/qt/program.h"
#include "tests/modem/support/synth.h"
#include "tests/station/support/fakes.h"
#include "tests/station/support/program_support.h"

namespace zirko::prueba {

// EA4ABC on 50.7 MHz, short sub-mode, 8 s of tail.
inline OpcionesSintesis TransmisionSeisMetros() {
  OpcionesSintesis o;
  o.indicativo = "EA4ABC";
  o.dial = 50700000;
  o.largo = false;
  o.cola_s = 8;
  return o;
}

// The program built (Main() is the test's) on `dir` as its data folder, its
// input on `wav`, the waterfall switched on with `waterfall`, decodes going to
// `informe` (the station's own report when null), alarms to `alarmas` (none
// sounds when null). `fin` holds the exit code
// once the program has ended.
class ProgramaDesdeWav {
 public:
  ProgramaDesdeWav(const std::filesystem::path& dir, const std::string& wav, bool waterfall,
                   InformeDecodificacion* informe = nullptr, ReproductorAlarma* alarmas = nullptr)
      : entrada(cajas, wav), ajustes("50700.0", waterfall) {
    hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
    Programa::Partes p = PartesPrueba(reloj, cajas, entrada, cpu, hora);
    p.ajustes = &ajustes;
    p.informe = informe;
    p.alarmas = alarmas;
    RutasDatos rutas;
    rutas.entorno = dir.string();
    programa = std::make_unique<Programa>(p, rutas);
    ajustes.ventana = &programa->ventana();
    programa->ventana().AlTerminar = [this](int e) { fin = e; };
  }

  FakeClock reloj;
  RecordingMessageBoxes cajas;
  EntradaWav entrada;
  AjustesSubmodoCorto ajustes;
  FakeCPU cpu;
  FakeHora hora;
  std::unique_ptr<Programa> programa;
  int fin = -1;
};

}  // namespace zirko::prueba
