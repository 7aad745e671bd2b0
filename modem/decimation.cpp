#include "modem/decimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "modem/filter_tables.h"
#include "modem/modem.h"
#include "modem/waterfall.h"
#include "platform/numbers.h"

namespace zirko {

namespace {
constexpr float kDosPi = 6.2831855f;

float Limitar(float v) {
  if (v > 32767.0f) return 32767.0f;
  if (v < -32767.0f) return -32767.0f;
  return v;
}

void AvanzarFase(float& fase, float f, float fs) {
  fase += kDosPi * f / fs;
  if (fase > kDosPi) fase -= kDosPi;
  if (fase < -kDosPi) fase += kDosPi;
}

// The one cosine and sine of a mixer phase, the same code for every use.
[[gnu::noinline]] void CosenoSeno(float fase, float& c, float& s) {
  c = std::cos(fase);
  s = std::sin(fase);
}

bool Igual(float a, float b) {
  uint32_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// The -8 kHz shift at 48 kHz: its float phase, advanced from 0 as above,
// settles after about 1.2 million samples into a cycle of a few phases.
// The cycle and each phase's cosine and sine, found once (Brent's method).
struct Ciclo8k {
  std::vector<float> fase, cos, sin;
};

float Siguiente8k(float x) {
  AvanzarFase(x, -8000.0f, 48000.0f);
  return x;
}

// Out of line: inlined into the per-sample shift, its locals would make
// that function's stack frame, which AddressSanitizer allocates on every
// call.
[[gnu::noinline]] Ciclo8k BuscarCiclo8k() {
  Ciclo8k t;
  int potencia = 1, largo = 1;
  float lenta = 0.0f, rapida = Siguiente8k(0.0f);
  for (int pasos = 0; !Igual(lenta, rapida); ++pasos) {
    if (pasos > 50000000) return t;  // no cycle found: every phase is computed
    if (potencia == largo) {
      lenta = rapida;
      potencia *= 2;
      largo = 0;
    }
    rapida = Siguiente8k(rapida);
    ++largo;
  }
  if (largo > 4096) return t;
  for (int k = 0; k < largo; ++k) {
    float c, s;
    CosenoSeno(rapida, c, s);
    t.fase.push_back(rapida);
    t.cos.push_back(c);
    t.sin.push_back(s);
    rapida = Siguiente8k(rapida);
  }
  return t;
}

const Ciclo8k& TablaCiclo8k() {
  static const Ciclo8k tabla = BuscarCiclo8k();
  return tabla;
}
}  // namespace

float ProductoFIR(const float* coef, const float* x, int n) {
  // Four running sums side by side (the additions of one long chain would
  // wait on each other), joined at the end.
  float s[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int i = 0;
  for (; i + 4 <= n; i += 4)
    for (int k = 0; k < 4; ++k) s[k] += coef[i + k] * x[i + k];
  for (; i < n; ++i) s[0] += coef[i] * x[i];
  return (s[0] + s[1]) + (s[2] + s[3]);
}

CadenaDecimacion::CadenaDecimacion(Modem& modem)
    : modem_(modem),
      e1_(sngCoefEtapa1),
      e2_(sngCoefEtapa2),
      e3_(sngCoefEtapa3),
      e4_(sngCoefEtapa4),
      e5_(sngCoefEtapa5),
      e6_(sngCoefEtapa6) {}

float CadenaDecimacion::FiltroEtapa7(float x) {
  e7_.Guardar(x);
  return Limitar(e7_.Filtrar(sngCoefAudioSDR));
}

float CadenaDecimacion::FiltroHilbert(TipoComplejo x) {
  hilbert_re_.Guardar(x.Re);
  hilbert_im_.Guardar(x.Im);
  const float h = hilbert_im_.Filtrar(sngCoefHilbert);
  return hilbert_re_.Orden()[50] - h;
}

TipoComplejo CadenaDecimacion::DesplazarFrecuencia(TipoComplejo x, float f, float fs, int canal) {
  if (canal != 1 && canal != 2) return x;
  float& fase = fase_[static_cast<size_t>(canal)];
  if (canal == 2) ciclo8k_ = -1;  // the phase may leave the -8 kHz cycle
  float c, s;
  CosenoSeno(fase, c, s);
  TipoComplejo y{x.Re * c - x.Im * s, x.Im * c + x.Re * s};
  AvanzarFase(fase, f, fs);
  return y;
}

TipoComplejo CadenaDecimacion::Desplazar8k(TipoComplejo x) {
  const Ciclo8k& t = TablaCiclo8k();
  float& fase = fase_[2];
  float c, s;
  const int n = static_cast<int>(t.fase.size());
  if (ciclo8k_ < 0) {
    CosenoSeno(fase, c, s);
  } else {
    c = t.cos[static_cast<size_t>(ciclo8k_)];
    s = t.sin[static_cast<size_t>(ciclo8k_)];
  }
  TipoComplejo y{x.Re * c - x.Im * s, x.Im * c + x.Re * s};
  if (ciclo8k_ >= 0) {
    if (++ciclo8k_ == n) ciclo8k_ = 0;
    fase = t.fase[static_cast<size_t>(ciclo8k_)];
  } else {
    AvanzarFase(fase, -8000.0f, 48000.0f);
    for (int k = 0; k < n; ++k)
      if (Igual(fase, t.fase[static_cast<size_t>(k)])) ciclo8k_ = k;
  }
  return y;
}

void CadenaDecimacion::Etapa1Subbloque(const BloqueRecepcion& bloque, bool sdr, bool banda_baja) {
  const bool real = !banda_baja && !sdr;  // stage 1's real ring
  AnilloFIR<31>& anillo_re = real ? e1_real_ : e1_.Re();
  // History: the 30 newest samples of the ring, oldest first.
  std::memcpy(lineal_re_.data(), anillo_re.Orden() + 1, 30 * sizeof(float));
  if (!real) std::memcpy(lineal_im_.data(), e1_.Im().Orden() + 1, 30 * sizeof(float));
  if (real) {
    // The pairs in runs up to the block's end, where the position starts
    // again at 1; each run a plain loop over the block.
    float* destino = &lineal_re_[30];
    int posicion = iPosicionBloque;
    for (int k = 0; k < kSubbloque;) {
      if (posicion < 1 || posicion > kFramesBloque) posicion = 1;
      const int n = std::min(kSubbloque - k, kFramesBloque - posicion + 1);
      const ParRX* origen = &bloque[static_cast<size_t>(posicion - 1)];
      for (int j = 0; j < n; ++j) destino[k + j] = static_cast<float>(origen[j].primero);
      k += n;
      posicion += n;
    }
    iPosicionBloque = posicion;
  }
  for (int k = 0; k < kSubbloque && !real; ++k) {
    if (iPosicionBloque < 1 || iPosicionBloque > kFramesBloque) iPosicionBloque = 1;
    const ParRX& par = bloque[static_cast<size_t>(iPosicionBloque - 1)];
    ++iPosicionBloque;
    TipoComplejo x = sdr ? ProcesarIQ(par, sdr_.sngOffsetSDR, 48000.0f)
                         : TipoComplejo{static_cast<float>(par.primero), 0.0f};
    if (banda_baja) x = Desplazar8k(x);
    lineal_re_[static_cast<size_t>(30 + k)] = x.Re;
    lineal_im_[static_cast<size_t>(30 + k)] = x.Im;
  }
  // Every sixth sample, the 31 ending at it.
  for (int m = 0; m < kSalidas1; ++m) {
    const size_t k = static_cast<size_t>(6 * m + 5);
    salida1_[static_cast<size_t>(m)] = {ProductoFIR(sngCoefEtapa1.data(), &lineal_re_[k], 31),
                                        real ? 0.0f : ProductoFIR(sngCoefEtapa1.data(), &lineal_im_[k], 31)};
  }
  anillo_re.Cargar(&lineal_re_[kSubbloque - 1]);
  if (!real) e1_.Im().Cargar(&lineal_im_[kSubbloque - 1]);
}

TipoComplejo CadenaDecimacion::ProcesarIQ(ParRX par, float f, float fs) {
  for (size_t k = 0; k + 1 < retardo_.size(); ++k) retardo_[k] = retardo_[k + 1];
  retardo_[4] = par;
  const int d = sdr_.iRetardoRX < -4 ? -4 : (sdr_.iRetardoRX > 4 ? 4 : sdr_.iRetardoRX);
  float i_ = retardo_[4].primero;
  float q_ = retardo_[4].segundo;
  if (d > 0) i_ = retardo_[static_cast<size_t>(4 - d)].primero;
  if (d < 0) q_ = retardo_[static_cast<size_t>(4 + d)].segundo;
  const float p = sdr_.sngFaseRX;
  const float g = sdr_.sngGananciaRX;
  const float q = p * i_ + q_;
  const float r = i_ / ((1.0f + g) * std::cos(std::atan(p)));
  const float c = std::cos(fase_sdr_);
  const float s = std::sin(fase_sdr_);
  TipoComplejo y{r * c - q * s, q * c + r * s};
  AvanzarFase(fase_sdr_, f, fs);
  return y;
}

void CadenaDecimacion::GuardarMuestra(TipoModo& modo, TipoComplejo x) {
  auto& anillo = modem_.Tablas.MuestrasAnalisis();
  const int h = modo.iLongitudFFT / 2;
  if (h <= 0 || static_cast<int>(anillo.size()) < h) return;
  if (modo.iIndiceAnalisis < 0 || modo.iIndiceAnalisis >= h) modo.iIndiceAnalisis = 0;
  anillo[static_cast<size_t>(modo.iIndiceAnalisis)] = x;
  if (++modo.iIndiceAnalisis >= h) modo.iIndiceAnalisis = 0;
}

// One 8 kHz sample: silence while transmitting, SDR demodulation, level,
// waterfall. Returns the sample that goes on to the band shift.
TipoComplejo CadenaDecimacion::Muestra8k(TipoComplejo s) {
  const TipoModo& m = modem_.ModoActual;
  const bool tx = modem_.Transmitiendo();
  if (tx) s = {};
  float nivel;
  if (sdr_.bSDRRXActivo == 1) {
    const float a = FiltroHilbert(s);
    const float mon = FiltroEtapa7(a);
    const auto v = static_cast<int16_t>(RedondearPar(mon));
    for (int k = 0; k < 6; ++k) {
      if (++iPosicionMonitor > kFramesBloque) iPosicionMonitor = 1;
      iAudioSDR[static_cast<size_t>(iPosicionMonitor)] = v;
    }
    nivel = a;
    s = {a, 0.0f};
  } else if (m.sngFrecuenciaMuestreo < 100.0f) {
    nivel = std::sqrt(s.Re * s.Re + s.Im * s.Im);
  } else {
    nivel = s.Re;
  }
  if (nivel > sngNivelPico) sngNivelPico = nivel;
  if (nivel < -sngNivelPico) sngNivelPico = -nivel;
  if (waterfall_ && waterfall_visible_ && !tx) waterfall_->DibujarWaterfall(s);
  return s;
}

void CadenaDecimacion::ProcesarSubbloque(const BloqueRecepcion& bloque, bool reinicio) {
  if (reinicio) {
    iPosicionBloque = 1;
    return;
  }
  TipoModo& modo = modem_.ModoActual;
  const bool sdr = sdr_.bSDRRXActivo == 1;
  const bool banda_baja = modo.sngFrecuenciaMuestreo < 100.0f;
  const uint8_t clase = modo.bClaseRitmo;
  Etapa1Subbloque(bloque, sdr, banda_baja);
  int m1 = 0;
  TipoComplejo m62{};
  for (int i6 = 0; i6 < 2; ++i6) {
    TipoComplejo m125{};
    for (int i5 = 0; i5 < 4; ++i5) {
      TipoComplejo v{};
      for (int i4 = 0; i4 < 2; ++i4) {
        TipoComplejo u{};
        for (int i3 = 0; i3 < 2; ++i3) {
          TipoComplejo m2k{};
          for (int i2 = 0; i2 < 4; ++i2) {
            TipoComplejo s = Muestra8k(salida1_[static_cast<size_t>(m1++)]);
            s = DesplazarFrecuencia(s, -modo.sngFrecuenciaInferior, 8000.0f, 1);
            m2k = e2_.Filtrar(s, i2 == 3);
          }
          u = e3_.Filtrar(m2k, i3 == 1);
        }
        if (clase >= 1 && clase <= 3) GuardarMuestra(modo, u);
        v = e4_.Filtrar(u, i4 == 1);
      }
      if (clase >= 4 && clase <= 7) GuardarMuestra(modo, v);
      m125 = e5_.Filtrar(v, i5 == 3);
    }
    m62 = e6_.Filtrar(m125, i6 == 1);
  }
  if (clase == 8) GuardarMuestra(modo, m62);
}

}  // namespace zirko
