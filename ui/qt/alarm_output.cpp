/*
 * Plays alarm blocks on the sound server when one answers, else on PortAudio's default output,
 * each time after asking whether the sound may be heard there. The names and the device number are
 * left behind by Nombre, Dirigir and PonerModem; the player's thread then runs Abrir, Escribir for
 * each block and Cerrar, with either pulse_ or stream_ set while a stream is open. Sound files
 * come in as blocks through a libsndfile source. Refusals and failures go back to the program as
 * queued calls.
 */
#include "ui/qt/alarm_output.h"

#include <portaudio.h>
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "modem/qt/audio_portaudio.h"
#include "platform/program_log.h"
#include "ui/qt/alarm_destination.h"

namespace zirko {

namespace {

// The check again every this many blocks while a stream plays (about half a
// second): the modem's stream may have been moved onto the alarm's sink.
constexpr int kBloquesEntreComprobaciones = 24;

// Meant for a destination whose Suena() was false: the modem verdict is worded here from the
// output's name, other verdicts bring their reason in motivo.
std::string MotivoSilencio(const DestinoAlarma& d) {
  if (d.veredicto == DestinoAlarma::Veredicto::Modem)
    return "\"" + d.salida + "\" is where the modem's output goes";
  return d.motivo;
}

}  // namespace

// Defined here, where ClientePulse is complete: the header only declares it, and the unique_ptr
// member needs the whole type to delete it.
SalidaAlarma::SalidaAlarma() = default;

SalidaAlarma::~SalidaAlarma() { Cerrar(false); }

void SalidaAlarma::Dirigir(const std::string& nombre) {
  std::lock_guard<std::mutex> l(m_);
  elegido_ = nombre;
}

void SalidaAlarma::PonerModem(const std::string& nombre) {
  std::lock_guard<std::mutex> l(m_);
  modem_ = nombre;
}

// The lock is released on return: m_ is not recursive, so Nombre can lock it again after calling
// this.
SalidaAlarma::Nombres SalidaAlarma::Leer() const {
  std::lock_guard<std::mutex> l(m_);
  return {nombre_, elegido_, modem_};
}

std::string SalidaAlarma::Modem() const { return Leer().modem; }

std::string SalidaAlarma::Nombre() const {
  // With a chosen sink PortAudio is not asked, and nombre_ and numero_ keep their last values.
  if (const std::string elegido = Leer().elegido; !elegido.empty()) return elegido;
  // Found again at each call: PortAudio numbers its devices afresh when it
  // is initialised again for a sound card plugged in meanwhile.
  const std::vector<DispositivoAudio> lista = DispositivosPortAudio(false);
  const int i = SalidaPorDefectoPortAudio();
  std::string nombre;
  if (i >= 0 && i < static_cast<int>(lista.size())) nombre = lista[static_cast<size_t>(i)].nombre;
  // i is a place in the list of outputs, numero_ PortAudio's own number for that device; with -1
  // Abrir has no device to open.
  numero_ = i >= 0 ? NumeroPortAudio(false, i) : -1;
  std::lock_guard<std::mutex> l(m_);
  nombre_ = nombre;
  return nombre;
}

bool SalidaAlarma::Permitida(ClientePulse& c, DestinoAlarma& d) const {
  d = DestinoEnPulse(c, Modem());
  return d.Suena();
}

DestinoAlarma SalidaAlarma::Destino() const {
  const Nombres n = Leer();
  DestinoAlarma d;
  ClientePulse c;
  std::string error;
  if (c.Conectar(error)) {
    if (!c.CrearStream(48000, 1, n.elegido, error)) {
      d.veredicto = DestinoAlarma::Veredicto::Desconocida;
      d.motivo = "the sound server refused the alarm's stream (" + error + ")";
      return d;
    }
    Permitida(c, d);
    return d;
  }
  if (!n.elegido.empty()) {
    d.veredicto = DestinoAlarma::Veredicto::Desconocida;
    d.motivo = "the sound server does not answer";
    return d;
  }
  return DestinoEnALSA(n.salida, n.modem);
}

bool SalidaAlarma::Abrir(int frecuencia, int canales, std::string& error) {
  // Before any lock is taken: Cerrar may lock CerrojoPortAudio itself, and one thread must not
  // lock a std::mutex twice.
  Cerrar(false);
  const Nombres n = Leer();
  DestinoAlarma d;
  auto callar = [&] {
    error = "not played: " + MotivoSilencio(d);
    if (al_callar) al_callar(d);
    return false;
  };
  auto c = std::make_unique<ClientePulse>();
  std::string sin_servidor;
  if (c->Conectar(sin_servidor)) {
    if (!c->CrearStream(frecuencia, canales, n.elegido, error)) return false;
    // The order matters: the stream is still corked while its sink is checked, so a refusal comes
    // before any sound.
    if (!Permitida(*c, d)) return callar();
    if (!c->Descorchar()) {
      error = "the sound server did not start the alarm's stream";
      return false;
    }
    pulse_ = std::move(c);
    bloques_ = 0;
    return true;
  }
  c.reset();
  // A chosen sink exists only on the server; falling back to ALSA's default would sound somewhere
  // else.
  if (!n.elegido.empty()) {
    error = "the sound server does not answer (" + sin_servidor + ")";
    return false;
  }
  d = DestinoEnALSA(n.salida, n.modem);
  if (!d.Suena()) return callar();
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
  // No callback is given, which is what lets Escribir use the blocking Pa_WriteStream.
  PaError e = Pa_OpenStream(&s, nullptr, &p, frecuencia, paFramesPerBufferUnspecified, paClipOff, nullptr, nullptr);
  if (e == paNoError) {
    e = Pa_StartStream(s);
    // stream_ is set only after a successful start, so Cerrar would not know of this stream and it
    // is closed here.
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

bool SalidaAlarma::Escribir(const float* muestras, int64_t frames) {
  if (pulse_) {
    if (++bloques_ >= kBloquesEntreComprobaciones) {
      bloques_ = 0;
      // Only the streams there are now: the modem's device is not opened
      // for this look.
      DestinoAlarma d;
      // Permitida runs only when another stream of the process already shares the alarm's sink; it
      // then confirms the verdict and fills d for the log.
      if (pulse_->SumiderosDelProceso().count(pulse_->SumideroStream()) > 0 && !Permitida(*pulse_, d)) {
        Registrar("Alarm", "alarm cut: " + MotivoSilencio(d));
        if (al_callar) al_callar(d);
        return false;
      }
    }
    return pulse_->Escribir(muestras, frames);
  }
  if (!stream_) return false;
  const PaError e = Pa_WriteStream(static_cast<PaStream*>(stream_), muestras, static_cast<unsigned long>(frames));
  // An underflow says the output ran dry before this block; the block itself was taken, so playing
  // goes on.
  return e == paNoError || e == paOutputUnderflowed;
}

void SalidaAlarma::Cerrar(bool drenar) {
  if (pulse_) {
    pulse_->CerrarStream(drenar);
    pulse_.reset();
  }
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
  // Balances the +1 in Abrir; the early return above keeps a second Cerrar from counting again.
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
  // Counts frames, not samples, and gives 0 at the end or on a read error. destino must hold
  // frames times Canales() floats.
  int64_t Leer(float* destino, int64_t frames) override {
    if (info_.channels <= 2) return std::max<sf_count_t>(0, sf_readf_float(f_, destino, frames));
    tmp_.resize(static_cast<size_t>(frames * info_.channels));
    const sf_count_t n = std::max<sf_count_t>(0, sf_readf_float(f_, tmp_.data(), frames));
    for (sf_count_t i = 0; i < n; ++i) {
      // With 6 channels, frame 1 starts at tmp_[6]: samples 6 and 7 go to destino[2] and
      // destino[3], and the other four are dropped.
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
    // No FuenteSndfile owns f yet, so it is closed by hand; once one is made, its destructor does
    // it.
    sf_close(f);
    error = "it holds no sound";
    return nullptr;
  }
  return std::make_unique<FuenteSndfile>(f, info);
}

ReproductorDelPrograma::ReproductorDelPrograma() {
  auto callar = [this](const DestinoAlarma& d) {
    // Moves the call to the thread contexto_ lives in. d is captured by value because the caller's
    // may be gone by the time it runs.
    QMetaObject::invokeMethod(
        &contexto_,
        [this, d] {
          if (al_callar) al_callar(d);
        },
        Qt::QueuedConnection);
  };
  salida_.al_callar = callar;
  otra_.al_callar = callar;
  // Only sonidos_ needs this: otros_ is given tones, never files.
  sonidos_.cola().al_fallar = [this](const std::string&) {
    QMetaObject::invokeMethod(
        &contexto_,
        [this] {
          if (al_fallar_archivo) al_fallar_archivo();
        },
        Qt::QueuedConnection);
  };
}

}  // namespace zirko
