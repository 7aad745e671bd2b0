// A synthesized transmission written to a WAV file, for the tests that feed
// the station from a file.
#pragma once

#include <sndfile.h>

#include <string>

#include "tools/zirko-modem/synth.h"

namespace zirko::prueba {

// Every block of `sint` into `ruta` as 16-bit stereo at the input rate; false
// when the file cannot be created.
inline bool EscribirWav(Sintetizador& sint, const std::string& ruta) {
  SF_INFO info{};
  info.samplerate = kFrecuenciaAudio;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
  if (f == nullptr) return false;
  BloqueEstereo b;
  while (sint.Siguiente(b)) sf_write_short(f, b.data(), static_cast<sf_count_t>(b.size()));
  sf_close(f);
  return true;
}

}  // namespace zirko::prueba
