// Where an alarm sounds, asked of the sound system each time, never judged
// by device names: the alarm plays only where the modem's output does not
// reach, since a tone there would be transmitted.
//
// With a sound server (PulseAudio, or PipeWire's PulseAudio server) the
// alarm is a stream of its own, with an identity and a role of its own
// (application "Zirko alarms", media.role "event", as the desktop's event
// sounds are), so the server's per-stream memory never moves it with the
// modem's stream. The server says which sink the alarm's stream went to
// and which sink the modem's stream is on; while the modem plays nothing
// its device is opened for a moment, never started, and the server says
// where that stream went. Without a server, ALSA says which card and device
// each of the two opens.
//
//   ClientePulse c;
//   if (c.Conectar(error)) {
//     c.CrearStream(48000, 1, "", error);       // corked: nothing sounds yet
//     DestinoAlarma d = DestinoEnPulse(c, "pulse");
//     if (d.Suena()) c.Descorchar();
//   }
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/alarm_player.h"

struct pa_mainloop;
struct pa_context;
struct pa_stream;

namespace zirko {

// The alarm stream's identity on the sound server.
inline constexpr const char* kAplicacionAlarmas = "Zirko alarms";
inline constexpr const char* kIdAplicacionAlarmas = "zirko.alarms";
inline constexpr const char* kStreamAlarma = "Zirko alarm";
inline constexpr const char* kRolAlarma = "event";
// A property every alarm stream carries, so that the program's own alarm
// streams are never taken for the modem's.
inline constexpr const char* kMarcaAlarma = "zirko.alarm";

// A sink as the server describes it; card and device -1 when it is no ALSA
// device's.
struct SumideroPulse {
  uint32_t indice = 0;
  std::string nombre, descripcion;
  int tarjeta = -1, dispositivo = -1;
};

// A connection of the alarms to the sound server, run on the thread that
// uses it (a main loop of its own, iterated while it waits).
class ClientePulse {
 public:
  ClientePulse() = default;
  ~ClientePulse();
  ClientePulse(const ClientePulse&) = delete;
  ClientePulse& operator=(const ClientePulse&) = delete;

  // False when no server answers within `espera_ms` (ALSA is asked then).
  bool Conectar(std::string& error, int espera_ms = 2000);
  // A corked playback stream of float samples with the alarm's identity, on
  // the sink of that name ("" where the server puts it). Nothing sounds
  // until Descorchar.
  bool CrearStream(int frecuencia, int canales, const std::string& sumidero, std::string& error);
  // The sink the stream is on (PA_INVALID_INDEX when none).
  uint32_t SumideroStream() const;
  std::vector<SumideroPulse> Sumideros();
  // The sinks of this process's playback streams other than the alarms'.
  std::set<uint32_t> SumiderosDelProceso();
  bool Descorchar();
  // Waits until the server takes the frames; false when the stream failed.
  bool Escribir(const float* muestras, int64_t frames);
  // drenar: what was written plays out first.
  void CerrarStream(bool drenar);

 private:
  template <class F>
  bool Esperar(F listo, int espera_ms);

  pa_mainloop* bucle_ = nullptr;
  pa_context* contexto_ = nullptr;
  pa_stream* stream_ = nullptr;
  int canales_ = 1;
};

// The ALSA name of a device of PortAudio's lists: "hw:1,0" for
// "USB Audio CODEC: - (hw:1,0)", the name itself for a plugin ("pulse").
std::string NombreALSA(const std::string& portaudio);

// The stream's sink against the modem's: the modem's playback streams the
// server has now, else the modem's device (its PortAudio name) opened for a
// moment; a device that goes straight to a card is matched against the
// sinks' ALSA card and device.
DestinoAlarma DestinoEnPulse(ClientePulse& c, const std::string& modem);

// Without a sound server: the card and device ALSA opens for each.
DestinoAlarma DestinoEnALSA(const std::string& alarma, const std::string& modem);

}  // namespace zirko
