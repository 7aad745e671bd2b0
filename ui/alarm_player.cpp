/*
 * Plays queued sounds in order on one thread, so callers never wait for the device. Encolar adds a
 * piece and wakes Hilo, which opens the output for its format, copies it block by block and closes
 * once nothing follows. The mutex guards the queue and its flags but is released during output
 * calls. A stop or shutdown is noticed between blocks, through atomics.
 */
#include "ui/alarm_player.h"

#include <algorithm>
#include <cstring>

#include "platform/program_log.h"

namespace zirko {

int64_t FuentePCM::Leer(float* destino, int64_t frames) {
  // Positions count frames, while the buffer holds interleaved samples, hence the factor canales
  // below. With 2500 frames and requests of 1024, the calls return 1024, 1024, 452 and then 0.
  const int64_t n = std::min(frames, s_.Frames() - posicion_);
  if (n <= 0) return 0;
  std::memcpy(destino, s_.muestras.data() + posicion_ * s_.canales, static_cast<size_t>(n * s_.canales) * sizeof(float));
  posicion_ += n;
  return n;
}

bool SalidaBloquesMemoria::Abrir(int frecuencia, int canales, std::string&) {
  std::lock_guard<std::mutex> l(m_);
  Sesion s;
  s.frecuencia = frecuencia;
  s.canales = canales;
  sesiones_.push_back(std::move(s));
  return true;
}

bool SalidaBloquesMemoria::Escribir(const float* muestras, int64_t frames) {
  int n = 0;
  {
    std::lock_guard<std::mutex> l(m_);
    if (sesiones_.empty()) return false;
    Sesion& s = sesiones_.back();
    s.muestras.insert(s.muestras.end(), muestras, muestras + frames * s.canales);
    ++s.bloques;
    n = ++bloques_;
  }
  // Called with the lock released, so the handler may use Sesiones or Bloques, which lock the same
  // mutex.
  if (al_escribir) al_escribir(n);
  return true;
}

void SalidaBloquesMemoria::Cerrar(bool drenar) {
  std::lock_guard<std::mutex> l(m_);
  if (!sesiones_.empty()) sesiones_.back().drenada = drenar;
}

std::vector<SalidaBloquesMemoria::Sesion> SalidaBloquesMemoria::Sesiones() const {
  std::lock_guard<std::mutex> l(m_);
  return sesiones_;
}

int SalidaBloquesMemoria::Bloques() const {
  std::lock_guard<std::mutex> l(m_);
  return bloques_;
}

ReproductorBloques::ReproductorBloques(SalidaBloques& salida) : salida_(salida) {
  hilo_ = std::thread([this] { Hilo(); });
}

ReproductorBloques::~ReproductorBloques() {
  {
    std::lock_guard<std::mutex> l(m_);
    fin_ = true;
    cola_.clear();
  }
  cerrando_ = true;
  cv_.notify_all();
  hilo_.join();
}

void ReproductorBloques::Encolar(std::unique_ptr<FuenteBloques> f, bool archivo) {
  if (!f || f->Canales() < 1 || f->Frecuencia() < 1) return;
  {
    std::lock_guard<std::mutex> l(m_);
    // The generation is read under the lock DetenerArchivo holds while raising it, so a piece
    // falls clearly before or after a stop.
    cola_.push_back({std::move(f), archivo, paradas_.load()});
  }
  cv_.notify_all();
}

void ReproductorBloques::DetenerArchivo() {
  std::lock_guard<std::mutex> l(m_);
  // Reaches the file already playing: queued at generation 0, it no longer matches when the count
  // becomes 1, and Hilo cuts it. Queued files are erased below; tones stay.
  ++paradas_;
  std::erase_if(cola_, [](const Pieza& p) { return p.archivo; });
}

bool ReproductorBloques::Callado() const {
  std::lock_guard<std::mutex> l(m_);
  return !ocupado_ && cola_.empty();
}

void ReproductorBloques::Hilo() {
  std::vector<float> bloque;
  bool abierta = false;
  int frecuencia = 0, canales = 0;
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    // An open output also ends the wait, so an empty queue leads to draining and closing rather
    // than sleeping with the device open.
    cv_.wait(l, [&] { return fin_ || !cola_.empty() || abierta; });
    if (fin_) break;
    if (cola_.empty()) {
      // Nothing follows: what was written plays out.
      l.unlock();
      salida_.Cerrar(true);
      l.lock();
      abierta = false;
      // Sounds may have been queued while the output drained unlocked, so the queue is looked at
      // again.
      ocupado_ = !cola_.empty();
      continue;
    }
    Pieza p = std::move(cola_.front());
    cola_.pop_front();
    ocupado_ = true;
    l.unlock();

    const int f = p.fuente->Frecuencia(), c = p.fuente->Canales();
    // An output opened for 48000 Hz mono cannot take 44100 Hz stereo, so the earlier sound plays
    // out before reopening.
    if (abierta && (f != frecuencia || c != canales)) {
      salida_.Cerrar(true);
      abierta = false;
    }
    if (!abierta) {
      std::string error;
      abierta = salida_.Abrir(f, c, error);
      frecuencia = f;
      canales = c;
      if (!abierta) {
        Registrar("Alarm", "the alarm output could not be opened: " + error);
        // A file that cannot start is over: the stop picture goes.
        if (p.archivo && al_fallar) al_fallar(error);
      }
    }
    bool cortada = false;
    if (abierta) {
      bloque.resize(static_cast<size_t>(kFramesBloque * c));
      for (;;) {
        if (cerrando_ || (p.archivo && paradas_.load() != p.turno)) {
          cortada = true;
          break;
        }
        const int64_t n = p.fuente->Leer(bloque.data(), kFramesBloque);
        if (n <= 0) break;
        if (!salida_.Escribir(bloque.data(), n)) {
          cortada = true;
          Registrar("Alarm", "the alarm output failed while playing");
          if (p.archivo && al_fallar) al_fallar("the sound output failed");
          break;
        }
      }
    }
    if (cortada) {
      // A cut sound is not drained; otherwise what the device still holds would be heard after the
      // stop.
      salida_.Cerrar(false);
      abierta = false;
    }
    p.fuente.reset();
    l.lock();
    // While the output stays open ocupado_ remains true, since written sound may still be playing;
    // the drain above clears it.
    if (!abierta) ocupado_ = !cola_.empty();
  }
  l.unlock();
  if (abierta) salida_.Cerrar(false);
}

void ReproductorSonidos::Tonos(const std::vector<Tono>& tonos) {
  if (tonos.empty()) return;
  cola_.Encolar(std::make_unique<FuentePCM>(SintetizarTonos(tonos)), false);
}

std::string ReproductorSonidos::ReproducirArchivo(const std::string& ruta) {
  std::string error;
  std::unique_ptr<FuenteBloques> f = abrir_ ? abrir_(ruta, error) : nullptr;
  if (!f) return error.empty() ? std::string("it cannot be opened") : error;
  // Stops the old file only after the new one has opened, and before queuing it, or the stop would
  // remove the new one too.
  cola_.DetenerArchivo();
  cola_.Encolar(std::move(f), true);
  return {};
}

}  // namespace zirko
