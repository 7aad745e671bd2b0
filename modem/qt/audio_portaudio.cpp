#include "modem/qt/audio_portaudio.h"

#include <portaudio.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <future>

#include "platform/program_log.h"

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

// PortAudio is initialised at the first need (a device list or a stream)
// and stays so until the program ends: each initialisation looks for
// devices through every host library, which takes tens of milliseconds and
// makes ALSA and JACK write their own messages, which go to the program's
// log. The device lists are built once, at that initialisation.
class SesionPa {
 public:
  static SesionPa& Una() {
    static SesionPa sesion;
    return sesion;
  }
  // The first initialisation on a thread of its own, while the program
  // builds its window; the first need waits for it.
  void IniciarAntes() {
    if (ok_ || previa_.valid()) return;
    previa_ = std::async(std::launch::async, [this] { Buscar(); });
  }
  bool Iniciar() {
    if (previa_.valid()) previa_.get();
    if (!ok_) Buscar();
    return ok_;
  }
  // Only while no stream is open.
  void Terminar() {
    if (previa_.valid()) previa_.get();
    if (!ok_ || streams_ > 0) return;
    Pa_Terminate();
    ok_ = false;
    entradas_.clear();
    salidas_.clear();
  }
  const std::vector<DispositivoPa>& Lista(bool entrada) const { return entrada ? entradas_ : salidas_; }
  void Abierto(int cambio) { streams_ += cambio; }
  ~SesionPa() {
    if (previa_.valid()) previa_.get();
    if (ok_) Pa_Terminate();
  }

 private:
  SesionPa() = default;
  void Buscar() {
    const std::string ruido = CapturarSalidaError([this] {
      ok_ = Pa_Initialize() == paNoError;
      if (!ok_) return;
      entradas_ = Listar(true);
      salidas_ = Listar(false);
    });
    Registrar("PortAudio", ruido);
  }
  static std::vector<DispositivoPa> Listar(bool entrada) {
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

  bool ok_ = false;
  std::atomic<int> streams_{0};
  std::vector<DispositivoPa> entradas_, salidas_;
  std::future<void> previa_;
};

bool AbrirStream(bool entrada, int dispositivo, int& canales, PaStreamCallback* cb, void* yo,
                 void** stream) {
  std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
  SesionPa& sesion = SesionPa::Una();
  if (!sesion.Iniciar()) return false;
  const std::vector<DispositivoPa>& lista = sesion.Lista(entrada);
  if (dispositivo < 0 || dispositivo >= static_cast<int>(lista.size())) return false;
  const DispositivoPa& d = lista[dispositivo];
  const PaDeviceInfo* info = Pa_GetDeviceInfo(d.indice);
  PaStreamParameters p{};
  p.device = d.indice;
  p.channelCount = entrada ? std::min(2, d.canales) : 2;
  p.sampleFormat = paInt16;
  // Room for three callbacks' worth in the host's buffer: a callback thread
  // held up on a busy machine neither loses input nor leaves a gap.
  p.suggestedLatency = std::max(entrada ? info->defaultHighInputLatency : info->defaultHighOutputLatency,
                                3.0 * kFramesPorLlamada / kFrecuenciaAudio);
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
  sesion.Abierto(+1);
  return true;
}

void CerrarStream(void*& stream) {
  if (!stream) return;
  std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
  Pa_AbortStream(static_cast<PaStream*>(stream));
  Pa_CloseStream(static_cast<PaStream*>(stream));
  stream = nullptr;
  SesionPa::Una().Abierto(-1);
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
  SesionPa& sesion = SesionPa::Una();
  if (!sesion.Iniciar()) return lista;
  for (const DispositivoPa& d : sesion.Lista(entrada)) lista.push_back({d.nombre, static_cast<int>(lista.size())});
  return lista;
}

void TerminarPortAudio() { SesionPa::Una().Terminar(); }

void IniciarPortAudioEnSegundoPlano() { SesionPa::Una().IniciarAntes(); }

int SalidaPorDefectoPortAudio() {
  SesionPa& sesion = SesionPa::Una();
  if (!sesion.Iniciar()) return -1;
  PaHostApiIndex api = Pa_HostApiTypeIdToHostApiIndex(paALSA);
  if (api < 0) api = Pa_GetDefaultHostApi();
  const PaHostApiInfo* info = Pa_GetHostApiInfo(api);
  if (!info) return -1;
  const std::vector<DispositivoPa>& lista = sesion.Lista(false);
  for (size_t i = 0; i < lista.size(); ++i)
    if (lista[i].indice == info->defaultOutputDevice) return static_cast<int>(i);
  return -1;
}

int NumeroPortAudio(bool entrada, int dispositivo) {
  SesionPa& sesion = SesionPa::Una();
  if (!sesion.Iniciar()) return -1;
  const std::vector<DispositivoPa>& lista = sesion.Lista(entrada);
  if (dispositivo < 0 || dispositivo >= static_cast<int>(lista.size())) return -1;
  return lista[dispositivo].indice;
}

std::mutex& CerrojoPortAudio() {
  static std::mutex m;
  return m;
}

void ContarStreamPortAudio(int cambio) { SesionPa::Una().Abierto(cambio); }

// ---- EntradaPortAudio -----------------------------------------------------

EntradaPortAudio::EntradaPortAudio(MessageBoxes& cajas) : EntradaAnillo(cajas) {
  UsarDespertador(DespertadorDeHilo());
}

EntradaPortAudio::~EntradaPortAudio() { Cerrar(); }

bool EntradaPortAudio::AbrirDispositivo(int dispositivo) {
  return AbrirStream(true, dispositivo, canales_, &EntradaPortAudio::Callback, this, &stream_);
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
  int canales = 2;
  return AbrirStream(false, dispositivo, canales, &SalidaPortAudio::Callback, this, &stream_);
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
