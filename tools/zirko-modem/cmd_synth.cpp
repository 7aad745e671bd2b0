// zirko-modem synth --call CALL --dial HZ [--long] [--snr DB] [--seed N] [--tone HZ] -o FILE.wav
// Writes a test transmission built directly from the chips (48 kHz, 16-bit mono).
#include <sndfile.h>

#include <cstdio>
#include <optional>

#include "platform/numbers.h"
#include "tools/zirko-modem/synth.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {
namespace {

constexpr const char* kUso = "synth --call CALL --dial HZ [--long] [--snr DB] [--seed N] [--tone HZ] -o FILE.wav";

int Synth(const std::vector<std::string>& a) {
  Args args(a, {"--call", "--dial", "--snr", "--seed", "--tone", "-o", "--out"}, {"--long"});
  const std::string salida = args.Get("-o", args.Get("--out"));
  if (!args.Error().empty() || !args.Has("--call") || !args.Has("--dial") || salida.empty() ||
      !args.Positional().empty())
    return Rechazar("synth", args.Error(), kUso);
  const std::optional<int32_t> dial = LeerDial(args.Get("--dial"));
  if (!dial) return Rechazar("synth", "--dial " + args.Get("--dial") + " is not a frequency in Hz", kUso);
  prueba::OpcionesSintesis o;
  o.indicativo = args.Get("--call");
  o.dial = *dial;
  o.largo = args.Flag("--long");
  if (args.Has("--snr")) o.snr_db = Val(args.Get("--snr"));
  if (args.Has("--seed")) o.semilla = static_cast<uint32_t>(Val(args.Get("--seed")));
  if (args.Has("--tone")) o.tono_hz = Val(args.Get("--tone"));
  prueba::Sintetizador s(o);
  if (!s.Valido()) {
    std::fprintf(stderr, "synth: %s\n", s.Error().c_str());
    return 1;
  }
  SF_INFO info{};
  info.samplerate = kFrecuenciaAudio;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(salida.c_str(), SFM_WRITE, &info);
  if (!f) {
    std::fprintf(stderr, "synth: cannot write %s: %s\n", salida.c_str(), sf_strerror(nullptr));
    return 2;
  }
  BloqueEstereo b;
  std::array<int16_t, kFramesBloque> mono;
  while (s.Siguiente(b)) {
    for (size_t k = 0; k < kFramesBloque; ++k) mono[k] = b[2 * k];
    sf_write_short(f, mono.data(), kFramesBloque);
  }
  sf_close(f);
  std::fprintf(stderr, "synth: %s %s tone %s Hz, code starts at %s s, %s s in all\n", s.Modo().modo.sNombreCorto.c_str(),
               o.indicativo.c_str(), Formato(s.TonoHz(), 1, 4).c_str(),
               Formato(static_cast<double>(s.BloquesEntrada()) * 0.128, 1, 3).c_str(),
               Formato(static_cast<double>(s.BloquesTotales()) * 0.128, 1, 3).c_str());
  return 0;
}

Registro r("synth", kUso, Synth);

}  // namespace
}  // namespace zirko::tools
