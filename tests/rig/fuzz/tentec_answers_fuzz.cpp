// Fuzz target over the TenTec answers: any bytes framed as a fixed-length
// answer, for any model of the family, through the frequency and power
// decoders and the SWR test; never a crash, readings inside their ranges.
#include "rig/drivers/answers.h"
#include "rig/drivers/tentec/tentec_codec.h"
#include "tests/rig/fuzz/answers_checks.h"

using namespace zirko;
using namespace zirko::fuzz_respuestas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo < 3) return 0;
  static const std::vector<int> modelos = Modelos(FamiliaProtocolo::TenTec);
  const uint8_t eleccion = datos[0], banderas = datos[1];
  const RegistroEmisora& r = Emisoras()[modelos[eleccion % modelos.size()]];
  const Bytes a = RespuestaFija(datos, largo, banderas);
  Frecuencia(tentec::LeerFrecuenciaTentec(r, a));
  auto directa = tentec::LeerPotenciaTentec(a);
  if (directa && a.size() > 2) (void)tentec::SWRExcesivo(*directa, a[2]);
  // A power or AF command from an answer's byte is always whole.
  const int nivel = a.empty() ? 0 : a[0] * (1 + banderas % 3);
  Exigir(!tentec::ComandoPotenciaTentec(r, nivel).bytes.empty(), "empty power command");
  return 0;
}
