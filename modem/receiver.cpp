#include "modem/receiver.h"

#include <bit>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "modem/modem.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace zirko {

namespace {
int16_t Limitar16(int v) { return static_cast<int16_t>(v < -32767 ? -32767 : (v > 32767 ? 32767 : v)); }

// (L + R) / 2 to the nearest whole number, halves to even, limited to
// +-32767. The sum of two 16-bit samples is exact in single precision and
// its half is a whole number or lies exactly half-way, so the rounding is
// done on the integers (the same result as RedondearPar, without a libm call
// per sample).
int16_t Mono(int l, int r) {
  const int s = l + r;
  int q = s >> 1;  // floor
  q += s & q & 1;  // a half (odd sum) goes up when the floor is odd
  return Limitar16(q);
}
}  // namespace

void MezclarBloque(const BloqueEstereo& estereo, BloqueRecepcion& bloque, const AjustesSDR& sdr) {
  if (sdr.bSDRRXActivo != 1) {
    // Frame by frame as one 32-bit word in (L low, R high) and one out (the
    // mono sample low, 0 high: nothing reads the second of a mono pair), so
    // that the loop runs in vectors.
    static_assert(std::endian::native == std::endian::little && sizeof(ParRX) == 4);
    const auto* e = reinterpret_cast<const uint8_t*>(estereo.data());
    auto* b = reinterpret_cast<uint8_t*>(bloque.data());
    for (size_t k = 0; k < kFramesBloque; ++k) {
      uint32_t w;
      std::memcpy(&w, e + 4 * k, 4);
      const int l = static_cast<int16_t>(w & 0xffff);
      const int r = static_cast<int32_t>(w) >> 16;
      const uint32_t m = static_cast<uint16_t>(Mono(l, r));
      std::memcpy(b + 4 * k, &m, 4);
    }
  } else if (sdr.bIntercambioLRInput == 2) {
    for (size_t k = 0; k < kFramesBloque; ++k) {
      bloque[k].primero = Limitar16(estereo[2 * k + 1]);
      bloque[k].segundo = Limitar16(estereo[2 * k]);
    }
  } else {
    for (size_t k = 0; k < kFramesBloque; ++k) {
      bloque[k].primero = Limitar16(estereo[2 * k]);
      bloque[k].segundo = Limitar16(estereo[2 * k + 1]);
    }
  }
}

Receptor::Receptor(Modem& modem, TimerDriver& reloj, MessageBoxes& cajas)
    : modem_(modem),
      cajas_(cajas),
      cadena_(modem),
      analizador_(modem, fft_, &cajas),
      decodificador_(modem, analizador_.iPasoAnalisis, &cajas),
      waterfall_(fft_, modem.iMarcasBanda),
      timers_(reloj, kTimers, [this](size_t i) { Tick(i); }),
      tmrRX(timers_[0]),
      tmrIniciarRX(timers_[1]) {
  cadena_.SetWaterfall(&waterfall_);
}

bool Receptor::PasoYSeguir() {
  const bool leido = CicloRX();
  if (ocupado_) return true;  // a step already runs further up: try again on the next tick
  if (leido) sin_vumetro_ = true;
  if (leido && entrada_ && entrada_->BloqueEsperando()) return true;
  // The step goes to sleep: the level meter shows the blocks just read.
  if (std::exchange(sin_vumetro_, false)) ventana_->VumetroConBloque();
  return false;
}

void Receptor::BloqueAnunciado() {
  if (!rx_activo_) return;
  // A hand-off of its own reads the block in this wake-up rather than on a
  // tick a millisecond later; a backlog already being read keeps its ticks.
  if (!entrada_ || !entrada_->AvisoEnEventoPropio() || tmrRX.Enabled()) {
    tmrRX.SetEnabled(true);
    return;
  }
  const bool seguir = PasoYSeguir();
  tmrRX.SetEnabled(rx_activo_ && seguir);
}

void Receptor::Tick(size_t timer) {
  if (timer == 0) {
    // Sleep until the device announces the next block: at once when the
    // block just read was the last one waiting, rather than a tick later.
    if (!PasoYSeguir()) tmrRX.SetEnabled(false);
  } else {
    tmrIniciarRX.SetEnabled(false);
    ActivarPasoRX(true);
  }
}

Receptor::~Receptor() {
  if (entrada_) entrada_->SetAvisoBloque({});
}

void Receptor::SetEntrada(EntradaAudio* entrada) {
  if (entrada_) entrada_->SetAvisoBloque({});
  entrada_ = entrada;
  if (entrada_)
    entrada_->SetAvisoBloque([this] { BloqueAnunciado(); });
}

void Receptor::SetSalida(SalidaAudio* salida, int dispositivo) {
  salida_ = salida;
  dispositivo_salida_ = dispositivo;
}

void Receptor::SetInforme(InformeDecodificacion* informe) {
  informe_ = informe ? informe : &null_informe_;
  decodificador_.SetInforme(informe_);
}

void Receptor::IniciarRecepcion() {
  ActivarPasoRX(false);
  ventana_->IntervaloVumetro(128);
  ventana_->HabilitarBeacon();
  tmrIniciarRX.SetInterval(1000);
  tmrIniciarRX.SetEnabled(true);
}

void Receptor::ActivarPasoRX(bool on) {
  rx_activo_ = on;
  tmrRX.SetEnabled(on);
}

bool Receptor::LeerBloqueEntrada(BloqueRecepcion& bloque) {
  if (!entrada_ || !entrada_->LeerBloque(estereo_)) return false;
  const AjustesSDR& sdr = cadena_.Ajustes();
  MezclarBloque(estereo_, bloque, sdr);
  if (sdr.bSDRRXActivo == 1 && ventana_->AFVisible() && salida_) {
    if (!salida_->Abierta()) salida_->Abrir(dispositivo_salida_);
    for (size_t k = 0; k < kFramesBloque; ++k) monitor_[k] = cadena_.iAudioSDR[k + 1];
    salida_->Monitor(monitor_);
  }
  return true;
}

void Receptor::AnalizarYDecodificar(bool analizar, bool decodificar) {
  if (analizar) analizador_.AnalizarEspectro(modem_.ModoActual);
  if (decodificar) decodificador_.Decodificar(modem_.ModoActual);
}

bool Receptor::CicloRX() {
  // A report that waits for the spot server holds the next step back.
  if (ocupado_ || informe_->InformePendiente()) return false;
  ocupado_ = true;
  int e = 0;
  bool leido = false;
  try {
    leido = LeerBloqueEntrada(Estado.BloqueRX);
    if (leido) {
      Paso();
      e = 67;
      modem_.ApplyPendingSubmode();
    }
  } catch (const std::exception&) {
    ocupado_ = false;
    cajas_.Mostrar(Texto(e), kTituloPrograma);
    ActivarPasoRX(false);
    if (fin_programa_) fin_programa_();
    return leido;
  }
  ocupado_ = false;
  return leido;
}

void Receptor::Paso() {
  modem_.Tablas.Poblar();
  const BloqueRecepcion& b = Estado.BloqueRX;
  cadena_.ProcesarSubbloque(b, true);
  for (int a = 0; a < 2; ++a)
    for (int c = 0; c < 2; ++c) {
      for (int d = 0; d < 2; ++d) {
        cadena_.ProcesarSubbloque(b, false);
        const uint8_t clase = modem_.ModoActual.bClaseRitmo;
        if (clase == 1) AnalizarYDecodificar(true, true);
        if (d == 1 && clase == 2) AnalizarYDecodificar(true, true);
      }
      if (c == 1 && modem_.ModoActual.bClaseRitmo == 3) AnalizarYDecodificar(true, true);
    }
  const uint8_t clase = modem_.ModoActual.bClaseRitmo;
  if (clase == 4) AnalizarYDecodificar(true, true);
  if (++Estado.bCuenta2 >= 2) {
    Estado.bCuenta2 = 0;
    if (clase == 5) AnalizarYDecodificar(true, true);
  }
  ++Estado.bCuenta4;
  if (Estado.bCuenta4 == 2 && clase == 6) AnalizarYDecodificar(true, false);
  if (Estado.bCuenta4 >= 4) {
    Estado.bCuenta4 = 0;
    if (clase == 6) AnalizarYDecodificar(false, true);
  }
  ++Estado.bCuenta8;
  if (Estado.bCuenta8 == 4 && clase == 7) AnalizarYDecodificar(true, false);
  if (Estado.bCuenta8 >= 8) {
    Estado.bCuenta8 = 0;
    if (clase == 7) AnalizarYDecodificar(false, true);
  }
  ++Estado.bCuenta64;
  if (Estado.bCuenta64 == 32 && clase == 8) AnalizarYDecodificar(true, false);
  if (Estado.bCuenta64 >= 64) {
    Estado.bCuenta64 = 0;
    if (clase == 8) AnalizarYDecodificar(false, true);
  }
}

}  // namespace zirko
