// A private PulseAudio daemon for the tests that need real audio: a null sink
// "zirko_null" at 48 kHz whose monitor is the default source, reached through
// ALSA's "pulse" device (PortAudio, the ALSA mixer) and pactl. It runs in a
// temporary directory as long as this process (or until Detener), whatever
// user runs the tests (root included), and points this process's PulseAudio
// clients at itself. The daemon's script is tests/pulse/null-sink.pa.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "modem/audio_io.h"

namespace zirko::test {

class ServidorPulse {
 public:
  ServidorPulse() = default;
  ~ServidorPulse() { Detener(); }
  ServidorPulse(const ServidorPulse&) = delete;
  ServidorPulse& operator=(const ServidorPulse&) = delete;

  // Starts the daemon and waits until it answers; false with Error() telling why.
  bool Iniciar();
  void Detener();
  bool Activo() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  const std::string& Error() const { return error_; }

  // Runs pactl against the daemon; its standard output, empty on failure.
  std::string Pactl(const std::string& argumentos) const;
  // The volume of the null sink's first channel (0..65536), -1 when unknown.
  long VolumenSumidero() const;

 private:
  std::string Registro() const;
  std::string dir_;
  pid_t pid_ = -1;
  std::string error_;
};

// One daemon for the whole test program, started at the first call.
ServidorPulse& PulsePrivado();

// The list index of ALSA's "pulse" device, -1 when absent; the names for a failure message.
int DispositivoPulse(const std::vector<DispositivoAudio>& lista);
std::string NombresDispositivos(const std::vector<DispositivoAudio>& lista);

}  // namespace zirko::test
