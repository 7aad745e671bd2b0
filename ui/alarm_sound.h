// The alarm sounds as data: the tone sequences of the main alarm and the
// event alarms, and the samples a sequence makes. Linux gives user programs
// no PC speaker, so each "speaker" tone is a sine tone played on the default
// sound output, with short fades at both ends so it starts and stops
// without a click.
#pragma once

#include <cstdint>
#include <vector>

namespace zirko {

// One speaker tone: whole hertz and milliseconds.
struct Tono {
  int hz = 0;
  int ms = 0;
  bool operator==(const Tono&) const = default;
};

enum class SonidoAlarma : uint8_t {
  Principal,    // ActivarAlarma with the speaker option
  ClusterSpot,  // AlarmaClusterSpot
  Callsign,     // AlarmaCallsign
  DXCC,         // AlarmaDXCC
  HiSWR,        // AlarmaHiSWR
};

// The tones of a sequence, in the order they sound.
std::vector<Tono> TonosDe(SonidoAlarma s);

// Samples in [-1, 1], interleaved when there is more than one channel.
struct SonidoPCM {
  int frecuencia = 48000;
  int canales = 1;
  std::vector<float> muestras;
  int64_t Frames() const { return canales > 0 ? static_cast<int64_t>(muestras.size()) / canales : 0; }
};

inline constexpr int kFrecuenciaTonos = 48000;
inline constexpr float kAmplitudTonos = 0.5f;  // -6 dBFS
inline constexpr int kFundidoTonosMs = 5;      // raised-cosine fade in and out

// The tones one after another, mono, each exactly its duration long, each
// faded in and out (a tone shorter than two fades fades over half its length).
SonidoPCM SintetizarTonos(const std::vector<Tono>& tonos, int frecuencia = kFrecuenciaTonos);

}  // namespace zirko
