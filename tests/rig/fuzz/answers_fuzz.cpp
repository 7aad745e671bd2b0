// Fuzz target over the answer parsers of the binary Yaesu, text and TenTec
// families: any bytes in any chunks, for any model of the family, must never
// crash, keep every buffer bounded, and give only readings inside their ranges.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rig/drivers/answers.h"
#include "rig/drivers/tentec/tentec_codec.h"
#include "rig/drivers/text/text_codec.h"
#include "rig/drivers/yaesu/yaesu_codec.h"

namespace {

using namespace zirko;

// Runs one fuzz input through three parser families. The first two bytes pick the models and the
// flags, and the rest is the stream of answer bytes. Text answers are cut into chunks and framed
// by a receiver before decoding, while the Yaesu and TenTec decoders share one buffer filled under
// a single fixed-length request. Range checks end in Exigir, which prints its message and aborts,
// so the fuzzer sees a broken rule as a crash.
void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "answers fuzz: %s\n", que);
    std::abort();
  }
}

// An empty reading passes, since a decoder may refuse an answer. Both limits are exclusive: with
// the 100 Hz step the lowest frequency accepted is 120'100.
void Frecuencia(const std::optional<int64_t>& hz) {
  if (hz) Exigir(*hz > 120'000 && *hz < 10'000'000'000 && *hz % 100 == 0, "frequency out of range");
}

void Barra(const civ::BarraPotencia& b) {
  Exigir(b.Min <= b.Max, "power bar range upside down");
  Exigir(b.Valor >= b.Min && b.Valor <= b.Max, "power bar value out of its range");
}

// Model numbers start at 1, so entry 0 is skipped. The caller takes a remainder by the list's
// size, so each family needs at least one model.
std::vector<int> Modelos(uint8_t protocolo) {
  std::vector<int> m;
  for (int n = 1; n <= kNumeroModelos; ++n) {
    if (Emisoras()[n].Protocolo == protocolo) m.push_back(n);
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo < 3) return 0;
  static const std::vector<int> yaesu = Modelos(kProtocoloYaesu), texto = Modelos(kProtocoloTexto),
                                tentec = Modelos(kProtocoloTenTec);
  const uint8_t eleccion = datos[0], banderas = datos[1];
  const Bytes flujo(datos + 2, datos + largo);
  const bool ptt = banderas & 1;
  const int64_t hz_rig = int64_t{banderas} * 3'000'000;

  // Text: framing over chunks, then each answer decoded.
  {
    const RegistroEmisora& r = Emisoras()[texto[eleccion % texto.size()]];
    texto::ReceptorTexto receptor;
    const texto::EstadoTexto e{.ptt = ptt, .retencion_frecuencia = (banderas & 2) != 0,
                               .retencion_potencia = (banderas & 4) != 0, .hz_rig = hz_rig};
    for (size_t i = 0; i < flujo.size();) {
      // The chunk's first byte sets its length, 1 to 23: a byte of 50 gives 5. The added 1 keeps
      // the loop moving on zero bytes.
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
  }

  // Binary Yaesu and TenTec: the framing of a fixed-length answer, then the
  // decoders on what it collected.
  {
    const RegistroEmisora& ry = Emisoras()[yaesu[eleccion % yaesu.size()]];
    const RegistroEmisora& rt = Emisoras()[tentec[eleccion % tentec.size()]];
    RespuestaBinaria respuesta;
    // Asks for 1 to 40 bytes: flags of 45 ask for 6. A shorter stream leaves the answer
    // incomplete, so the decoders must cope with that too.
    respuesta.Nueva(kPeticionEstado, 1 + banderas % 40);
    respuesta.Recibir(flujo);
    Exigir(respuesta.Buffer().size() <= RespuestaBinaria::kMaxRespuesta, "binary buffer past its bound");
    const Bytes& a = respuesta.Buffer();
    Frecuencia(yaesu::LeerFrecuenciaYaesu(ry, a));
    if (auto p = yaesu::LeerPotenciaYaesu(ry, a, hz_rig)) {
      // Groups count from 1, hence the shift. The bar is checked only where the model has a
      // maximum power for that group.
      if (ry.PotenciaMaxima[p->memoria.grupo - 1] > 0) Barra(p->barra);
      if (auto w = yaesu::ComandoPotenciaYaesu(ry, a.size() > 2 ? a[2] : 0, hz_rig, p->memoria)) {
        Exigir(w->bytes.size() == 5, "power write not five bytes");
      }
    }
    (void)yaesu::AvisoSquelchYaesu(ry, a, ptt, false);
    (void)yaesu::LecturaSWRYaesu(ry, a, ptt);
    (void)ExtraerValorHex(a, 1 + banderas % 8, 1 + (banderas >> 3) % 5, 0.625f);
    Frecuencia(tentec::LeerFrecuenciaTentec(rt, a));
    auto directa = tentec::LeerPotenciaTentec(a);
    if (directa && a.size() > 2) (void)tentec::SWRExcesivo(*directa, a[2]);
  }
  return 0;
}
