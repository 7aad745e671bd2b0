#include "modem/qt/audio_portaudio.h"

#include <portaudio.h>

#include <QCoreApplication>
#include <algorithm>

namespace zirko {

namespace {

// Frames per callback: one block (0.128 s), so each callback thread wakes
// about 8 times a second rather than at the host's smallest period.
constexpr unsigned long kFramesPorLlamada = kFramesBloque;

struct DispositivoPa {
  std::string nombre;
  PaDeviceIndex indice;
  int canales;
};

// PortAudio must be initialised around every use; calls nest.
class SesionPa {
 public:
  SesionPa() : ok_(Pa_Initialize() == paNoError) {}
  ~SesionPa() {
    if (ok_) Pa_Terminate();
  }
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

// Needs an initialised PortAudio.
std::vector<DispositivoPa> ListaPa(bool entrada) {
  std::vector<DispositivoPa> lista;
  PaHostApiIndex api = Pa_HostApiTypeIdToHostApiIndex(paALSA);
  if (api < 0) api = Pa_GetDefaultHostApi();
  int n = Pa_GetDeviceCount();
  for (PaDeviceIndex i = 0; i < n; ++i) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
    if (!info || info->hostApi != api) continue;
    int canales = entrada ? info->maxInputChannels : info->maxOutputChannels;
    if (canales < 1) continue;
    lista.push_back({info->name ? info->name : "", i, canales});
  }
  return lista;
}

bool AbrirStream(bool entrada, int dispositivo, int& canales, PaStreamCallback* cb, void* yo,
                 void** stream) {
  std::vector<DispositivoPa> lista = ListaPa(entrada);
  if (dispositivo < 0 || dispositivo >= static_cast<int>(lista.size())) return false;
  const DispositivoPa& d = lista[dispositivo];
  const PaDeviceInfo* info = Pa_GetDeviceInfo(d.indice);
  PaStreamParameters p{};
  p.device = d.indice;
  p.channelCount = entrada ? std::min(2, d.canales) : 2;
  p.sampleFormat = paInt16;
  p.suggestedLatency = entrada ? info->defaultHighInputLatency : info->defaultHighOutputLatency;
  canales = p.channelCount;  // read by the callback, so set before the stream starts
  PaStream* s = nullptr;
  PaError e = Pa_OpenStream(&s, entrada ? &p : nullptr, entrada ? nullptr : &p, kFrecuenciaAudio,
                            kFramesPorLlamada, paNoFlag, cb, yo);
  if (e != paNoError) return false;
  if (Pa_StartStream(s) != paNoError) {
    Pa_CloseStream(s);
    return false;
  }
  *stream = s;
  return true;
}

void CerrarStream(void*& stream) {
  if (!stream) return;
  Pa_AbortStream(static_cast<PaStream*>(stream));
  Pa_CloseStream(static_cast<PaStream*>(stream));
  stream = nullptr;
  Pa_Terminate();
}

// The wake-up for a callback thread; without a Qt application there is no
// event loop to wake, and the ring is only polled.
class DespertadorNulo : public Despertador {
 public:
  void Senalar() override {}
};

std::unique_ptr<Despertador> DespertadorDeHilo() {
  if (QCoreApplication::instance()) {
    auto d = std::make_unique<DespertadorHilo>();
    if (d->Valido()) return d;
  }
  return std::make_unique<DespertadorNulo>();
}

}  // namespace

std::vector<DispositivoAudio> DispositivosPortAudio(bool entrada) {
  std::vector<DispositivoAudio> lista;
  SesionPa sesion;
  if (!sesion.Ok()) return lista;
  for (const DispositivoPa& d : ListaPa(entrada)) {
    lista.push_back({d.nombre, static_cast<int>(lista.size())});
  }
  return lista;
}

// ---- EntradaPortAudio -----------------------------------------------------

EntradaPortAudio::EntradaPortAudio(MessageBoxes& cajas) : EntradaAnillo(cajas) {
  UsarDespertador(DespertadorDeHilo());
}

EntradaPortAudio::~EntradaPortAudio() { Cerrar(); }

bool EntradaPortAudio::AbrirDispositivo(int dispositivo) {
  if (Pa_Initialize() != paNoError) return false;
  if (!AbrirStream(true, dispositivo, canales_, &EntradaPortAudio::Callback, this, &stream_)) {
    Pa_Terminate();
    return false;
  }
  return true;
}

void EntradaPortAudio::CerrarDispositivo() { CerrarStream(stream_); }

int EntradaPortAudio::Callback(const void* entrada, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                               unsigned long, void* yo) {
  auto* self = static_cast<EntradaPortAudio*>(yo);
  if (entrada &&
      self->anillo_.Escribir(static_cast<const int16_t*>(entrada), static_cast<int>(frames), self->canales_) > 0) {
    self->BloquesListos();
  }
  return paContinue;
}

// ---- SalidaPortAudio ------------------------------------------------------

SalidaPortAudio::SalidaPortAudio(MessageBoxes& cajas) : SalidaAnillo(cajas) {
  UsarDespertador(DespertadorDeHilo());
}

SalidaPortAudio::~SalidaPortAudio() { Cerrar(); }

bool SalidaPortAudio::AbrirDispositivo(int dispositivo) {
  if (Pa_Initialize() != paNoError) return false;
  int canales = 2;
  if (!AbrirStream(false, dispositivo, canales, &SalidaPortAudio::Callback, this, &stream_)) {
    Pa_Terminate();
    return false;
  }
  return true;
}

void SalidaPortAudio::CerrarDispositivo() { CerrarStream(stream_); }

void SalidaPortAudio::DetenerDispositivo() {
  if (stream_) Pa_AbortStream(static_cast<PaStream*>(stream_));
}

void SalidaPortAudio::ReanudarDispositivo() {
  if (stream_) Pa_StartStream(static_cast<PaStream*>(stream_));
}

int SalidaPortAudio::Callback(const void*, void* salida, unsigned long frames, const PaStreamCallbackTimeInfo*,
                              unsigned long, void* yo) {
  auto* self = static_cast<SalidaPortAudio*>(yo);
  if (self->anillo_.Reproducir(static_cast<int16_t*>(salida), static_cast<int>(frames)) > 0) {
    self->BuffersTerminados();
  }
  return paContinue;
}

}  // namespace zirko
