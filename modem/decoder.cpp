#include "modem/decoder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "modem/code.h"
#include "modem/decoder_avx2.h"
#include "modem/modem.h"
#include "platform/message_box.h"

namespace zirko {

namespace {

// One (7,3) word decided for n lanes side by side from their soft values
// v[s][j] (s = 1..7): each value clamped to -2..2 scores for a 0 bit when
// positive and for a 1 bit when negative; the scores of the eight values
// are summed over the positions in order; of equal scores the larger wins.
template <int L>
void DecidirPalabras(const TablasCodigo& tc, const float (&v)[8][L], int n, int* u) {
  if constexpr (L == 8) {
    if (avx2::Disponible()) {
      int w[8];
      avx2::DecidirPalabras(v, w);
      for (int j = 0; j < n; ++j) u[j] = w[j];
      return;
    }
  }
  float sel[2][8][L] = {};
  for (int s = 1; s <= 7; ++s)
    for (int j = 0; j < n; ++j) {
      const float c = v[s][j] > 2.0f ? 2.0f : (v[s][j] < -2.0f ? -2.0f : v[s][j]);
      sel[0][s][j] = c > 0 ? c : 0.0f;
      sel[1][s][j] = c < 0 ? -c : 0.0f;
    }
  float score[8][L] = {};
  for (int s = 1; s <= 7; ++s)
    for (int cand = 0; cand <= 7; ++cand) {
      const float* a = sel[tc.bPalabrasCodigo[s][cand]][s];
      for (int j = 0; j < L; ++j) score[cand][j] += a[j];
    }
  for (int j = 0; j < n; ++j) {
    int w = 0;
    for (int cand = 1; cand <= 7; ++cand) w = score[cand][j] >= score[w][j] ? cand : w;
    u[j] = w;
  }
}

}  // namespace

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
  if (modem_.Transmitiendo()) return;
  TablasAnalisis& t = modem_.Tablas;
  const VarianteCodigo& var = modem_.Variante;
  const int K = var.iBitsCodificados;
  const int P = t.Pasos();
  if (P <= 0 || K <= 0 || t.Bins() != modo.iUltimoBin - modo.iPrimerBin + 1) return;

  const int paso = iPasoAnalisis_[modo.bContadorPaso == 2 ? 2 : 1];
  int w0 = paso - 16 * K;
  if (w0 < 1) w0 += P;
  const int bins = t.Bins();
  const int largo_seg = modo.bBitsRecentrado > 0 ? modo.bBitsRecentrado : K;
  const int segmentos = (K + largo_seg - 1) / largo_seg;
  if (static_cast<int>(fila_dif_.size()) != K) {
    fila_dif_.resize(static_cast<size_t>(K));
    fila_chip0_.resize(static_cast<size_t>(K));
    fila_chip1_.resize(static_cast<size_t>(K));
  }
  // Each row has room for the wide loads of the tracking around its bins
  // (avx2::kMargenSumas before the first row and after every row).
  paso_suma_ = static_cast<size_t>(bins) + avx2::kMargenSumas;
  const size_t tamano_sumas = static_cast<size_t>(segmentos) * paso_suma_ + 2 * avx2::kMargenSumas;
  if (suma_segmento_.size() != tamano_sumas) suma_segmento_.assign(tamano_sumas, 0.0f);
  float* const sumas = suma_segmento_.data() + avx2::kMargenSumas;
  if (static_cast<int>(bin_segmento_.size()) != kLotesJuntos * segmentos * kLote)
    bin_segmento_.resize(static_cast<size_t>(kLotesJuntos * segmentos) * kLote);
  if (static_cast<int>(segmento_de_bit_.size()) != K) segmento_de_bit_.resize(static_cast<size_t>(K));
  for (int k = 0; k < K; ++k) segmento_de_bit_[static_cast<size_t>(k)] = k / largo_seg;
  for (int k = 1; k <= K; ++k) {
    int w = w0 + 1 + 16 * (k - 1);
    while (w > P) w -= P;
    while (w < 1) w += P;
    fila_dif_[static_cast<size_t>(k - 1)] = t.FilaDiferencias(w);
    fila_chip0_[static_cast<size_t>(k - 1)] = t.FilaChip(0, w);
    fila_chip1_[static_cast<size_t>(k - 1)] = t.FilaChip(1, w);
  }
  // The tracking sums of every bin, segment by segment, in bit order.
  if (avx2::Disponible()) {
    avx2::SumasSegmento(fila_dif_.data(), K, largo_seg, bins, sumas, paso_suma_);
  } else {
    SumasSegmento(K, largo_seg, segmentos, bins);
  }


  archivados_ = 0;
  pend_bin_.clear();
  pend_desvio_.clear();
  pend_col_.clear();
  const int ultimo_i = modo.iUltimoBin - 2;
  for (int i = modo.iPrimerBin + 2; i <= ultimo_i; i += kLotesJuntos * kLote) {
    int i0[kLotesJuntos], n[kLotesJuntos];
    int lotes = 0;
    for (; lotes < kLotesJuntos && i + lotes * kLote <= ultimo_i; ++lotes) {
      i0[lotes] = i + lotes * kLote;
      n[lotes] = std::min(kLote, ultimo_i - i0[lotes] + 1);
    }
    Seguir(modo, lotes, i0, n);
    for (int l = 0; l < lotes; ++l) {
      const int* bs = &bin_segmento_[static_cast<size_t>(l * segmentos) * kLote];
      bool pasa[kLote];
      CerosIniciales(modo, n[l], pasa, bs);
      for (int j = 0; j < n[l]; ++j) {
        if (!pasa[j]) continue;
        pend_bin_.push_back(i0[l] + j);
        pend_desvio_.push_back(desvio_[l][j]);
        for (int g = 0; g < segmentos; ++g)
          pend_col_.push_back(bs[static_cast<size_t>(g) * kLote + static_cast<size_t>(j)] - modo.iPrimerBin);
      }
    }
  }
  for (size_t p = 0; p < pend_bin_.size(); p += kLote)
    DecodificarLote(modo, p, static_cast<int>(std::min<size_t>(kLote, pend_bin_.size() - p)), segmentos);
  // Nothing filed now nor waiting from earlier steps: the candidate steps
  // would find only empty slots.
  if (archivados_ == 0 && !hay_candidatos_ && tabla_bins_ == t.Bins()) return;
  tabla_bins_ = t.Bins();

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
  hay_candidatos_ = false;
  for (int j = modo.iPrimerBin; j <= modo.iUltimoBin; ++j) {
    // A bin of empty slots stays as it is (only qualities tell slots apart).
    bool vacio = true;
    for (int s = 2; s <= kSlotsCandidato && vacio; ++s) vacio = !(t.Candidatos(j, s).sngCalidad > 0);
    if (vacio) {
      t.Candidatos(j, 1).sngCalidad = 0;
      continue;
    }
    hay_candidatos_ = true;
    for (int s = 1; s < kSlotsCandidato; ++s) t.Candidatos(j, s) = t.Candidatos(j, s + 1);
    t.Candidatos(j, kSlotsCandidato).sngCalidad = 0;
  }
}

void Decodificador::SumasSegmento(int K, int largo_seg, int segmentos, int bins) {
  for (int g = 0; g < segmentos; ++g) {
    float* suma = &suma_segmento_[avx2::kMargenSumas + static_cast<size_t>(g) * paso_suma_];
    for (int b = 0; b < bins; ++b) suma[b] = 0.0f;
    for (int k = g * largo_seg; k < K && k < (g + 1) * largo_seg; ++k) {
      const float* dif = fila_dif_[static_cast<size_t>(k)];
      for (int b = 0; b < bins; ++b) suma[b] += std::fabs(dif[b]);
    }
  }
}

// Tracking of n start bins from i side by side (their chains of dependent
// loads and comparisons interleave): the tracked bin t follows the tone at
// every re-centring, after every bBitsRecentrado bits; S(-1), S(0), S(+1)
// cover the segment just read, S(-2) and S(+2) everything since the start of
// the code. All comparisons are strict.
void Decodificador::Seguir(const TipoModo& modo, int lotes, const int* i0, const int* n) {
  const int K = modem_.Variante.iBitsCodificados;
  const int primero = modo.iPrimerBin;
  const int ultimo = modo.iUltimoBin;
  const int largo_seg = modo.bBitsRecentrado > 0 ? modo.bBitsRecentrado : K;
  const int segmentos = (K + largo_seg - 1) / largo_seg;
  int* destinos[kLotesJuntos];
  int* desvios[kLotesJuntos];
  for (int l = 0; l < lotes; ++l) {
    destinos[l] = &bin_segmento_[static_cast<size_t>(l * segmentos) * kLote];
    desvios[l] = desvio_[l];
  }
  if (avx2::Disponible()) {
    const float* sumas = &suma_segmento_[avx2::kMargenSumas];
    avx2::Seguir(sumas, paso_suma_, segmentos, largo_seg, K, primero, ultimo, lotes, i0, n, destinos, desvios);
    return;
  }
  for (int l = 0; l < lotes; ++l) SeguirLote(modo, i0[l], n[l], destinos[l], desvios[l]);
}

void Decodificador::SeguirLote(const TipoModo& modo, int i0, int n, int* bin_seg, int* desvio) {
  const int K = modem_.Variante.iBitsCodificados;
  const int primero = modo.iPrimerBin;
  const int ultimo = modo.iUltimoBin;
  const int largo_seg = modo.bBitsRecentrado > 0 ? modo.bBitsRecentrado : K;
  const int segmentos = (K + largo_seg - 1) / largo_seg;
  int tb[kLote], o[kLote];
  float S0[kLote], S4[kLote];
  for (int j = 0; j < n; ++j) {
    tb[j] = i0 + j;
    o[j] = 0;
    S0[j] = S4[j] = 0;
  }
  for (int g = 0; g < segmentos; ++g) {
    const float* fila = &suma_segmento_[avx2::kMargenSumas + static_cast<size_t>(g) * paso_suma_] - primero;
    int* destino = &bin_seg[static_cast<size_t>(g) * kLote];
    // A last, shorter segment ends the code without a re-centring.
    const bool recentrar = (g + 1) * largo_seg <= K;
    for (int j = 0; j < n; ++j) {
      destino[j] = tb[j];
      const float* suma = fila + tb[j];
      S0[j] += suma[-2];
      S4[j] += suma[2];
      const float S1 = suma[-1], S2 = suma[0], S3 = suma[1];
      if (recentrar) {
        const int i = i0 + j;
        // Without branches: on noise these comparisons are coin tosses.
        const bool baja = (tb[j] > primero + 2) & (S1 > S2) & (S2 > S3);
        const bool baja2 = baja & (i + o[j] - 1 > primero + 2) & (S0[j] > S1);
        const bool sube = !baja & (tb[j] < ultimo - 2) & (S3 > S2) & (S2 > S1);
        const bool sube2 = sube & (i + o[j] + 1 < ultimo - 2) & (S4[j] > S3);
        o[j] += static_cast<int>(sube) + static_cast<int>(sube2) - static_cast<int>(baja) - static_cast<int>(baja2);
        tb[j] = i + o[j];
      }
    }
  }
  for (int j = 0; j < n; ++j) desvio[j] = o[j];
}

// The words that carry the leading frame bits 1 to 4 (the first word and the
// first bit of the second), for every bin of the batch side by side: only a
// bin whose leading bits come out 0 goes on to the full decoding (which
// decides those words again the same way, with the same sums in the same
// order).
void Decodificador::CerosIniciales(const TipoModo& modo, int n, bool* pasa, const int* bin_seg) {
  const TablasCodigo& tc = IniciarTablasCodigo();
  const int W = modem_.Variante.iBitsCodificados / 7;
  // The first word's value whose bits undo the whitening to 0, 0, 0.
  const int cero = 4 * tc.bSecuenciaBlanqueo[1] + 2 * tc.bSecuenciaBlanqueo[2] + tc.bSecuenciaBlanqueo[3];
  int decidido[2][kLote] = {};
  for (int g = 1; g <= 2; ++g) {
    if (g == 2) {
      // The second word matters only where the first one passed.
      bool alguno = false;
      for (int j = 0; j < n; ++j) alguno = alguno || decidido[0][j] == cero;
      if (!alguno) break;
    }
    float v[8][kLote] = {};
    for (int s = 1; s <= 7; ++s) {
      const int k = W * (s - 1) + g - 1;
      const float* fila = fila_dif_[static_cast<size_t>(k)] - modo.iPrimerBin;
      const int* col = &bin_seg[static_cast<size_t>(segmento_de_bit_[static_cast<size_t>(k)]) * kLote];
      for (int j = 0; j < n; ++j) v[s][j] = fila[col[j]];
    }
    DecidirPalabras(tc, v, n, decidido[g - 1]);
  }
  for (int j = 0; j < n; ++j)
    pasa[j] = decidido[0][j] == cero && (tc.bBitsSimbolo[1][decidido[1][j]] ^ tc.bSecuenciaBlanqueo[4]) == 0;
}

// The full decoding of n bins that passed the leading-bits check, pending
// entries p0.. side by side: every word of every bin (each bin's sums in the
// same order as alone), then each bin's quality, CRCs and callsign.
void Decodificador::DecodificarLote(const TipoModo& modo, size_t p0, int n, int segmentos) {
  const TablasCodigo& tc = IniciarTablasCodigo();
  const int W = modem_.Variante.iBitsCodificados / 7;
  // The tracked bin of each bit of entry j.
  const int* cols[kLote];
  for (int j = 0; j < n; ++j) cols[j] = &pend_col_[(p0 + static_cast<size_t>(j)) * static_cast<size_t>(segmentos)];
  float Q[kLote] = {};
  float q[kBitsTramaMax / 3 + 1][kLote] = {};
  int valores[kBitsTramaMax / 3 + 1][kLote] = {};
  const bool anchas = avx2::Disponible();
  for (int g = 1; g <= W; ++g) {
    float v[8][kLote] = {};
    for (int s = 1; s <= 7; ++s) {
      const int k = W * (s - 1) + g - 1;  // received bit, from 0
      const float* fila = fila_dif_[static_cast<size_t>(k)];
      const int seg = segmento_de_bit_[static_cast<size_t>(k)];
      for (int j = 0; j < n; ++j) v[s][j] = fila[cols[j][seg]];
    }
    if (anchas) {
      avx2::DecidirPalabras(v, valores[g]);
      avx2::Acuerdo(v, valores[g], q[g], Q);
      continue;
    }
    int decidido[kLote];
    DecidirPalabras(tc, v, n, decidido);
    for (int j = 0; j < n; ++j) {
      const int u = decidido[j];
      float A = 0;
      for (int s = 1; s <= 7; ++s) A += tc.bPalabrasCodigo[s][u] == 0 ? v[s][j] : -v[s][j];
      valores[g][j] = u;
      q[g][j] = A / 7.0f;
      Q[j] += q[g][j];
    }
  }
  // Lanes whose quality cannot pass are left out before their bits are
  // undone (the acceptance would refuse them without a trace).
  bool posible[kLote] = {true, true, true, true, true, true, true, true};
  if (anchas) avx2::CalidadPosible(q, W, modem_.Variante.iBitsCodificados, Q, posible);
  for (int j = 0; j < n; ++j) {
    if (!posible[j]) continue;
    float qj[kBitsTramaMax / 3 + 1];
    int vj[kBitsTramaMax / 3 + 1];
    for (int g = 1; g <= W; ++g) {
      qj[g] = q[g][j];
      vj[g] = valores[g][j];
    }
    Aceptar(pend_bin_[p0 + static_cast<size_t>(j)], pend_desvio_[p0 + static_cast<size_t>(j)], cols[j], qj, vj,
            Q[j]);
  }
}

// Quality, CRCs, signal and callsign of start bin i whose words are decided
// (values, agreements q and their sum Q); files a candidate in slot 16 when
// the message is accepted.
void Decodificador::Aceptar(int i, int o, const int* col_seg, const float* q,
                            const int* valores, float Q) {
  TablasAnalisis& t = modem_.Tablas;
  const VarianteCodigo& var = modem_.Variante;
  const TablasCodigo& tc = IniciarTablasCodigo();
  const int K = var.iBitsCodificados;
  const int W = K / 7;
  auto columna = [&](int k) { return col_seg[segmento_de_bit_[static_cast<size_t>(k)]]; };
  BitsTrama bits{};
  for (int g = 1; g <= W; ++g) {
    const int n = 3 * (g - 1);
    for (int d = 1; d <= 3; ++d)
      bits[static_cast<size_t>(n + d - 1)] =
          static_cast<uint8_t>(tc.bBitsSimbolo[d][valores[g]] ^ tc.bSecuenciaBlanqueo[n + d]);
  }
  for (int b = 0; b < 4; ++b)
    if (bits[static_cast<size_t>(b)] != 0) return;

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

  // Signal and errors of the accepted message, word by word as decided.
  float senal = 0;
  int errores = 0;
  for (int g = 1; g <= W; ++g) {
    for (int s = 1; s <= 7; ++s) {
      const int k = W * (s - 1) + g - 1;
      const int col = columna(k);
      const float v = fila_dif_[static_cast<size_t>(k)][col];
      const uint8_t bit = tc.bPalabrasCodigo[s][valores[g]];
      if ((bit == 0 && v <= 0) || (bit == 1 && v >= 0)) ++errores;
      senal += bit == 0 ? fila_chip0_[static_cast<size_t>(k)][col] : fila_chip1_[static_cast<size_t>(k)][col];
    }
  }

  std::string indicativo =
      var.bVarianteCodigo == 2 ? DesempaquetarIndicativoCB(bits) : DesempaquetarIndicativo(bits);
  if (indicativo.empty()) return;
  ++archivados_;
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
