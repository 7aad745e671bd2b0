// What the three answer-parser fuzz targets check of every reading: a
// violation aborts, so libFuzzer keeps the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "rig/drivers/answers.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/model_table.h"

namespace zirko::fuzz_respuestas {

inline void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "answers fuzz: %s\n", que);
    std::abort();
  }
}

// A dial reading is above 120 kHz, below eight kHz digits, in whole 100 Hz.
inline void Frecuencia(const std::optional<int64_t>& hz) {
  if (hz) Exigir(*hz > 120'000 && *hz < 10'000'000'000 && *hz % 100 == 0, "frequency out of range");
}

inline void Barra(const civ::BarraPotencia& b) {
  Exigir(b.Min <= b.Max, "power bar range upside down");
  Exigir(b.Valor >= b.Min && b.Valor <= b.Max, "power bar value out of its range");
}

// The bytes after the first two framed as a fixed-length answer of 1 to 40
// bytes (from the flags byte); the collected bytes stay bounded.
inline Bytes RespuestaFija(const uint8_t* datos, size_t largo, uint8_t banderas) {
  RespuestaBinaria respuesta;
  respuesta.Nueva(kPeticionEstado, 1 + banderas % 40);
  respuesta.Recibir(Bytes(datos + 2, datos + largo));
  Exigir(respuesta.Buffer().size() <= RespuestaBinaria::kMaxRespuesta, "binary buffer past its bound");
  return respuesta.Buffer();
}

inline std::vector<int> Modelos(FamiliaProtocolo familia) {
  std::vector<int> m;
  for (int n = 1; n <= kNumeroModelos; ++n) {
    if (Emisoras()[n].Protocolo == familia) m.push_back(n);
  }
  return m;
}

}  // namespace zirko::fuzz_respuestas
