/*
 * Moves audio between WAV files and the block rings through libsndfile. The input reads at most
 * one block at a time, brings it to 16 bits and writes it to the ring: in fast mode the opening
 * and each read refill the ring, in real time a timer tick delivers one block. The output appends
 * each played block to a file that stays open from one opening to the next.
 */
#include "modem/qt/audio_wav.h"

#include <sndfile.h>

#include <vector>

#include "platform/numbers.h"

namespace zirko {

namespace {
constexpr int kMilisegundosBloque = 128;  // 6144 frames at 48 kHz

// A sample read as a fraction of full scale (libsndfile reads every integer
// format as value / 32768 and floating-point files as they are) back to
// 16 bits: 16-bit files come back exactly, the others rounded and limited.
int16_t A16Bits(double v) {
  // For example 0.5 gives 16384, while 1.0 gives 32768, one above the range, and is limited to
  // 32767.
  const int64_t s = RedondearPar(v * 32768.0);  // NaN: 0
  if (s < -32768) return -32768;
  if (s > 32767) return 32767;
  return static_cast<int16_t>(s);
}
}  // namespace

struct EntradaWav::Archivo {
  SNDFILE* f = nullptr;
  int canales = 0;
  // 16-bit files are read as they are stored; any other format through
  // doubles, rounded back to 16 bits.
  bool pcm16 = false;
  std::vector<double> lectura;
  std::vector<int16_t> muestras;
  ~Archivo() {
    if (f) sf_close(f);
  }
};

struct SalidaWav::Archivo {
  SNDFILE* f = nullptr;
  ~Archivo() {
    if (f) sf_close(f);
  }
};

// ---- EntradaWav -----------------------------------------------------------

EntradaWav::EntradaWav(MessageBoxes& cajas, std::string ruta, RitmoWav ritmo, TimerDriver* reloj)
    : EntradaAnillo(cajas), ruta_(std::move(ruta)), ritmo_(reloj ? ritmo : RitmoWav::Rapido) {
  // Without a clock ritmo_ has already become Rapido, so tick_ exists whenever ritmo_ is
  // TiempoReal, which AbrirDispositivo relies on. The tick that reads a short last block still
  // returns true; the next one finds terminada_ set and stops the timer.
  if (ritmo_ == RitmoWav::TiempoReal) {
    tick_ = std::make_unique<Timer>(*reloj, "tmrEntradaWav", [this] {
      if (!EntregarBloque()) tick_->SetEnabled(false);
    });
  }
}

EntradaWav::~EntradaWav() { Cerrar(); }

std::vector<DispositivoAudio> EntradaWav::Dispositivos() const { return ListaDispositivos({ruta_}); }

bool EntradaWav::AbrirDispositivo(int dispositivo) {
  if (dispositivo != 0) return false;
  // The local object owns the handle until it is moved into archivo_, so a file that is refused
  // below gets closed on return.
  auto a = std::make_unique<Archivo>();
  SF_INFO info{};
  a->f = sf_open(ruta_.c_str(), SFM_READ, &info);
  if (!a->f || info.samplerate != kFrecuenciaAudio || info.channels < 1 || info.channels > 2) return false;
  a->canales = info.channels;
  a->pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
  if (!a->pcm16) a->lectura.resize(static_cast<size_t>(kFramesBloque) * a->canales);
  a->muestras.resize(static_cast<size_t>(kFramesBloque) * a->canales);
  archivo_ = std::move(a);
  terminada_ = false;
  if (ritmo_ == RitmoWav::TiempoReal) {
    tick_->Reiniciar(kMilisegundosBloque);
  } else {
    Llenar();
  }
  return true;
}

void EntradaWav::CerrarDispositivo() {
  if (tick_) tick_->SetEnabled(false);
  archivo_.reset();
}

void EntradaWav::DespuesDeLeer() {
  if (ritmo_ == RitmoWav::Rapido) Llenar();
}

void EntradaWav::Llenar() {
  // The room is checked first, because a block read from the file with no queued buffer would be
  // dropped by the ring and lost.
  while (anillo_.HayLugar() && EntregarBloque()) {
  }
}

bool EntradaWav::EntregarBloque() {
  if (!archivo_ || terminada_) return false;
  Archivo& a = *archivo_;
  int16_t* muestras = a.muestras.data();
  sf_count_t n;
  if (a.pcm16) {
    n = sf_readf_short(a.f, muestras, kFramesBloque);
  } else {
    n = sf_readf_double(a.f, a.lectura.data(), kFramesBloque);
    for (sf_count_t k = 0; k < n * a.canales; ++k) muestras[k] = A16Bits(a.lectura[static_cast<size_t>(k)]);
  }
  // A file whose length is an exact multiple of the block ends here, with no extra block of
  // silence.
  if (n <= 0) {
    terminada_ = true;
    return false;
  }
  // A mono frame goes to both channels.
  int listos = anillo_.Escribir(muestras, static_cast<int>(n), a.canales);
  // A file of 10000 frames gives 6144, then 3856, completed here with 2288 of silence. Without
  // them the last buffer would never become done and its frames never be read. The silence is
  // written as mono, so one zero per frame is enough.
  if (n < kFramesBloque) {
    terminada_ = true;
    const std::vector<int16_t> silencio(static_cast<size_t>(kFramesBloque - n), 0);
    listos += anillo_.Escribir(silencio.data(), static_cast<int>(kFramesBloque - n), 1);
  }
  if (listos > 0) BloquesListos();
  return true;
}

// ---- SalidaWav ------------------------------------------------------------

SalidaWav::SalidaWav(MessageBoxes& cajas, std::string ruta, RitmoWav ritmo, TimerDriver* reloj)
    : SalidaSincrona(cajas), ruta_(std::move(ruta)) {
  if (ritmo == RitmoWav::TiempoReal && reloj) {
    tick_ = std::make_unique<Timer>(*reloj, "tmrSalidaWav", [this] { Reproducir(1); });
  } else {
    inmediato = true;
  }
}

SalidaWav::~SalidaWav() { Cerrar(); }

std::vector<DispositivoAudio> SalidaWav::Dispositivos() const { return ListaDispositivos({ruta_}); }

bool SalidaWav::AbrirDispositivo(int dispositivo) {
  if (dispositivo != 0) return false;
  // Opening for writing truncates the file, so a second opening keeps the existing handle and
  // writes on after the earlier blocks.
  if (!archivo_) {
    auto a = std::make_unique<Archivo>();
    SF_INFO info{};
    info.samplerate = kFrecuenciaAudio;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    a->f = sf_open(ruta_.c_str(), SFM_WRITE, &info);
    if (!a->f) return false;
    archivo_ = std::move(a);
  }
  if (tick_) tick_->Reiniciar(kMilisegundosBloque);
  return true;
}

void SalidaWav::CerrarDispositivo() {
  if (tick_) tick_->SetEnabled(false);
  // Writes the current length into the header without closing the handle, so the file can be read
  // now and still grow later.
  if (archivo_) sf_command(archivo_->f, SFC_UPDATE_HEADER_NOW, nullptr, 0);
}

void SalidaWav::AlReproducir(const BloqueEstereo& bloque) {
  if (archivo_) sf_writef_short(archivo_->f, bloque.data(), kFramesBloque);
}

}  // namespace zirko
