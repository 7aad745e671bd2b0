// Receive-chain throughput per sub-mode, as a multiple of real time on one
// core: noisy blocks with a keyed tone, prepared in memory, go through the
// whole receive step (mixing, decimation, waterfall line, spectra, decoding
// at the sub-mode's rhythm). Counter "x_realtime" = 0.128 s / time per block.
#include <benchmark/benchmark.h>

#include <vector>

#include "tools/zirko-modem/synth.h"

namespace {

using namespace zirko;

void BM_Recepcion(benchmark::State& state) {
  const prueba::CasoModo& c = prueba::kCasosModo[state.range(0)];
  prueba::OpcionesSintesis o;
  o.indicativo = "EA4XYZ";
  o.dial = c.dial;
  o.largo = c.largo;
  o.snr_db = -15.0;
  prueba::Sintetizador s(o);
  // 128 blocks (16.4 s): every rate class runs its analysis and decoding.
  std::vector<BloqueEstereo> bloques(128);
  for (auto& b : bloques) s.Siguiente(b);
  prueba::RecepcionPrueba rx(c.dial, c.largo);
  size_t i = 0;
  for (auto _ : state) {
    rx.Bloque(bloques[i]);
    if (++i == bloques.size()) i = 0;
  }
  state.SetLabel(rx.modem.ModoActual.sNombreCorto);
  state.counters["x_realtime"] = benchmark::Counter(
      0.128 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Recepcion)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
