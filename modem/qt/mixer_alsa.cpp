/*
 * Gives the modem's volume and mute controls access to an ALSA card. An output device's index
 * becomes its name, the name a control device, and that an opened and loaded mixer, handed to the
 * caller as an object that owns the handle. Each later call looks its element up again by name, so
 * no element pointer is kept between calls.
 */
#include "modem/qt/mixer_alsa.h"

#include <alsa/asoundlib.h>

#include <cmath>

#include "platform/numbers.h"
#include <regex>

namespace zirko {

namespace {

class MixerAlsaAbierto : public MixerAbierto {
 public:
  explicit MixerAlsaAbierto(snd_mixer_t* m) : m_(m) {}
  ~MixerAlsaAbierto() override { snd_mixer_close(m_); }

  bool BuscarControl(LineaMixer linea, ControlMixer control) override {
    return Elemento(linea, control) != nullptr;
  }

  // Returns -1 for a missing control or an ALSA error. Only the front left channel is read, while
  // EscribirValor sets all channels.
  int64_t LeerValor(LineaMixer linea, ControlMixer control) override {
    snd_mixer_elem_t* e = Elemento(linea, control);
    if (!e) return -1;
    if (control == ControlMixer::Silencio) {
      int activo = 0;
      if (snd_mixer_selem_get_playback_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &activo) < 0) return -1;
      // The switch is on when sound passes, so its sense is inverted: 1 means muted.
      return activo ? 0 : 1;
    }
    long minimo = 0, maximo = 0, v = 0;
    // An empty range is refused, since the scaling below divides by its width.
    if (snd_mixer_selem_get_playback_volume_range(e, &minimo, &maximo) < 0 || maximo <= minimo) return -1;
    if (snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &v) < 0) return -1;
    // With a range of 0 to 87, step 64 reads as 48210, and writing 48210 gives step 64 again.
    return static_cast<int64_t>(
        RedondearPar(static_cast<double>(v - minimo) * 65535.0 / static_cast<double>(maximo - minimo)));
  }

  bool EscribirValor(LineaMixer linea, ControlMixer control, uint32_t valor) override {
    snd_mixer_elem_t* e = Elemento(linea, control);
    if (!e) return false;
    if (control == ControlMixer::Silencio) {
      return snd_mixer_selem_set_playback_switch_all(e, valor ? 0 : 1) >= 0;
    }
    long minimo = 0, maximo = 0;
    if (snd_mixer_selem_get_playback_volume_range(e, &minimo, &maximo) < 0 || maximo <= minimo) return false;
    double f = std::min<uint32_t>(valor, 65535) / 65535.0;
    long v = minimo + static_cast<long>(RedondearPar(f * static_cast<double>(maximo - minimo)));
    return snd_mixer_selem_set_playback_volume_all(e, v) >= 0;
  }

 private:
  snd_mixer_elem_t* Buscar(const char* nombre, ControlMixer control) {
    snd_mixer_selem_id_t* id;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, nombre);
    snd_mixer_elem_t* e = snd_mixer_find_selem(m_, id);
    if (!e) return nullptr;
    // An element that lacks the wanted switch or volume counts as missing, so that Elemento can go
    // on to its next name.
    bool tiene = control == ControlMixer::Silencio ? snd_mixer_selem_has_playback_switch(e)
                                                   : snd_mixer_selem_has_playback_volume(e);
    return tiene ? e : nullptr;
  }

  snd_mixer_elem_t* Elemento(LineaMixer linea, ControlMixer control) {
    switch (linea) {
      case LineaMixer::WaveOut: {
        // Volume and mute are chosen separately: when "PCM" has a volume but no switch, the volume
        // comes from "PCM" and the mute from "Master". "Master" is then not offered as the
        // speakers' switch too.
        snd_mixer_elem_t* e = Buscar("PCM", control);
        return e ? e : Buscar("Master", control);
      }
      case LineaMixer::Altavoces: {
        if (control != ControlMixer::Silencio) return nullptr;
        if (snd_mixer_elem_t* e = Buscar("Speaker", control)) return e;
        // With the wave-out on "PCM", "Master" is the speakers' switch.
        return Buscar("PCM", ControlMixer::Silencio) ? Buscar("Master", control) : nullptr;
      }
      case LineaMixer::Microfono:
        return control == ControlMixer::Silencio ? Buscar("Mic", control) : nullptr;
      case LineaMixer::Linea:
        return control == ControlMixer::Silencio ? Buscar("Line", control) : nullptr;
      case LineaMixer::CD:
        return control == ControlMixer::Silencio ? Buscar("CD", control) : nullptr;
      case LineaMixer::Sintetizador:
        return control == ControlMixer::Silencio ? Buscar("Synth", control) : nullptr;
    }
    return nullptr;
  }

  snd_mixer_t* m_;
};

}  // namespace

std::string ControlAlsa(const std::string& nombre) {
  // The mixer belongs to the card, so the device number is dropped: "USB Audio (hw:1,0)" gives
  // "hw:1".
  static const std::regex hw(R"(\(hw:(\d+),\d+\)\s*$)");
  std::smatch m;
  if (std::regex_search(nombre, m, hw)) return "hw:" + m[1].str();
  return nombre;
}

MixerAlsa::MixerAlsa(std::function<std::vector<std::string>()> nombres_salida)
    : nombres_(std::move(nombres_salida)) {}

std::unique_ptr<MixerAbierto> MixerAlsa::Abrir(int dispositivo) {
  if (!nombres_ || dispositivo < 0) return nullptr;
  // The list is fetched at each opening, so the index is checked against the devices present now.
  std::vector<std::string> nombres = nombres_();
  if (dispositivo >= static_cast<int>(nombres.size())) return nullptr;
  return AbrirControl(ControlAlsa(nombres[dispositivo]));
}

std::unique_ptr<MixerAbierto> MixerAlsa::AbrirControl(const std::string& control) {
  snd_mixer_t* m = nullptr;
  if (snd_mixer_open(&m, 0) < 0) return nullptr;
  // The order matters: the simple elements are registered on an attached card, and can be found
  // only after the load. Until the object below takes the handle, a failure has to close it here.
  if (snd_mixer_attach(m, control.c_str()) < 0 || snd_mixer_selem_register(m, nullptr, nullptr) < 0 ||
      snd_mixer_load(m) < 0) {
    snd_mixer_close(m);
    return nullptr;
  }
  return std::make_unique<MixerAlsaAbierto>(m);
}

}  // namespace zirko
