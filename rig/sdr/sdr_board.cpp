/*
 * Drives the board through asynchronous requests: a dial frequency becomes an oscillator in Hz,
 * then a tuning word, then a USB request whose result sets the board state. Opening must come
 * first, since tuning and switching send nothing while the state is `Cerrada`. A transmission
 * joins two results, the switch and its tuning, in one shared `InicioTX`, so its callback gets a
 * single answer.
 */
#include "rig/sdr/sdr_board.h"

#include <cctype>
#include <limits>

#include "platform/numbers.h"

namespace zirko {

const IdentidadUSB PlacaSDR::kIdentidad{0x16C0, 0x05DC, "www.obdev.at", "DG8SAQ-I2C"};

uint8_t CodigoTipoSDR(int indice) {
  return indice >= 0 && indice < static_cast<int>(kTiposSDR.size()) ? kTiposSDR[indice].codigo : 0;
}

// Worked in 64 bits so that the product can be checked before it is narrowed. Receiving at
// 14,230,000 Hz with code 1 gives (14,230,000 - 8,000) x 4 = 56,888,000.
std::optional<int64_t> OsciladorSDR(int32_t f, bool recibir, int deslizador, uint8_t codigo) {
  const int64_t base = recibir ? int64_t{f} - 8000 : int64_t{f} + deslizador;
  const int64_t osc = base * MultiplicadorSDR(codigo);
  if (osc > std::numeric_limits<int32_t>::max() || osc < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return osc;
}

std::optional<uint32_t> PalabraFrecuenciaSDR(int64_t oscilador_hz) {
  if (oscilador_hz < 0) return std::nullopt;
  // Single precision sets the tuning step: between 32 and 64 MHz words move by 8, so 56.888 MHz
  // gives 119,302,784.
  const float mhz = static_cast<float>(static_cast<double>(oscilador_hz) / 1'000'000.0);
  const int64_t palabra = RedondearPar(static_cast<double>(mhz) * 2'097'152.0);
  if (palabra > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(palabra);
}

PeticionUSB PeticionFrecuenciaSDR(uint32_t palabra) {
  PeticionUSB p;
  p.tipo = 0x40;
  p.peticion = 0x32;
  p.valor = 0x0755;
  p.indice = 0;
  // The word 0x071C6A80 goes out as 80 6A 1C 07.
  p.datos = {static_cast<uint8_t>(palabra), static_cast<uint8_t>(palabra >> 8), static_cast<uint8_t>(palabra >> 16),
             static_cast<uint8_t>(palabra >> 24)};
  p.longitud = 4;
  p.espera_ms = 500;
  return p;
}

PeticionUSB PeticionConmutarSDR(bool transmitir) {
  PeticionUSB p;
  p.tipo = 0xC0;
  p.peticion = 0x50;
  p.valor = transmitir ? 1 : 0;
  p.indice = 0;
  p.longitud = 1;
  p.espera_ms = 500;
  return p;
}

std::optional<float> LeerLOSDR(const std::string& texto) {
  std::string t;
  for (char c : texto) t += c == ',' ? '.' : c;
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  size_t j = t.size();
  while (j > i && t[j - 1] == ' ') --j;
  t = t.substr(i, j - i);
  if (t.empty()) return std::nullopt;
  int digitos = 0, puntos = 0;
  // A sign is taken only as the first character, and one digit at least is required: "-" and
  // "14.3.1" are refused, " 14,318 " passes.
  for (size_t k = 0; k < t.size(); ++k) {
    const char c = t[k];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digitos;
    } else if (c == '.') {
      ++puntos;
    } else if (!((c == '-' || c == '+') && k == 0)) {
      return std::nullopt;
    }
  }
  if (digitos == 0 || puntos > 1) return std::nullopt;
  return static_cast<float>(Val(t));
}

void OffsetSDR::Calcular(uint8_t codigo, int32_t dial, const std::string& lo, int deslizador) {
  std::optional<float> offset;
  if (EsPlacaUSB(codigo)) {
    offset = 8000.0f;
  } else if (codigo == 4 || codigo == 5) {
    if (auto l = LeerLOSDR(lo)) {
      const float oscilador = codigo == 4 ? *l * 1'000'000.0f : *l * 250'000.0f;
      offset = static_cast<float>(dial) - oscilador;
    }
  } else {
    offset = 0.0f;
  }
  // The range is checked before the slider is added, so 21000 with the slider at 200 gives 21200.
  // The accepted value is kept without the slider; otherwise each fallback would add it again.
  if (offset && *offset >= -24000.0f && *offset <= 21000.0f) {
    sngOffsetSDR = *offset;
    sngUltimoOffsetSDR = *offset;
  } else {
    sngOffsetSDR = sngUltimoOffsetSDR;
  }
  sngOffsetSDR += static_cast<float>(deslizador);
}

// `dial` must be set, as it is called unchecked; the other functions of `entorno` may be empty.
// The timer handler turns itself off first, so one pause of the slider gives one tuning.
PlacaSDR::PlacaSDR(ControlUSB& usb, TimerDriver& reloj, EntornoSDR entorno)
    : usb_(usb),
      entorno_(std::move(entorno)),
      timers_(reloj, kTimers,
              [this](size_t) {
                tmr_offset_.SetEnabled(false);
                if (entorno_.transmitiendo && entorno_.transmitiendo()) FrecuenciaSDR(entorno_.dial(), 0);
              }),
      tmr_offset_(timers_[0]) {}

void PlacaSDR::PonerEstado(bool en_linea, std::string detalle) {
  en_linea_ = en_linea;
  if (al_cambiar_estado) al_cambiar_estado(en_linea_, detalle);
}

void PlacaSDR::AbrirSDRUSB() {
  estado_ = Estado::Abriendo;
  // The number tells openings apart: if a second starts before the first answers, `apertura_` is 2
  // and result 1 is ignored.
  const uint64_t esta = ++apertura_;
  usb_.Abrir(kIdentidad, [this, esta](const AperturaUSB& a) {
    if (esta != apertura_) return;  // a later opening decides
    estado_ = a.abierta ? Estado::Abierta : Estado::Cerrada;
    PonerEstado(a.abierta, a.detalle);
  });
  // The state is already `Abriendo`, so this tuning is let through and queued behind the opening.
  FrecuenciaSDR(entorno_.dial(), 1);
}

void PlacaSDR::FrecuenciaSDR(int32_t f, uint8_t recibir) {
  // Done before the state check, so corrections and offset follow the dial even with no board
  // open.
  if (recibir == 1) {
    if (al_cargar_correcciones) al_cargar_correcciones(f);
    CalcularOffsetSDR();
  }
  if (estado_ == Estado::Cerrada) return;
  // The tuning of a transmission whose start waits for the board.
  std::shared_ptr<InicioTX> inicio;
  // Only the first transmit tuning sent after the switch request is tied to the start; later ones,
  // such as the slider's, find `con_frecuencia` set.
  if (recibir == 0 && inicio_tx_ && !inicio_tx_->con_frecuencia) inicio = inicio_tx_;
  const auto osc = OsciladorSDR(f, recibir == 1, entorno_.deslizador ? entorno_.deslizador() : 0, codigo_);
  const auto palabra = osc ? PalabraFrecuenciaSDR(*osc) : std::nullopt;
  if (!palabra) {
    // No request is sent here, so the refusal is left for the switch result to report as false.
    if (inicio) inicio->frecuencia_ok = false;
    PonerEstado(false, "oscillator frequency out of range");
    return;
  }
  if (inicio) inicio->con_frecuencia = true;
  usb_.Transferir(PeticionFrecuenciaSDR(*palabra), [this, inicio](const ResultadoUSB& r) {
    const bool hecha = r.transferidos == 4;
    if (r.transferidos != ResultadoUSB::kSinDispositivo) {  // else the board did not open
      if (hecha) {
        PonerEstado(true, {});
      } else {
        PonerEstado(false, "frequency request failed (" + Texto(r.transferidos) + ")");
      }
    }
    if (inicio) TerminarInicio(inicio, hecha);
  });
}

void PlacaSDR::TerminarInicio(const std::shared_ptr<InicioTX>& in, bool ok) {
  // A newer transmission may have replaced `inicio_tx_`; it is then left in place.
  if (inicio_tx_ == in) inicio_tx_.reset();
  if (!in->hecho) return;  // told already
  // Taken out before the call, so a second result finds it empty and the callback cannot run
  // twice.
  auto hecho = std::move(in->hecho);
  in->hecho = nullptr;
  hecho(ok);
}

void PlacaSDR::SDRTransmitir(std::function<void(bool)> hecho) {
  if (estado_ == Estado::Cerrada) {
    if (hecho) hecho(false);
    return;
  }
  auto inicio = std::make_shared<InicioTX>();
  inicio->hecho = std::move(hecho);
  inicio_tx_ = inicio;
  usb_.Transferir(PeticionConmutarSDR(true), [this, inicio](const ResultadoUSB& r) {
    // What the board answers is not used; a transfer that failed is.
    const bool hecha = r.transferidos >= 0;
    if (!hecha && r.transferidos != ResultadoUSB::kSinDispositivo)
      PonerEstado(false, "transmit request failed (" + Texto(r.transferidos) + ")");
    // A failed switch ends the start at once. A good one ends it only if no tuning was sent;
    // otherwise the tuning's result does, so that tuning must be requested before this callback
    // runs.
    if (!hecha || !inicio->con_frecuencia) TerminarInicio(inicio, hecha && inicio->frecuencia_ok);
  });
}

void PlacaSDR::SDRRecibir() {
  if (estado_ == Estado::Cerrada) return;
  usb_.Transferir(PeticionConmutarSDR(false), [](const ResultadoUSB&) {});
}

void PlacaSDR::CalcularOffsetSDR() {
  offset_.Calcular(codigo_, entorno_.dial(), entorno_.lo ? entorno_.lo() : std::string(),
                   entorno_.deslizador ? entorno_.deslizador() : 0);
  if (al_cambiar_offset) al_cambiar_offset(offset_.sngOffsetSDR);
}

void PlacaSDR::sldOffset_Scroll() {
  CalcularOffsetSDR();
  // Each movement restarts the 300 ms, while the offset above is updated immediately.
  tmr_offset_.Reiniciar(300);
}

}  // namespace zirko
