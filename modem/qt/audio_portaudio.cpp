#include "modem/qt/audio_portaudio.h"

#include <portaudio.h>

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <future>
#include <set>
#include <string_view>
#include <utility>

#include "platform/program_log.h"

namespace zirko {

namespace {

// Frames per callback: one block (0.128 s), so each callback thread wakes
// about 8 times a second rather than at the host's smallest period.
constexpr unsigned long kFramesPorLlamada = kFramesBloque;

// A device of the lists; `indice` is paNoDevice for one that came after
// PortAudio's initialisation in this process.
struct DispositivoPa {
  std::string nombre;
  PaDeviceIndex indice;
  int canales;
};

// The devices PortAudio offers on its ALSA host (or the default host).
// The search's messages that only say a configuration was tried and is not
// there.
bool EsRuidoDeBusqueda(std::string_view l) {
  if (l.starts_with("ALSA lib ")) return l.find("pulse") == std::string_view::npos;
  for (std::string_view jack : {"jack server is not running", "Cannot connect to server", "JackShmReadWritePtr"})
    if (l.find(jack) != std::string_view::npos) return true;
  return false;
}

std::vector<DispositivoPa> Listar(bool entrada) {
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

// PortAudio is initialised at the first need (a device list or a stream)
// and stays so while a stream is open: each initialisation looks for
// devices through every host library, which takes tens of milliseconds and
// makes ALSA and JACK write their own messages, which go to the program's
// log. Ending it would close every stream, and it only sees the devices
// there were when it started; so a fresh search (the sound-card window's
// opening) runs in a child process, the program itself with
// kArgumentoListarDispositivos, while the event loop goes on, and the lists
// take its answer when it comes. A device of the fresh lists that this
// process's PortAudio does not know is opened after initialising PortAudio
// again, done only while no stream is open.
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
  void SetListador(std::string programa, int limit_ms) {
    listador_ = std::move(programa);
    limit_ms_ = limit_ms;
  }
  // Starts a search in the child process, or joins the one under way: false
  // then, and `done` runs on the UI thread once it ended. True (and `done`
  // never runs) when there is nothing to wait for: the lists are fresh, or
  // no search can run and they stay as they are.
  bool Refrescar(std::function<void()> done) {
    if (!Iniciar()) return true;
    // The lists of an initialisation that no search has used yet are fresh.
    if (std::exchange(frescas_, false)) return true;
    if (listador_.empty() || !QCoreApplication::instance()) return true;
    waiting_.push_back(std::move(done));
    if (!child_) StartChild();
    return false;
  }
  // Initialises PortAudio again when no stream is open, so that it sees
  // the devices there are now; the lists keep their order and names.
  bool Reiniciar() {
    if (streams_ > 0) return false;
    std::vector<DispositivoPa> entradas = entradas_, salidas = salidas_;
    Terminar();
    if (!Iniciar()) return false;
    entradas_ = std::move(entradas);
    salidas_ = std::move(salidas);
    frescas_ = false;
    Resolver();
    return true;
  }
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
      frescas_ = true;
    });
    Registrar("PortAudio", MensajesUtilesPortAudio(ruido));
    Registrar("PortAudio", Resumen());
  }
  std::string Resumen() const {
    if (!ok_) return "PortAudio could not start";
    return std::to_string(entradas_.size()) + " input and " + std::to_string(salidas_.size()) + " output devices";
  }
  // Each device of the lists takes the number this process's PortAudio
  // gives the device of that name and kind.
  void Resolver() {
    for (bool entrada : {true, false}) {
      const std::vector<DispositivoPa> vivos = Listar(entrada);
      for (DispositivoPa& d : entrada ? entradas_ : salidas_) {
        auto it = std::find_if(vivos.begin(), vivos.end(), [&](const DispositivoPa& v) { return v.nombre == d.nombre; });
        d.indice = it == vivos.end() ? paNoDevice : it->indice;
        if (it != vivos.end()) d.canales = it->canales;
      }
    }
  }

  // The child's output and end come through the event loop; one that has
  // not ended within the limit is killed, which ends it as a failure. Its
  // signals come queued, so that none arrives inside the caller's lock.
  void StartChild() {
    auto* child = new QProcess(QCoreApplication::instance());
    child_ = child;
    auto* limit = new QTimer(child);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, child, [child] { child->kill(); });
    QObject::connect(
        child, &QProcess::finished, child,
        [this, child](int code, QProcess::ExitStatus status) { Ended(*child, status == QProcess::NormalExit && code == 0); },
        Qt::QueuedConnection);
    QObject::connect(
        child, &QProcess::errorOccurred, child,
        [this, child](QProcess::ProcessError e) {
          if (e == QProcess::FailedToStart) Ended(*child, false);
        },
        Qt::QueuedConnection);
    child->start(QString::fromStdString(listador_), {QString::fromLatin1(kArgumentoListarDispositivos)});
    limit->start(limit_ms_);
  }
  // The lists take a good answer; a failure leaves them as they are.
  void Ended(QProcess& child, bool answered) {
    // The application's end destroys a child still running; nobody waits then.
    if (child_ != &child || QCoreApplication::closingDown()) return;
    child_ = nullptr;
    Registrar("PortAudio", MensajesUtilesPortAudio(child.readAllStandardError().toStdString()));
    if (answered) {
      std::vector<DispositivoPa> entradas, salidas;
      for (const QByteArray& linea : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> campos = linea.split('\t');
        if (campos.size() != 3 || (campos[0] != "I" && campos[0] != "O")) continue;
        const bool entrada = campos[0] == "I";
        (entrada ? entradas : salidas).push_back({campos[2].toStdString(), paNoDevice, std::max(1, campos[1].toInt())});
      }
      std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
      entradas_ = std::move(entradas);
      salidas_ = std::move(salidas);
      Resolver();
    }
    child.deleteLater();
    for (const std::function<void()>& done : std::exchange(waiting_, {})) done();
  }

  bool ok_ = false;
  std::atomic<int> streams_{0};
  std::vector<DispositivoPa> entradas_, salidas_;
  std::future<void> previa_;
  std::string listador_;
  int limit_ms_ = kEsperaListadorMs;
  bool frescas_ = false;
  QPointer<QProcess> child_;                    // the search under way
  std::vector<std::function<void()>> waiting_;  // who waits for its end
};

bool AbrirStream(bool entrada, int dispositivo, int& canales, PaStreamCallback* cb, void* yo,
                 void** stream) {
  std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
  SesionPa& sesion = SesionPa::Una();
  if (!sesion.Iniciar()) return false;
  const std::vector<DispositivoPa>& lista = sesion.Lista(entrada);
  if (dispositivo < 0 || dispositivo >= static_cast<int>(lista.size())) return false;
  if (lista[dispositivo].indice == paNoDevice && !sesion.Reiniciar()) return false;
  const DispositivoPa d = sesion.Lista(entrada)[dispositivo];
  const PaDeviceInfo* info = Pa_GetDeviceInfo(d.indice);
  if (!info) return false;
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

std::string MensajesUtilesPortAudio(const std::string& mensajes) {
  std::string utiles;
  std::set<std::string_view> vistas;
  std::string_view resto = mensajes;
  while (!resto.empty()) {
    const size_t fin = resto.find('\n');
    std::string_view l = resto.substr(0, fin);
    resto = fin == std::string_view::npos ? std::string_view{} : resto.substr(fin + 1);
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.remove_suffix(1);
    if (l.empty() || EsRuidoDeBusqueda(l) || !vistas.insert(l).second) continue;
    utiles.append(l).push_back('\n');
  }
  return utiles;
}

std::vector<DispositivoAudio> DispositivosPortAudio(bool entrada) {
  std::vector<DispositivoAudio> lista;
  SesionPa& sesion = SesionPa::Una();
  if (!sesion.Iniciar()) return lista;
  for (const DispositivoPa& d : sesion.Lista(entrada)) lista.push_back({d.nombre, static_cast<int>(lista.size())});
  return lista;
}

void TerminarPortAudio() { SesionPa::Una().Terminar(); }

bool BuscarDispositivosPortAudio(std::function<void()> done) {
  std::lock_guard<std::mutex> cerrojo(CerrojoPortAudio());
  return SesionPa::Una().Refrescar(std::move(done));
}

void UsarListadorPortAudio(const std::string& programa, int limit_ms) {
  SesionPa::Una().SetListador(programa, limit_ms);
}

int ListarDispositivosPortAudio() {
  if (Pa_Initialize() != paNoError) return 1;
  for (bool entrada : {true, false})
    for (const DispositivoPa& d : Listar(entrada)) std::printf("%s\t%d\t%s\n", entrada ? "I" : "O", d.canales, d.nombre.c_str());
  std::fflush(stdout);
  Pa_Terminate();
  return 0;
}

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
  const std::vector<DispositivoAudio> lista = DispositivosPortAudio(true);
  if (dispositivo >= 0 && dispositivo < static_cast<int>(lista.size()) && lista[dispositivo].nombre == kDispositivoPulse) {
    const GrabacionPulse::Apertura a = pulse_.Abrir([this](const int16_t* frames, int n) {
      if (anillo_.Escribir(frames, n, 2) > 0) BloquesListos();
    });
    if (a == GrabacionPulse::Apertura::Abierta) return true;
    if (a == GrabacionPulse::Apertura::Fallida) return false;
  }
  return AbrirStream(true, dispositivo, canales_, &EntradaPortAudio::Callback, this, &stream_);
}

void EntradaPortAudio::CerrarDispositivo() {
  pulse_.Cerrar();
  CerrarStream(stream_);
}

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
