// Fuzz target over the reading of received spot lines: any bytes as a line
// from the network must be read without a crash, and whatever is accepted
// must be shown and listed within the limits the rows and the pane keep.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "spots/incoming.h"
#include "spots/message_rows.h"

namespace {

using namespace zirko;

// Aborting makes a broken rule count as a crash, so the fuzzer keeps the input; unlike assert, it
// also works in builds with NDEBUG.
void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "spot line fuzz: %s\n", que);
    std::abort();
  }
}

// Keeps only each row's frequency, and a row counts as visible once it has been filled. The checks
// on what may be shown sit in LlenarFila.
class FilasFalsas : public VistaFilasMensajes {
 public:
  bool FilaVisible(int f) const override { return frecuencias.count(f) > 0; }
  std::string FrecuenciaFila(int f) const override {
    auto it = frecuencias.find(f);
    return it == frecuencias.end() ? std::string() : it->second;
  }
  void LlenarFila(int f, const ContenidoFila& c) override {
    Exigir(f >= 1 && f <= 3, "row out of range");
    std::string texto;
    for (const TramoTexto& t : c.tramos) texto += t.texto;
    // The cast matters where char is signed: bytes of 128 and above, as in UTF-8 text, would be
    // negative and fail the check wrongly.
    for (char ch : texto) Exigir(static_cast<unsigned char>(ch) >= 32, "control character in a row");
    frecuencias[f] = c.frecuencia;
  }
  std::map<int, std::string> frecuencias;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n == 0) return 0;
  // The lowest bit of the first byte chooses miles or kilometres and the rest is the line, so a
  // one-byte input tests an empty line.
  const bool millas = datos[0] & 1;
  const std::string linea(reinterpret_cast<const char*>(datos + 1), n - 1);
  // Static, so rows filled by earlier inputs are still visible to later ones, while MensajesSpots
  // itself is new each time.
  static FilasFalsas filas;
  MensajesSpots::Vecinos v;
  v.indicativo_propio = [] { return std::string("EA1ABC/P"); };
  v.dial_hz = [] { return 7038000; };
  v.todos_los_spots = [] { return true; };
  v.pais = [](const std::string& c) { return c.substr(0, 2); };
  // The answer depends on the length of the text, as it does for trabajado, so inputs can reach
  // both outcomes.
  v.pais_en_log = [](const std::string& p) { return p.size() % 2 == 0; };
  v.trabajado = [](const std::string& c, double) { return c.size() % 2 == 1; };
  v.color_banda = [](double) { return 0; };
  v.ahora = [] { return int64_t{1804316940}; };
  v.insertar_reporte = [](const std::string& l, int32_t) {
    // The limit counts characters and size() counts bytes: a UTF-8 character takes up to four, and
    // the line end adds two.
    Exigir(l.size() <= 4 * kLargoLineaReporte + 2 && l.ends_with("\r\n"), "report line too long");
  };
  v.anotar_reporte = [](const std::string& i, const std::string&, int64_t, const std::string&) {
    Exigir(IndicativoDeRed(i), "a contact from a sender that is not a callsign");
  };
  MensajesSpots m(filas, v);
  if (auto msj = ProcesarLineaSpot(linea, "EA1ABC/P", millas, "0931")) {
    Exigir(IndicativoDeRed(msj->remitente), "sender not a callsign");
    Exigir(msj->tipo == 2 || msj->tipo == 3, "kind");
    Exigir(msj->frecuencia.size() <= kFrecuenciaMaxima, "frequency too long");
    m.MostrarMensaje(*msj);
  }
  // Called on the raw line even when the reader above rejected it, so the field parser also meets
  // bytes that would never get through to it.
  LeerCamposReporte(linea);
  return 0;
}
