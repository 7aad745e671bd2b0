// The sound card through PortAudio (ALSA host API): the program's input and
// output devices. PortAudio's callback thread only moves samples between the
// stream and the ring and wakes the UI thread through an eventfd; the UI
// thread reads and refills the ring. Create these on the UI thread, after
// the QCoreApplication.
//
//   EntradaPortAudio entrada(cajas);
//   entrada.Dispositivos();   // list index = device number (stable order)
//   entrada.SetAvisoBloque([&] { receptor.CicloRX(); });
//   entrada.Abrir(indice);    // falls back to device 0, else the error box
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "modem/qt/audio_device.h"
#include "modem/qt/audio_pulse.h"

struct PaStreamCallbackTimeInfo;

namespace zirko {

// The PortAudio devices that can record (entrada) or play, in PortAudio's
// order, which follows the ALSA card order and is stable while the set of
// cards does not change.
// Built at PortAudio's first initialisation in the process, and again by
// BuscarDispositivosPortAudio.
std::vector<DispositivoAudio> DispositivosPortAudio(bool entrada);
// Looks for the devices there are now without touching the open streams:
// the search runs in the child process set by UsarListadorPortAudio (the
// program itself; its library messages go to the log) while the event loop
// goes on. Returns false while it runs: `done` runs on the UI thread once
// the lists are its answer, or once it failed or was killed for not ending
// within the limit (the lists then stay as they are); a search asked for
// meanwhile waits for the same end. Returns true, and `done` never runs,
// when there is nothing to wait for: the lists are PortAudio's first look
// at the devices, which no search has used yet, or there is no child
// program (or no event loop) and they stay as they are. A device found this
// way that the process's PortAudio does not know yet opens once no stream
// is open.
bool BuscarDispositivosPortAudio(std::function<void()> done);
// What of the sound libraries' messages during a search goes to the log:
// each line once, without ALSA's and JACK's reports of the configurations
// they try and do not find on this computer (PCM aliases, cards, a JACK
// server), which every search writes by the dozen. What is left (PulseAudio
// out of reach, a device that fails) is what tells why a device is missing.
std::string MensajesUtilesPortAudio(const std::string& mensajes);
inline constexpr int kEsperaListadorMs = 10000;
void UsarListadorPortAudio(const std::string& programa, int limit_ms = kEsperaListadorMs);
// The child's side, `programa --list-sound-devices`, the program's first
// and only argument: one line per device on
// standard output, "I" (input) or "O", its channels and its name, separated
// by tabs. Returns the process's exit status.
int ListarDispositivosPortAudio();
inline constexpr const char* kArgumentoListarDispositivos = "--list-sound-devices";
// Ends PortAudio when no stream is open, so that the next need initialises
// it (and lists the devices) again.
void TerminarPortAudio();
// Starts PortAudio's initialisation (and the device search) on a thread of
// its own; the first list or stream waits for it. The program calls it
// first thing, so that the search runs while the window is built.
void IniciarPortAudioEnSegundoPlano();

// For the program's other streams (the alarm sounds): the list index of the
// default output device, -1 when there is none; PortAudio's own number of a
// list entry, -1 when there is none; the lock every stream's opening,
// starting, stopping and closing takes (PortAudio's are not safe from two
// threads at once); and the count of open streams, which TerminarPortAudio
// respects. Each initialises PortAudio when needed.
int SalidaPorDefectoPortAudio();
int NumeroPortAudio(bool entrada, int dispositivo);
std::mutex& CerrojoPortAudio();
void ContarStreamPortAudio(int cambio);

// ALSA's "pulse" device is recorded straight from the PulseAudio server
// (GrabacionPulse): the same source, one thread and one wake-up per block
// instead of the ALSA plugin's and PortAudio's; through PortAudio as any
// other device when no server answers.
inline constexpr const char* kDispositivoPulse = "pulse";

class EntradaPortAudio : public EntradaAnillo {
 public:
  explicit EntradaPortAudio(MessageBoxes& cajas);
  ~EntradaPortAudio() override;
  std::vector<DispositivoAudio> Dispositivos() const override { return DispositivosPortAudio(true); }
  // The open device is recorded from the PulseAudio server itself.
  bool GrabaDePulse() const { return pulse_.Abierta(); }

 protected:
  bool AbrirDispositivo(int dispositivo) override;
  void CerrarDispositivo() override;
  // The stream's callback fills the ring on its own.
  void DespuesDeLeer() override {}

 private:
  static int Callback(const void* entrada, void* salida, unsigned long frames, const PaStreamCallbackTimeInfo* tiempo,
                      unsigned long flags, void* yo);
  void* stream_ = nullptr;
  int canales_ = 2;
  GrabacionPulse pulse_;
};

class SalidaPortAudio : public SalidaAnillo {
 public:
  explicit SalidaPortAudio(MessageBoxes& cajas);
  ~SalidaPortAudio() override;
  std::vector<DispositivoAudio> Dispositivos() const override { return DispositivosPortAudio(false); }

 protected:
  bool AbrirDispositivo(int dispositivo) override;
  void CerrarDispositivo() override;
  void DetenerDispositivo() override;
  void ReanudarDispositivo() override;
  // The stream's callback takes queued buffers on its own.
  void AntesDeEncolar() override {}
  void DespuesDeEncolar() override {}

 private:
  static int Callback(const void* entrada, void* salida, unsigned long frames, const PaStreamCallbackTimeInfo* tiempo,
                      unsigned long flags, void* yo);
  void* stream_ = nullptr;
};

}  // namespace zirko
