// Fuzz target over the text family's answers: any bytes in any chunks, for
// any model of the family, framed by the receiver and decoded; never a crash,
// the buffer bounded, readings inside their ranges.
#include <algorithm>

#include "rig/drivers/text/text_codec.h"
#include "tests/rig/fuzz/answers_checks.h"

using namespace zirko;
using namespace zirko::fuzz_respuestas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo < 3) return 0;
  static const std::vector<int> modelos = Modelos(FamiliaProtocolo::Texto);
  const uint8_t eleccion = datos[0], banderas = datos[1];
  const Bytes flujo(datos + 2, datos + largo);
  const RegistroEmisora& r = Emisoras()[modelos[eleccion % modelos.size()]];
  texto::ReceptorTexto receptor;
  const texto::EstadoTexto e{.ptt = (banderas & 1) != 0, .retencion_frecuencia = (banderas & 2) != 0,
                             .retencion_potencia = (banderas & 4) != 0, .hz_rig = int64_t{banderas} * 3'000'000};
  for (size_t i = 0; i < flujo.size();) {
    const size_t n = std::min(flujo.size() - i, size_t{1} + flujo[i] % 23);
    auto resultado = receptor.Recibir(Bytes(flujo.begin() + i, flujo.begin() + i + n), (banderas & 8) != 0);
    Exigir(receptor.Buffer().size() <= texto::ReceptorTexto::kMaxBuffer, "text buffer past its bound");
    if (resultado == texto::ReceptorTexto::Resultado::Respuesta) {
      texto::LecturaTexto l = texto::ProcesarRespuestaKenwood(r, receptor.Respuesta(), e);
      if (l.tipo == texto::LecturaTexto::Tipo::Frecuencia) Frecuencia(l.hz);
      if (l.tipo == texto::LecturaTexto::Tipo::Potencia) Barra(l.barra);
    }
    i += n;
  }
  (void)texto::ProcesarRespuestaKenwood(r, flujo, e);
  return 0;
}
