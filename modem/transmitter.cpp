#include "modem/transmitter.h"

#include <chrono>
#include <cmath>
#include <random>

#include "modem/cw_id.h"
#include "platform/numbers.h"

namespace zirko {

float MultiploTonoMasCercano(float x) {
  const double k = static_cast<double>(x) / kPasoTono;
  double n = std::floor(k);
  if (k - n > 0.5) n += 1;  // a tie keeps the lower multiple
  if (n < 128) n = 128;
  if (n > 256) n = 256;
  return static_cast<float>(n * kPasoTono);
}

float FrecuenciaTXDesdeAzar(const TipoModo& modo, float r) {
  const float lo = modo.iPrimerBinCentral;
  const float hi = modo.iUltimoBinCentral;
  const auto bin = static_cast<float>(RedondearPar(static_cast<float>((lo - hi) * r + hi)));
  const float x = modo.sngFrecuenciaMuestreo / static_cast<float>(modo.iLongitudFFT) * bin + modo.sngFrecuenciaInferior;
  return MultiploTonoMasCercano(x);
}

BloqueEstereo BloqueTono(float f) {
  constexpr float kDosPi = 6.2831855f;
  BloqueEstereo b{};
  for (int k = 1; k <= kFramesBloque; ++k) {
    const double a = static_cast<double>(kDosPi) * f * k / kFrecuenciaAudio;
    const auto s = static_cast<float>(32767.0 * std::sin(a));
    const auto c = static_cast<float>(32767.0 * std::cos(a));
    b[static_cast<size_t>(2 * (k - 1))] = static_cast<int16_t>(RedondearPar(s));
    b[static_cast<size_t>(2 * (k - 1) + 1)] = static_cast<int16_t>(RedondearPar(c));
  }
  return b;
}

float DesplazamientoTono(const TipoModo& modo) { return modo.sngFrecuenciaMuestreo < 100 ? 8000.0f : 0.0f; }

Transmisor::Transmisor(Modem& modem, SalidaAudio& salida, TimerDriver& reloj)
    : modem_(modem),
      salida_(salida),
      timers_(reloj, kTimers, [this](size_t i) { Tick(i); }),
      piloto_(&timers_[kTimerPiloto]),
      tx_(&timers_[kTimerChips]),
      tono_test_(&timers_[kTimerTonoTest]),
      tmrEsperaFinTX_(timers_[kTimerEsperaFin]) {
  salida_.SetAvisoBuffer([this] { Despertar(); });
  bHistorialClave.fill(1);
}

Transmisor::~Transmisor() { salida_.SetAvisoBuffer({}); }

void Transmisor::Tick(size_t timer) {
  switch (timer) {
    case kTimerPiloto: TickTonoPiloto(); break;
    case kTimerChips: TickTX(); break;
    case kTimerTonoTest: TickTonoTest(); break;
    case kTimerEsperaFin:
      tmrEsperaFinTX_.SetEnabled(false);
      SalidaVaciada(motivo_fin_, false);
      break;
    default: break;
  }
}

void Transmisor::SetPreparador(Preparador p) { preparador_ = std::move(p); }

// A step timer runs every millisecond while the ring may have room.
void Transmisor::Encender(Timer& t) {
  t.SetInterval(1);
  t.SetEnabled(true);
}

// A played buffer: every enabled step that sleeps looks at the ring again.
void Transmisor::Despertar() {
  for (Timer* t : {piloto_, tx_, tono_test_})
    if (t->Enabled() && t->Interval() == 0) t->SetInterval(1);
}

// EscribirBloqueSalida(0) with the prepared block. With the ring full the
// step sleeps until the device reports a played buffer.
bool Transmisor::Ofrecer(Timer& paso) {
  if (!salida_.EscribirBloque(preparado_)) {
    paso.SetInterval(0);
    return false;
  }
  if (salida_.BuffersPendientes() >= kBuffersSalida) paso.SetInterval(0);
  return true;
}

void Transmisor::Preparar(const BloqueEstereo& muestras) {
  if (preparador_)
    preparador_(muestras, preparado_);
  else
    preparado_ = muestras;
}

float Transmisor::FrecuenciaTXAleatoria() {
  float r;
  if (azar_) {
    r = azar_();
  } else {
    std::mt19937 gen(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    r = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen);
  }
  return FrecuenciaTXDesdeAzar(modem_.ModoActual, r);
}

void Transmisor::ComponerIdentificacionCW() {
  const DatosOperador d = ventana_->DatosEstacion();
  sIdentificacionCW = UnidadesMorse(
      TextoIdentificacionCW(d.indicativo, d.locator, d.cw_id, d.cw_locator));
}

bool Transmisor::IniciarTransmision() {
  modem_.PonerTransmitiendo(true);
  tx_->SetEnabled(false);
  if (!modem_.Configurado()) return Rechazar();  // no sub-mode yet: nothing to send
  ventana_->MostrarNivel(-40);
  // The device has shown its message on failure; the transmitter is not
  // left keyed without audio.
  if (salida_.Abrir(DispositivoSalida()) < 0) return Rechazar();
  sngFrecuenciaTX = FrecuenciaTXAleatoria() + DesplazamientoTono(modem_.ModoActual);
  tono_ = BloqueTono(sngFrecuenciaTX);
  salida_.Reiniciar();
  iPosicionChip = 0;
  bMotivoParadaTX = kTXEnCurso;
  bHistorialClave.fill(1);
  ComponerIdentificacionCW();
  Preparar(silencio_);
  if (rig_->CWPorLinea() && !rig_->PulsarCW()) return Rechazar();
  bBloquesPiloto = 1;
  bPosicionCW = 0;
  iBloquesChip = 0;
  Encender(*piloto_);
  return true;
}

// The key line and the red box follow the block the card is playing, 20
// blocks behind the one just prepared. False when the CW key failed and the
// transmission is ending.
bool Transmisor::SeguirClave(uint8_t estado, Timer& paso) {
  for (size_t i = 1; i < 20; ++i) bHistorialClave[i] = bHistorialClave[i + 1];
  bHistorialClave[20] = estado;
  const int32_t c = ventana_->ColorIndicadorTX();
  const uint8_t h = bHistorialClave[1];
  if (c == kColorRojo && h == 0) {
    ventana_->SetColorIndicadorTX(kColorBlanco);
    if (rig_->CWPorLinea()) rig_->SoltarCW();
  } else if (c == kColorBlanco && h == 1) {
    ventana_->SetColorIndicadorTX(kColorRojo);
    if (rig_->CWPorLinea() && !rig_->PulsarCW()) {
      paso.SetEnabled(false);
      bMotivoParadaTX = kTXParadaPedida;
      FinTransmision();
      return false;
    }
  }
  return true;
}

void Transmisor::TickTonoPiloto() {
  if (!Ofrecer(*piloto_)) return;
  if (bMotivoParadaTX != kTXEnCurso) {
    piloto_->SetEnabled(false);
    FinTransmision();
    return;
  }
  if (const DatosOperador d = ventana_->DatosEstacion(); d.cw_id || d.cw_locator) {
    ++bPosicionCW;
    if (bPosicionCW <= static_cast<int>(sIdentificacionCW.size())) {
      const uint8_t unidad = sIdentificacionCW[static_cast<size_t>(bPosicionCW - 1)] == '1' ? 1 : 0;
      Preparar(unidad ? tono_ : silencio_);
      if (!SeguirClave(unidad, *piloto_)) return;
      if (bMotivoParadaTX != kTXEnCurso) {
        piloto_->SetEnabled(false);
        FinTransmision();
      }
      return;
    }
  }
  ++bBloquesPiloto;
  Preparar(tono_);
  if (!SeguirClave(1, *piloto_)) return;
  if (bBloquesPiloto >= 8) {
    piloto_->SetEnabled(false);
    if (bMotivoParadaTX != kTXEnCurso) {
      FinTransmision();
      return;
    }
    iChipsCola = modem_.ModoActual.bChipsCola;
    ventana_->IniciarCuentaAtras(modem_.ModoActual.iMinutosCiclo, modem_.ModoActual.bSegundosCiclo);
    Encender(*tx_);
  }
}

void Transmisor::TickTX() {
  if (!Ofrecer(*tx_)) return;
  if (bMotivoParadaTX != kTXEnCurso) {
    tx_->SetEnabled(false);
    iBloquesChip = 0;
    FinTransmision();
    return;
  }
  const int codigo = 2 * modem_.Variante.iBitsCodificados + 1;  // 239 or 267 chips
  const int total = codigo + iChipsCola;
  if (iBloquesChip == 0) {
    if (iPosicionChip == 1)
      ventana_->ValorProgreso(0.01);
    else if (iPosicionChip >= 2 && iPosicionChip <= total)
      ventana_->ValorProgreso(100.0 * (iPosicionChip - 1) / total);
    ++iPosicionChip;
    if (iPosicionChip > total) {
      tx_->SetEnabled(false);
      bMotivoParadaTX = kTXCompleta;
      FinTransmision();
      return;
    }
    bChipActual = iPosicionChip <= codigo ? modem_.bChips[static_cast<size_t>(iPosicionChip)] : 0;
  }
  if (!SeguirClave(bChipActual, *tx_)) return;
  Preparar(bChipActual ? tono_ : silencio_);
  if (++iBloquesChip >= modem_.ModoActual.iBloquesSimbolo) iBloquesChip = 0;
}

void Transmisor::FinTransmision() {
  if (tmrEsperaFinTX_.Enabled()) return;
  motivo_fin_ = bMotivoParadaTX;
  tmrEsperaFinTX_.Reiniciar(kEsperaFinTX);
}

// A start that cannot go on: every step stops, the output closes and the
// modem receives again; the station runs its return to receive.
bool Transmisor::Rechazar() {
  bMotivoParadaTX = kTXParadaPedida;
  Cancelar();
  return false;
}

void Transmisor::Cancelar() {
  for (Timer* t : {piloto_, tx_, tono_test_, &tmrEsperaFinTX_}) t->SetEnabled(false);
  if (salida_.Abierta()) salida_.Cerrar();
  modem_.PonerTransmitiendo(false);
}

// The output has played out: it closes, the end is reported once with its
// reason, and only then does the modem receive again.
void Transmisor::SalidaVaciada(uint8_t motivo, bool tune) {
  salida_.Cerrar();
  ventana_->SalidaTerminada(FinSalida{motivo, tune});
  modem_.PonerTransmitiendo(false);
}

}  // namespace zirko
