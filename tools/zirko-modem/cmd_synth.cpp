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

// Writes a synthetic transmission to a mono WAV, pulling it block by block from a Sintetizador
// until that has no more. The options are first gathered into one settings object, and whatever
// can be refused is refused before the output is opened, so a bad request leaves an existing file
// untouched. Status 1 means the synthesizer rejected the settings; 2 means a refused length or a
// file that cannot be opened.
int Synth(const Valores& v) {
  if (const std::string largo = DemasiadoLargo(v); !largo.empty()) return Rechazar("synth", largo);
  const std::string salida = v.Texto("--out");
  prueba::OpcionesSintesis o;
  o.indicativo = v.Texto("--call");
  o.dial = v.Dial();
  o.largo = v.Tiene("--long");
  // Set only when given, because Real returns 0 for a missing option and 0 dB is a valid ratio
  // with noise, not the absence of noise.
  if (v.Tiene("--snr")) o.snr_db = v.Real("--snr");
  // The declared range, 0 to 4294967295, is what makes this narrowing from 64 bits lossless.
  if (v.Tiene("--seed")) o.semilla = static_cast<uint32_t>(v.Entero("--seed"));
  if (v.Tiene("--tone")) o.tono_hz = v.Real("--tone");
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
    // A failed open leaves no handle to ask, so the null one fetches the library's last error.
    std::fprintf(stderr, "synth: cannot write %s: %s\n", salida.c_str(), sf_strerror(nullptr));
    return 2;
  }
  BloqueEstereo b;
  std::array<int16_t, kFramesBloque> mono;
  while (s.Siguiente(b)) {
    // Stereo samples are interleaved, so the even positions are one channel: frame 3 comes from
    // b[6].
    for (size_t k = 0; k < kFramesBloque; ++k) mono[k] = b[2 * k];
    sf_write_short(f, mono.data(), kFramesBloque);
  }
  // Closing also brings the header's sizes up to date with the samples written.
  sf_close(f);
  // The tone is asked of the synthesizer, so the default shows when --tone is absent. Times are
  // blocks of 0.128 s: 25 blocks read 3.200 s.
  std::fprintf(stderr, "synth: %s %s tone %s Hz, code starts at %s s, %s s in all\n", s.Modo().modo.sNombreCorto.c_str(),
               o.indicativo.c_str(), Formato(s.TonoHz(), 1, 4).c_str(),
               Formato(static_cast<double>(s.BloquesEntrada()) * 0.128, 1, 3).c_str(),
               Formato(static_cast<double>(s.BloquesTotales()) * 0.128, 1, 3).c_str());
  return 0;
}

// The unnamed namespace lets other command files call their registrar r as well. In the option
// lists, the false is spelled out only to reach the minimum and maximum that follow it.
Registro r("synth",
           {"a test transmission built from the chips, with noise, into a WAV file",
            "Writes a test transmission of CALL for the dial's sub-mode into FILE.wav, 48 kHz "
            "16-bit mono: 3 s of silence, one block of tone or silence per chip, and a silent tail, "
            "with white noise when --snr is given. Says on standard error what it wrote.",
            {{"--call", "", TipoOpcion::Texto, "CALL", "the callsign to send", true},
             OpcionDial(),
             OpcionLargo(),
             {"--snr", "", TipoOpcion::Real, "DB",
              "add white noise for this signal-to-noise ratio in 2500 Hz, from -60 to 20 dB (above, "
              "tone and noise clip at full scale; default: no noise)",
              false, -60, 20},
             {"--seed", "", TipoOpcion::Entero, "N", "the noise's random seed, from 0 to 4294967295 (default 1)",
              false, 0, 4294967295.0},
             OpcionTono("the audio tone (default: the centre of the sub-mode's transmit tones)"),
             OpcionMinutos(),
             {"--out", "-o", TipoOpcion::Texto, "FILE.wav", "the WAV file to write", true}},
            "",
            Synth});

}  // namespace
}  // namespace zirko::tools
