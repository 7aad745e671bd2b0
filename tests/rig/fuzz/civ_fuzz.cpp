// Fuzz target over the CI-V receiver and decoders: any bytes in any chunks
// must never crash, never grow the frame buffer past its bound, give the same
// readings whether they arrive whole or in pieces, and give only readings
// inside their ranges.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rig/drivers/civ/civ_codec.h"
#include "rig/drivers/civ/civ_driver.h"

namespace {

using namespace zirko;
using namespace zirko::civ;

// Feeds one byte stream to two CI-V drivers, whole to the first and in pieces to the second, then
// compares what their links recorded. The first two input bytes become the radio's address and the
// flags, which shape both the radio's entry and the links' answers. Both runs get the same entry
// and flags, so a difference between the event lists comes from the chunking. The decoders then
// run directly on the raw stream.
void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "civ fuzz: %s\n", que);
    std::abort();
  }
}

// Answers the driver's questions from fixed flag bits and records its callbacks in one list, so
// their order across kinds is compared too. The codes can't collide: notices use 1 to 6, power
// readings 1001 to 1100, and frequencies lie above 120'000.
class EnlaceCIVFalso : public EnlaceCIV {
 public:
  explicit EnlaceCIVFalso(uint8_t banderas) : banderas_(banderas) {}
  bool EnLinea() const override { return banderas_ & 0x02; }
  bool RetencionFrecuencia() const override { return banderas_ & 0x08; }
  bool RetencionPotencia() const override { return banderas_ & 0x10; }
  bool PTTActivo() const override { return banderas_ & 0x04; }
  bool SquelchRetenido() const override { return banderas_ & 0x20; }
  void RespuestaRecibida() override { eventos.push_back(1); }
  void EmisoraEncontrada() override { eventos.push_back(2); }
  void FrecuenciaLeida(int64_t hz) override {
    Exigir(hz > 120'000 && hz < 10'000'000'000 && hz % 100 == 0, "frequency out of range");
    eventos.push_back(hz);
  }
  void PotenciaLeida(const BarraPotencia& b) override {
    Exigir(b.Max == 100 && b.Min == 1 && b.Valor >= 1 && b.Valor <= 100, "power bar out of range");
    eventos.push_back(1000 + b.Valor);
  }
  void AvisoSquelch(bool mostrar) override { eventos.push_back(mostrar ? 3 : 4); }
  void LecturaSWR(bool alta) override { eventos.push_back(alta ? 5 : 6); }

  std::vector<int64_t> eventos;

 private:
  uint8_t banderas_;
};

// Takes bits 0 and 6 of the flags; the link uses bits 1 to 5, so the two vary independently.
RegistroEmisora Registro(uint8_t direccion, uint8_t banderas) {
  RegistroEmisora r;
  r.Protocolo = FamiliaProtocolo::CIV;
  r.DireccionCIV = HexDeBytes({direccion});
  r.BytesFrecuenciaCIV = (banderas & 0x01) ? 4 : 5;
  r.SinAvisoSquelch = banderas & 0x40;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo < 2) return 0;
  const uint8_t direccion = datos[0], banderas = datos[1];
  const RegistroEmisora registro = Registro(direccion, banderas);
  const Bytes flujo(datos + 2, datos + largo);

  // Whole.
  EnlaceCIVFalso entero(banderas);
  DriverCIV driver_entero(entero);
  driver_entero.RecibirIcom(registro, flujo);

  // In chunks whose lengths come from the bytes themselves.
  EnlaceCIVFalso troceado(banderas);
  DriverCIV driver_troceado(troceado);
  // Seeded from the input alone, so a failing input replays with the same chunks. The unsigned
  // arithmetic wraps by design of the type.
  uint32_t azar = static_cast<uint32_t>(largo) * 2654435761u;
  for (size_t i = 0; i < flujo.size();) {
    azar = azar * 1103515245u + 12345u + flujo[i];
    // Chunks hold 1 to 17 bytes: upper bits worth 20 leave 3, giving 4. The minimum keeps the last
    // one inside the stream.
    const size_t n = std::min(flujo.size() - i, static_cast<size_t>(1 + (azar >> 16) % 17));
    driver_troceado.RecibirIcom(registro, Bytes(flujo.begin() + i, flujo.begin() + i + n));
    const TramaCIV& t = driver_troceado.Receptor().Trama();
    // Checked after each chunk, so a frame still being collected is held to the bound as well.
    Exigir(t.Datos.size() <= kMaxDatos, "frame buffer past its bound");
    Exigir(t.Estado <= 5, "receiver state out of range");
    i += n;
  }
  Exigir(entero.eventos == troceado.eventos, "chunking changed the readings");

  // The decoders on the raw bytes.
  (void)LeerFrecuenciaIcom(flujo, 5);
  (void)LeerFrecuenciaIcom(flujo, 4);
  const uint8_t nivel = LeerNivelIcom(flujo);
  // Both functions read the same bytes and must agree at the edge: 119 is not high, 120 is.
  Exigir(NivelAltoIcom(flujo) == (nivel >= 120), "high level disagrees with the level");
  (void)BarraDesdeNivelIcom(nivel);
  (void)SquelchCerradoIcom(flujo);
  return 0;
}
