// The whole program fed from a WAV file that holds EA4ABC sent on the 50.7 MHz
// dial with the short sub-mode (Zk05): the transmission's options, and the
// program on the builder's fake clock (09:07 UTC on 5 March 2027) with its
// display left on that dial.
#pragma once

#include <string>

#include "modem/qt/audio_wav.h"
#include "tools/zirko-modem/synth.h"
#include "tests/support/program_builder.h"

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

// The whole program (the builder's, on a data folder of its own named
// `nombre`) with its input on `wav`, the display left on 50.7 MHz with the
// short sub-mode and the waterfall switched on with `waterfall`, decodes going
// to `informe` (the station's own report when null) and alarms to `alarmas`
// (none sounds when null).
class ProgramaDesdeWav : public ProgramaPrueba {
 public:
  ProgramaDesdeWav(const std::string& nombre, const std::string& wav, bool waterfall,
                   InformeDecodificacion* informe = nullptr, ReproductorAlarma* alarmas = nullptr)
      : ProgramaPrueba(nombre), entrada_wav(cajas, wav) {
    SubmodoCorto("50700.0", waterfall);
    p.entrada = &entrada_wav;
    p.informe = informe;
    p.alarmas = alarmas;
  }
  ~ProgramaDesdeWav() { Cerrar(); }  // while its input still exists

  EntradaWav entrada_wav;
};

}  // namespace zirko::prueba
