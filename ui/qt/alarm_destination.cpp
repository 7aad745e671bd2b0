#include "ui/qt/alarm_destination.h"

#include <alsa/asoundlib.h>
#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>

#include "platform/program_log.h"

namespace zirko {

namespace {

int Numero(const char* s) {
  if (!s || !*s) return -1;
  char* fin = nullptr;
  const long v = std::strtol(s, &fin, 10);
  return (fin && *fin == '\0' && v >= 0 && v < 1000) ? static_cast<int>(v) : -1;
}

// Waits for an operation of the server and lets it go.
template <class Esperar>
bool Terminar(pa_operation* op, Esperar esperar) {
  if (!op) return false;
  const bool hecho = esperar([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
  if (!hecho) pa_operation_cancel(op);
  pa_operation_unref(op);
  return hecho;
}

constexpr int kEsperaOperacionMs = 2000;

// A device opened for a moment, never started: which card and device it is
// (-1 for a plugin that says none), and, for a sound server's plugin, a
// stream the server now holds until the device is closed.
class Sonda {
 public:
  explicit Sonda(const std::string& nombre) {
    if (nombre.empty()) return;
    error_ = snd_pcm_open(&pcm_, nombre.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (error_ < 0) {
      pcm_ = nullptr;
      return;
    }
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_alloca(&info);
    if (snd_pcm_info(pcm_, info) == 0) {
      tarjeta_ = snd_pcm_info_get_card(info);
      if (tarjeta_ >= 0) dispositivo_ = static_cast<int>(snd_pcm_info_get_device(info));
    }
    if (tarjeta_ >= 0) return;
    // A plugin: its settings made, as an opening for playing makes them, so
    // that a sound server's plugin connects its stream.
    snd_pcm_hw_params_t* p = nullptr;
    snd_pcm_hw_params_alloca(&p);
    unsigned frecuencia = 48000;
    if (snd_pcm_hw_params_any(pcm_, p) < 0 ||
        snd_pcm_hw_params_set_access(pcm_, p, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(pcm_, p, SND_PCM_FORMAT_S16_LE) < 0 ||
        snd_pcm_hw_params_set_channels(pcm_, p, 2) < 0 ||
        snd_pcm_hw_params_set_rate_near(pcm_, p, &frecuencia, nullptr) < 0 || snd_pcm_hw_params(pcm_, p) < 0)
      Registrar("Alarm", "the modem's device \"" + nombre + "\" did not take playing settings");
  }
  ~Sonda() {
    if (pcm_) snd_pcm_close(pcm_);
  }
  Sonda(const Sonda&) = delete;
  Sonda& operator=(const Sonda&) = delete;
  bool Abierta() const { return pcm_ != nullptr; }
  int Error() const { return error_; }
  int Tarjeta() const { return tarjeta_; }
  int Dispositivo() const { return dispositivo_; }

 private:
  snd_pcm_t* pcm_ = nullptr;
  int error_ = 0;
  int tarjeta_ = -1, dispositivo_ = -1;
};

// The card and device a hardware device's name gives ("hw:1,0",
// "plughw:1", "hw:CARD=CODEC,DEV=0"), for a device that is busy.
std::pair<int, int> TarjetaDelNombre(const std::string& nombre) {
  std::smatch m;
  static const std::regex numeros(R"(^(?:plug)?hw:(\d+)(?:,(\d+))?)");
  if (std::regex_search(nombre, m, numeros)) return {std::stoi(m[1]), m[2].matched ? std::stoi(m[2]) : 0};
  static const std::regex nombrada(R"(^(?:plug)?hw:CARD=([^,]+)(?:,DEV=(\d+))?)");
  if (std::regex_search(nombre, m, nombrada)) {
    const int t = snd_card_get_index(m[1].str().c_str());
    if (t >= 0) return {t, m[2].matched ? std::stoi(m[2]) : 0};
  }
  return {-1, -1};
}

std::string TextoTarjeta(int tarjeta, int dispositivo) {
  return "card " + std::to_string(tarjeta) + ", device " + std::to_string(dispositivo);
}

}  // namespace

std::string NombreALSA(const std::string& portaudio) {
  static const std::regex hw(R"(\((hw:\d+,\d+)\)\s*$)");
  std::smatch m;
  if (std::regex_search(portaudio, m, hw)) return m[1];
  return portaudio;
}

// ---- ClientePulse ----------------------------------------------------------

ClientePulse::~ClientePulse() {
  CerrarStream(false);
  if (contexto_) {
    pa_context_disconnect(contexto_);
    pa_context_unref(contexto_);
  }
  if (bucle_) pa_mainloop_free(bucle_);
}

template <class F>
bool ClientePulse::Esperar(F listo, int espera_ms) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(espera_ms);
  while (!listo()) {
    const auto queda = std::chrono::duration_cast<std::chrono::microseconds>(fin - std::chrono::steady_clock::now());
    if (queda.count() <= 0) return false;
    if (pa_mainloop_prepare(bucle_, static_cast<int>(queda.count())) < 0 || pa_mainloop_poll(bucle_) < 0 ||
        pa_mainloop_dispatch(bucle_) < 0)
      return false;
  }
  return true;
}

bool ClientePulse::Conectar(std::string& error, int espera_ms) {
  bucle_ = pa_mainloop_new();
  if (!bucle_) {
    error = "no PulseAudio main loop";
    return false;
  }
  pa_proplist* p = pa_proplist_new();
  pa_proplist_sets(p, PA_PROP_APPLICATION_NAME, kAplicacionAlarmas);
  pa_proplist_sets(p, PA_PROP_APPLICATION_ID, kIdAplicacionAlarmas);
  contexto_ = pa_context_new_with_proplist(pa_mainloop_get_api(bucle_), kAplicacionAlarmas, p);
  pa_proplist_free(p);
  if (!contexto_ || pa_context_connect(contexto_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    error = "no sound server";
    return false;
  }
  const bool listo = Esperar(
      [this] {
        const pa_context_state_t e = pa_context_get_state(contexto_);
        return e == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(e);
      },
      espera_ms);
  if (listo && pa_context_get_state(contexto_) == PA_CONTEXT_READY) return true;
  error = listo ? pa_strerror(pa_context_errno(contexto_)) : "the sound server did not answer";
  return false;
}

bool ClientePulse::CrearStream(int frecuencia, int canales, const std::string& sumidero, std::string& error) {
  CerrarStream(false);
  canales_ = canales;
  const pa_sample_spec formato{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(frecuencia), static_cast<uint8_t>(canales)};
  pa_proplist* p = pa_proplist_new();
  pa_proplist_sets(p, PA_PROP_MEDIA_ROLE, kRolAlarma);
  pa_proplist_sets(p, PA_PROP_MEDIA_NAME, kStreamAlarma);
  pa_proplist_sets(p, kMarcaAlarma, "1");
  stream_ = pa_stream_new_with_proplist(contexto_, kStreamAlarma, &formato, nullptr, p);
  pa_proplist_free(p);
  if (!stream_) {
    error = pa_strerror(pa_context_errno(contexto_));
    return false;
  }
  pa_buffer_attr a;
  a.maxlength = static_cast<uint32_t>(-1);
  a.tlength = static_cast<uint32_t>(pa_usec_to_bytes(150'000, &formato));
  a.prebuf = static_cast<uint32_t>(-1);
  a.minreq = static_cast<uint32_t>(-1);
  a.fragsize = static_cast<uint32_t>(-1);
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream_, sumidero.empty() ? nullptr : sumidero.c_str(), &a, flags, nullptr, nullptr) <
      0) {
    error = pa_strerror(pa_context_errno(contexto_));
    return false;
  }
  const bool listo = Esperar(
      [this] {
        const pa_stream_state_t e = pa_stream_get_state(stream_);
        return e == PA_STREAM_READY || !PA_STREAM_IS_GOOD(e);
      },
      kEsperaOperacionMs);
  if (listo && pa_stream_get_state(stream_) == PA_STREAM_READY) return true;
  error = listo ? pa_strerror(pa_context_errno(contexto_)) : "the sound server did not answer";
  return false;
}

uint32_t ClientePulse::SumideroStream() const {
  if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY) return PA_INVALID_INDEX;
  return pa_stream_get_device_index(stream_);
}

std::vector<SumideroPulse> ClientePulse::Sumideros() {
  std::vector<SumideroPulse> lista;
  auto cb = [](pa_context*, const pa_sink_info* i, int eol, void* yo) {
    if (eol || !i) return;
    SumideroPulse s;
    s.indice = i->index;
    s.nombre = i->name ? i->name : "";
    s.descripcion = i->description ? i->description : s.nombre;
    s.tarjeta = Numero(pa_proplist_gets(i->proplist, "alsa.card"));
    s.dispositivo = Numero(pa_proplist_gets(i->proplist, "alsa.device"));
    static_cast<std::vector<SumideroPulse>*>(yo)->push_back(s);
  };
  Terminar(pa_context_get_sink_info_list(contexto_, cb, &lista),
           [this](auto listo) { return Esperar(listo, kEsperaOperacionMs); });
  return lista;
}

std::set<uint32_t> ClientePulse::SumiderosDelProceso() {
  struct Busqueda {
    std::string pid;
    std::set<uint32_t> sumideros;
  } b{std::to_string(getpid()), {}};
  auto cb = [](pa_context*, const pa_sink_input_info* i, int eol, void* yo) {
    if (eol || !i) return;
    auto* b = static_cast<Busqueda*>(yo);
    const char* pid = pa_proplist_gets(i->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (!pid || b->pid != pid || pa_proplist_contains(i->proplist, kMarcaAlarma)) return;
    b->sumideros.insert(i->sink);
  };
  Terminar(pa_context_get_sink_input_info_list(contexto_, cb, &b),
           [this](auto listo) { return Esperar(listo, kEsperaOperacionMs); });
  return b.sumideros;
}

bool ClientePulse::Descorchar() {
  if (!stream_) return false;
  return Terminar(pa_stream_cork(stream_, 0, nullptr, nullptr),
                  [this](auto listo) { return Esperar(listo, kEsperaOperacionMs); });
}

bool ClientePulse::Escribir(const float* muestras, int64_t frames) {
  if (!stream_) return false;
  const auto* d = reinterpret_cast<const uint8_t*>(muestras);
  const size_t marco = sizeof(float) * static_cast<size_t>(canales_);
  size_t bytes = static_cast<size_t>(frames) * marco;
  while (bytes > 0) {
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) return false;
    size_t libre = pa_stream_writable_size(stream_);
    if (libre == static_cast<size_t>(-1)) return false;
    libre -= libre % marco;
    if (libre == 0) {
      const bool hay = Esperar(
          [this, marco] {
            const size_t w = pa_stream_writable_size(stream_);
            return pa_stream_get_state(stream_) != PA_STREAM_READY || (w != static_cast<size_t>(-1) && w >= marco);
          },
          kEsperaOperacionMs);
      if (!hay) return false;
      continue;
    }
    const size_t n = std::min(libre, bytes);
    if (pa_stream_write(stream_, d, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
    d += n;
    bytes -= n;
  }
  return true;
}

void ClientePulse::CerrarStream(bool drenar) {
  if (!stream_) return;
  if (drenar && pa_stream_get_state(stream_) == PA_STREAM_READY)
    Terminar(pa_stream_drain(stream_, nullptr, nullptr), [this](auto listo) { return Esperar(listo, 5000); });
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

// ---- The verdicts ---------------------------------------------------------

DestinoAlarma DestinoEnPulse(ClientePulse& c, const std::string& modem) {
  DestinoAlarma d;
  const uint32_t propio = c.SumideroStream();
  const std::vector<SumideroPulse> sumideros = c.Sumideros();
  std::set<uint32_t> del_modem = c.SumiderosDelProceso();
  int tarjeta = -1, dispositivo = -1;
  if (del_modem.empty() && !modem.empty()) {
    // Nothing of the modem plays now: its device is opened as the modem
    // opens it, and the server says where that stream went.
    const std::string alsa = NombreALSA(modem);
    const Sonda sonda(alsa);
    if (sonda.Abierta()) {
      tarjeta = sonda.Tarjeta();
      dispositivo = sonda.Dispositivo();
      del_modem = c.SumiderosDelProceso();
    } else {
      std::tie(tarjeta, dispositivo) = TarjetaDelNombre(alsa);
    }
  }
  auto alcanzado = [&](const SumideroPulse& s) {
    return del_modem.count(s.indice) > 0 ||
           (tarjeta >= 0 && s.tarjeta == tarjeta && (s.dispositivo < 0 || s.dispositivo == dispositivo));
  };
  const auto s = std::find_if(sumideros.begin(), sumideros.end(), [&](const SumideroPulse& k) { return k.indice == propio; });
  d.salida = s != sumideros.end() ? s->descripcion : std::string();
  const bool conocido = !del_modem.empty() || tarjeta >= 0;
  if (s == sumideros.end()) {
    d.veredicto = DestinoAlarma::Veredicto::Desconocida;
    d.motivo = "the sound server did not say where the alarm's stream went";
  } else if (alcanzado(*s)) {
    d.veredicto = DestinoAlarma::Veredicto::Modem;
  } else if (!conocido) {
    d.veredicto = DestinoAlarma::Veredicto::Desconocida;
    d.motivo = modem.empty() ? std::string("the modem has no output device")
                             : "the sound server did not say where the modem's output \"" + modem + "\" goes";
  }
  if (!d.Suena() && conocido) {
    for (const SumideroPulse& k : sumideros) {
      if (alcanzado(k)) continue;
      d.otra = k.nombre;
      d.otra_descripcion = k.descripcion;
      break;
    }
  }
  return d;
}

DestinoAlarma DestinoEnALSA(const std::string& alarma, const std::string& modem) {
  DestinoAlarma d;
  const std::string a = NombreALSA(alarma), m = NombreALSA(modem);
  int ta = -1, da = -1, tm = -1, dm = -1;
  {
    const Sonda s(a);
    if (s.Abierta()) {
      ta = s.Tarjeta();
      da = s.Dispositivo();
    } else {
      std::tie(ta, da) = TarjetaDelNombre(a);
    }
  }
  {
    const Sonda s(m);
    if (s.Abierta()) {
      tm = s.Tarjeta();
      dm = s.Dispositivo();
    } else {
      std::tie(tm, dm) = TarjetaDelNombre(m);
    }
  }
  d.salida = ta >= 0 ? alarma + " (" + TextoTarjeta(ta, da) + ")" : alarma;
  if (ta < 0 || tm < 0) {
    d.veredicto = DestinoAlarma::Veredicto::Desconocida;
    d.motivo = "ALSA did not say which card \"" + (ta < 0 ? alarma : modem) + "\" plays on";
  } else if (ta == tm && da == dm) {
    d.veredicto = DestinoAlarma::Veredicto::Modem;
  }
  return d;
}

}  // namespace zirko
