// Fuzz target over the binary Yaesu answers: any bytes framed as a
// fixed-length answer, for any model of the family, through every decoder;
// never a crash, the buffer bounded, readings inside their ranges, a power
// write only as five bytes.
#include "rig/drivers/answers.h"
#include "rig/drivers/yaesu/yaesu_codec.h"
#include "tests/rig/fuzz/answers_checks.h"

using namespace zirko;
using namespace zirko::fuzz_respuestas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo < 3) return 0;
  static const std::vector<int> modelos = Modelos(FamiliaProtocolo::Yaesu);
  const uint8_t eleccion = datos[0], banderas = datos[1];
  const bool ptt = banderas & 1;
  const int64_t hz_rig = int64_t{banderas} * 3'000'000;
  const RegistroEmisora& r = Emisoras()[modelos[eleccion % modelos.size()]];
  const Bytes a = RespuestaFija(datos, largo, banderas);
  Frecuencia(yaesu::LeerFrecuenciaYaesu(r, a));
  if (auto p = yaesu::LeerPotenciaYaesu(r, a, hz_rig)) {
    if (r.PotenciaMaxima[p->memoria.grupo - 1] > 0) Barra(p->barra);
    if (auto w = yaesu::ComandoPotenciaYaesu(r, a.size() > 2 ? a[2] : 0, hz_rig, p->memoria)) {
      Exigir(w->bytes.size() == 5, "power write not five bytes");
    }
  }
  (void)yaesu::AvisoSquelchYaesu(r, a, ptt, false);
  (void)yaesu::LecturaSWRYaesu(r, a, ptt);
  (void)ExtraerValorHex(a, 1 + banderas % 8, 1 + (banderas >> 3) % 5, 0.625f);
  return 0;
}
