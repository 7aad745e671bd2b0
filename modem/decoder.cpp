#include "modem/decoder.h"

#include <cmath>
#include <string>

#include "modem/code.h"
#include "modem/modem.h"
#include "platform/message_box.h"

namespace zirko {

float SNRDecodificacion(float senal, int bits, float correccion) {
  const float x = bits > 0 ? senal / static_cast<float>(bits) : 0.0f;
  const float l = x > 0 ? std::log10(x) : 0.0f;
  return 20.0f * l + correccion;
}

void BorrarDiferenciasVecinas(TablasAnalisis& t, const TipoModo& modo, int bin) {
  for (int b = bin - 1; b <= bin + 1; ++b) {
    if (b < modo.iPrimerBin || b > modo.iUltimoBin || b - modo.iPrimerBin >= t.Bins()) continue;
    for (int s = 1; s <= t.Pasos(); ++s) t.sngDiferencias(b, s) = 0.0f;
  }
}

Decodificador::Decodificador(Modem& modem, const std::array<int16_t, 3>& iPasoAnalisis, MessageBoxes* cajas)
    : modem_(modem), iPasoAnalisis_(iPasoAnalisis), cajas_(cajas) {}

void Decodificador::Decodificar(const TipoModo& modo) {
  if (modem_.bTransmitiendo == 1) return;
  TablasAnalisis& t = modem_.Tablas;
  const VarianteCodigo& var = modem_.Variante;
  const int K = var.iBitsCodificados;
  const int P = t.Pasos();
  if (P <= 0 || K <= 0 || t.Bins() != modo.iUltimoBin - modo.iPrimerBin + 1) return;

  const int paso = iPasoAnalisis_[modo.bContadorPaso == 2 ? 2 : 1];
  int w0 = paso - 16 * K;
  if (w0 < 1) w0 += P;
  if (static_cast<int>(fila_dif_.size()) != K) {
    fila_dif_.resize(static_cast<size_t>(K));
    fila_chip0_.resize(static_cast<size_t>(K));
    fila_chip1_.resize(static_cast<size_t>(K));
    x_.resize(static_cast<size_t>(K));
    a_.resize(static_cast<size_t>(K));
    b_.resize(static_cast<size_t>(K));
  }
  for (int k = 1; k <= K; ++k) {
    int w = w0 + 1 + 16 * (k - 1);
    while (w > P) w -= P;
    while (w < 1) w += P;
    fila_dif_[static_cast<size_t>(k - 1)] = t.FilaDiferencias(w);
    fila_chip0_[static_cast<size_t>(k - 1)] = t.FilaChip(0, w);
    fila_chip1_[static_cast<size_t>(k - 1)] = t.FilaChip(1, w);
  }

  for (int i = modo.iPrimerBin + 2; i <= modo.iUltimoBin - 2; ++i) DecodificarBin(modo, i);

  ActualizarCandidatos(modo);
  for (int j = modo.iPrimerBin; j <= modo.iUltimoBin; ++j)
    if (t.Candidatos(j, 1).sngCalidad > 0) {
      const BitsTrama bits = t.Candidatos(j, 1).bBits;
      RegistrarCandidato(bits, j, modo);
    }
  for (int j = modo.iPrimerBin; j <= modo.iUltimoBin; ++j) {
    const TipoCandidato& c = t.Candidatos(j, 1);
    if (c.sngCalidad > 0) {
      Decodificacion d;
      d.bin = static_cast<int16_t>(j);
      d.sIndicativo = c.sIndicativo;
      d.sngCalidad = c.sngCalidad;
      d.sngSenal = c.sngSenal;
      d.sngSNR = SNRDecodificacion(c.sngSenal, K, modo.sngCorreccionSNR);
      d.iDesvioBin = c.iDesvioBin;
      d.bErrores = c.bErrores;
      informe_->InformarDecodificacion(static_cast<int16_t>(j), modo, d);
    }
  }
  for (int j = modo.iPrimerBin; j <= modo.iUltimoBin; ++j) {
    for (int s = 1; s < kSlotsCandidato; ++s) t.Candidatos(j, s) = t.Candidatos(j, s + 1);
    t.Candidatos(j, kSlotsCandidato).sngCalidad = 0;
  }
}

void Decodificador::DecodificarBin(const TipoModo& modo, int i) {
  TablasAnalisis& t = modem_.Tablas;
  const VarianteCodigo& var = modem_.Variante;
  const TablasCodigo& tc = IniciarTablasCodigo();
  const int K = var.iBitsCodificados;
  const int W = K / 7;
  const int primero = modo.iPrimerBin;
  const int ultimo = modo.iUltimoBin;

  // Tracking: the tracked bin t follows the tone at every re-centring.
  int tb = i;
  int o = 0;
  float S[5] = {0, 0, 0, 0, 0};  // S(-2)..S(+2)
  int contador = 0;
  for (int k = 0; k < K; ++k) {
    const float* dif = fila_dif_[static_cast<size_t>(k)] + (tb - primero);
    x_[static_cast<size_t>(k)] = dif[0];
    a_[static_cast<size_t>(k)] = fila_chip0_[static_cast<size_t>(k)][tb - primero];
    b_[static_cast<size_t>(k)] = fila_chip1_[static_cast<size_t>(k)][tb - primero];
    for (int j = -2; j <= 2; ++j) S[j + 2] += std::fabs(dif[j]);
    if (++contador == modo.bBitsRecentrado) {
      if (tb > primero + 2 && S[1] > S[2] && S[2] > S[3]) {
        --o;
        if (i + o > primero + 2 && S[0] > S[1]) --o;
      } else if (tb < ultimo - 2 && S[3] > S[2] && S[2] > S[1]) {
        ++o;
        if (i + o < ultimo - 2 && S[4] > S[3]) ++o;
      }
      tb = i + o;
      S[1] = S[2] = S[3] = 0;
      contador = 0;
    }
  }

  // Words: de-interleave, decide by soft correlation, remove the whitening.
  BitsTrama bits{};
  float Q = 0;
  float q[kBitsTramaMax / 3 + 1] = {};
  float senal = 0;
  int errores = 0;
  for (int g = 1; g <= W; ++g) {
    const int n = 3 * (g - 1);
    float v[8], c[8], pa[8], pb[8];
    for (int s = 1; s <= 7; ++s) {
      const size_t r = static_cast<size_t>(W * (s - 1) + g - 1);
      v[s] = x_[r];
      pa[s] = a_[r];
      pb[s] = b_[r];
      c[s] = v[s] > 2.0f ? 2.0f : (v[s] < -2.0f ? -2.0f : v[s]);
    }
    int u = 0;
    float mejor = -1.0f;
    for (int cand = 0; cand <= 7; ++cand) {
      float score = 0;
      for (int s = 1; s <= 7; ++s) {
        if (tc.bPalabrasCodigo[s][cand] == 0) {
          if (c[s] > 0) score += c[s];
        } else if (c[s] < 0) {
          score += -c[s];
        }
      }
      if (score >= mejor) {
        mejor = score;
        u = cand;
      }
    }
    for (int d = 1; d <= 3; ++d)
      bits[static_cast<size_t>(n + d - 1)] = static_cast<uint8_t>(tc.bBitsSimbolo[d][u] ^ tc.bSecuenciaBlanqueo[n + d]);
    if (n < 4) {
      bool cero = true;
      for (int b = 0; b < 4 && b < n + 3; ++b) cero = cero && bits[static_cast<size_t>(b)] == 0;
      if (!cero) return;
    }
    float A = 0;
    for (int s = 1; s <= 7; ++s) {
      const uint8_t bit = tc.bPalabrasCodigo[s][u];
      if ((bit == 0 && v[s] <= 0) || (bit == 1 && v[s] >= 0)) ++errores;
      if (bit == 0) {
        A += v[s];
        senal += pa[s];
      } else {
        A += -v[s];
        senal += pb[s];
      }
    }
    q[g] = A / 7.0f;
    Q += q[g];
  }

  // Quality: the mean of the word agreements that lie within one mean
  // absolute deviation of their mean.
  Q = Q * 7.0f / static_cast<float>(K);
  float D = 0;
  for (int g = 1; g <= W; ++g) D += std::fabs(q[g] - Q);
  D = D * 7.0f / static_cast<float>(K);
  float suma = 0;
  int cuenta = 0;
  for (int g = 1; g <= W; ++g)
    if (std::fabs(q[g] - Q) <= D) {
      suma += q[g];
      ++cuenta;
    }
  float R = 0;
  if (cuenta > 0) {
    R = suma / static_cast<float>(cuenta);
  } else if (cajas_) {
    cajas_->Mostrar("Contador2 0", kTituloPrograma);
  }
  if (!(R > 1.0f)) return;

  std::string cuerpo;
  cuerpo.reserve(var.bBitsIndicativo);
  for (int k = 5; k <= 4 + var.bBitsIndicativo; ++k) cuerpo.push_back(bits[static_cast<size_t>(k - 1)] ? '1' : '0');
  const std::string crc16 = CRCBits(cuerpo, 16);
  const std::string esperado = crc16 + CRCBits(cuerpo + crc16, var.bBitsCRC2);
  for (int k = 5 + var.bBitsIndicativo, e = 0; k <= var.bBitsTrama; ++k, ++e) {
    if (e >= static_cast<int>(esperado.size())) return;
    if ((bits[static_cast<size_t>(k - 1)] ? '1' : '0') != esperado[static_cast<size_t>(e)]) return;
  }

  std::string indicativo =
      var.bVarianteCodigo == 2 ? DesempaquetarIndicativoCB(bits) : DesempaquetarIndicativo(bits);
  if (indicativo.empty()) return;
  TipoCandidato& cand = t.Candidatos(i, kSlotsCandidato);
  cand.sngCalidad = R;
  cand.sngSenal = senal;
  cand.iDesvioBin = static_cast<int16_t>(o);
  cand.iDesvioPaso = 0;
  cand.sIndicativo = std::move(indicativo);
  cand.bBits = bits;
  cand.bErrores = static_cast<uint8_t>(errores > 255 ? 255 : errores);
}

void Decodificador::ActualizarCandidatos(const TipoModo& modo) {
  TablasAnalisis& t = modem_.Tablas;
  for (int j = modo.iPrimerBin; j <= modo.iUltimoBin; ++j) {
    int mejor = 1;
    for (int s = 2; s <= kSlotsCandidato; ++s)
      if (t.Candidatos(j, s).sngCalidad > t.Candidatos(j, mejor).sngCalidad) mejor = s;
    for (int s = 1; s <= kSlotsCandidato; ++s)
      if (s != mejor) t.Candidatos(j, s).sngCalidad = 0;
  }
}

void Decodificador::RegistrarCandidato(const BitsTrama& bits, int a, const TipoModo& modo) {
  TablasAnalisis& t = modem_.Tablas;
  const int n = modem_.Variante.bBitsTrama;
  const int iguales_min = modem_.Variante.bBitsIguales;
  int ref_bin = a;
  int ref_slot = 1;
  float r = t.Candidatos(a, 1).sngCalidad;
  for (int i = modo.iPrimerBin; i <= modo.iUltimoBin; ++i) {
    for (int l = 1; l <= kSlotsCandidato; ++l) {
      if (i == ref_bin && l == ref_slot) continue;
      TipoCandidato& c = t.Candidatos(i, l);
      if (!(c.sngCalidad > 0)) continue;
      int iguales = 0;
      for (int k = 0; k < n; ++k) iguales += c.bBits[static_cast<size_t>(k)] == bits[static_cast<size_t>(k)];
      if (iguales < iguales_min) continue;
      if (c.sngCalidad >= r) {
        t.Candidatos(ref_bin, ref_slot).sngCalidad = 0;
        ref_bin = i;
        ref_slot = l;
        r = c.sngCalidad;
      } else {
        c.sngCalidad = 0;
      }
    }
  }
}

}  // namespace zirko
