#include "ui/qt/alarm_output.h"

#include <portaudio.h>
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "modem/qt/audio_portaudio.h"

namespace zirko {

void SalidaPorDefecto::Dirigir(const std::string& nombre) { elegido_ = nombre; }

std::string SalidaPorDefecto::Nombre() const {
  // Found again at each call: PortAudio numbers its devices afresh when it
  // is initialised again for a sound card plugged in meanwhile.
  const std::vector<DispositivoAudio> lista = DispositivosPortAudio(false);
  int i = elegido_.empty() ? SalidaPorDefectoPortAudio() : -1;
  for (size_t k = 0; k < lista.size() && !elegido_.empty(); ++k)
    if (lista[k].nombre == elegido_) i = static_cast<int>(k);
  nombre_.clear();
  if (i >= 0 && i < static_cast<int>(lista.size())) nombre_ = lista[static_cast<size_t>(i)].nombre;
  numero_ = i >= 0 ? NumeroPortAudio(false, i) : -1;
  return nombre_;
}

bool SalidaPorDefecto::Abrir(int frecuencia, int canales, std::string& error) {
  Cerrar(false);
  std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
  const int numero = numero_;
  const PaDeviceInfo* info = numero >= 0 ? Pa_GetDeviceInfo(numero) : nullptr;
  if (!info) {
    error = "there is no default sound output";
    return false;
  }
  PaStreamParameters p{};
  p.device = numero;
  p.channelCount = canales;
  p.sampleFormat = paFloat32;
  p.suggestedLatency = info->defaultHighOutputLatency;
  PaStream* s = nullptr;
  PaError e = Pa_OpenStream(&s, nullptr, &p, frecuencia, paFramesPerBufferUnspecified, paClipOff, nullptr, nullptr);
  if (e == paNoError) {
    e = Pa_StartStream(s);
    if (e != paNoError) Pa_CloseStream(s);
  }
  if (e != paNoError) {
    error = Pa_GetErrorText(e);
    return false;
  }
  stream_ = s;
  ContarStreamPortAudio(+1);
  return true;
}

bool SalidaPorDefecto::Escribir(const float* muestras, int64_t frames) {
  if (!stream_) return false;
  const PaError e = Pa_WriteStream(static_cast<PaStream*>(stream_), muestras, static_cast<unsigned long>(frames));
  return e == paNoError || e == paOutputUnderflowed;
}

void SalidaPorDefecto::Cerrar(bool drenar) {
  if (!stream_) return;
  auto* s = static_cast<PaStream*>(stream_);
  // Stopping waits for the queued sound to play out; only the closing
  // touches what other streams share.
  if (drenar)
    Pa_StopStream(s);
  else
    Pa_AbortStream(s);
  std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
  Pa_CloseStream(s);
  stream_ = nullptr;
  ContarStreamPortAudio(-1);
}

namespace {

// At most two channels reach the output: the first two of a file with more.
class FuenteSndfile : public FuenteBloques {
 public:
  FuenteSndfile(SNDFILE* f, const SF_INFO& info) : f_(f), info_(info) {}
  ~FuenteSndfile() override { sf_close(f_); }
  int Frecuencia() const override { return info_.samplerate; }
  int Canales() const override { return std::min(info_.channels, 2); }
  int64_t Leer(float* destino, int64_t frames) override {
    if (info_.channels <= 2) return std::max<sf_count_t>(0, sf_readf_float(f_, destino, frames));
    tmp_.resize(static_cast<size_t>(frames * info_.channels));
    const sf_count_t n = std::max<sf_count_t>(0, sf_readf_float(f_, tmp_.data(), frames));
    for (sf_count_t i = 0; i < n; ++i) {
      destino[2 * i] = tmp_[static_cast<size_t>(i * info_.channels)];
      destino[2 * i + 1] = tmp_[static_cast<size_t>(i * info_.channels + 1)];
    }
    return n;
  }

 private:
  SNDFILE* f_;
  SF_INFO info_;
  std::vector<float> tmp_;
};

}  // namespace

std::unique_ptr<FuenteBloques> AbrirArchivoSonido(const std::string& ruta, std::string& error) {
  SF_INFO info{};
  SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info);
  if (!f) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(f);
    error = "it holds no sound";
    return nullptr;
  }
  return std::make_unique<FuenteSndfile>(f, info);
}

ReproductorDelPrograma::ReproductorDelPrograma() {
  sonidos_.cola().al_fallar = [this](const std::string&) {
    QMetaObject::invokeMethod(
        &contexto_,
        [this] {
          if (AlFallarArchivo) AlFallarArchivo();
        },
        Qt::QueuedConnection);
  };
}

}  // namespace zirko
