// The sound card's mixer through the ALSA simple mixer (libasound):
//   wave-out volume and mute: "PCM", else "Master" (playback volume and switch)
//   speakers mute: "Speaker", else "Master" when the wave-out is "PCM"
//   microphone, line-in, CD, synthesizer mutes: "Mic", "Line", "CD", "Synth"
// A mute is a playback switch turned off. Volumes 0..65535 map linearly onto
// the control's range. Controls the card lacks are "not found".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modem/mixer.h"

namespace zirko {

// The ALSA control device of an output device's name: "hw:N" for a name
// ending in "(hw:N,M)", otherwise the name itself ("pulse", "default").
std::string ControlAlsa(const std::string& nombre_dispositivo);

class MixerAlsa : public SistemaMixer {
 public:
  // The names of the output devices, in list order (SalidaAudio::Dispositivos).
  explicit MixerAlsa(std::function<std::vector<std::string>()> nombres_salida);
  std::unique_ptr<MixerAbierto> Abrir(int dispositivo) override;
  // Opens a control device by its ALSA name.
  std::unique_ptr<MixerAbierto> AbrirControl(const std::string& control);

 private:
  std::function<std::vector<std::string>()> nombres_;
};

}  // namespace zirko
