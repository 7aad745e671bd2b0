#include "modem/decoder_avx2.h"

// GCC 12 takes the undefined upper half that some AVX-512 intrinsics start
// from (_mm512_zextsi256_si512, _mm512_castps512_ps256) for an uninitialised
// read; the code made is the same without the warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <utility>

#include "modem/code.h"

namespace zirko::avx2 {

namespace {
bool permitido = true;
bool permitido512 = true;

bool Disponible512() {
  static const bool si = __builtin_cpu_supports("avx512f");
  return si && permitido512;
}
}  // namespace

bool Disponible() {
  static const bool si = __builtin_cpu_supports("avx2");
  return si && permitido;
}

void Permitir(bool si) { permitido = si; }
void PermitirAVX512(bool si) { permitido512 = si; }

__attribute__((target("avx2"))) void SumasSegmento(const float* const* filas_dif, int K, int largo_seg, int bins,
                                                     float* suma, size_t paso) {
  const __m256 abs = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  for (int g = 0, k0 = 0; k0 < K; ++g, k0 += largo_seg) {
    const int k1 = k0 + largo_seg < K ? k0 + largo_seg : K;
    float* s = suma + static_cast<size_t>(g) * paso;
    int b = 0;
    // Four vectors of bins at a time, each summed over the segment's bits.
    for (; b + 32 <= bins; b += 32) {
      __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
      for (int k = k0; k < k1; ++k) {
        const float* d = filas_dif[k] + b;
        a0 = _mm256_add_ps(a0, _mm256_and_ps(_mm256_loadu_ps(d), abs));
        a1 = _mm256_add_ps(a1, _mm256_and_ps(_mm256_loadu_ps(d + 8), abs));
        a2 = _mm256_add_ps(a2, _mm256_and_ps(_mm256_loadu_ps(d + 16), abs));
        a3 = _mm256_add_ps(a3, _mm256_and_ps(_mm256_loadu_ps(d + 24), abs));
      }
      _mm256_storeu_ps(s + b, a0);
      _mm256_storeu_ps(s + b + 8, a1);
      _mm256_storeu_ps(s + b + 16, a2);
      _mm256_storeu_ps(s + b + 24, a3);
    }
    for (; b + 8 <= bins; b += 8) {
      __m256 a = _mm256_setzero_ps();
      for (int k = k0; k < k1; ++k) a = _mm256_add_ps(a, _mm256_and_ps(_mm256_loadu_ps(filas_dif[k] + b), abs));
      _mm256_storeu_ps(s + b, a);
    }
    for (; b < bins; ++b) {
      float a = 0.0f;
      for (int k = k0; k < k1; ++k) a += __builtin_fabsf(filas_dif[k][b]);
      s[b] = a;
    }
  }
}

namespace {
// a > b per lane as an integer mask (false where either is NaN).
__attribute__((target("avx2"))) inline __m256i Mayor(__m256 a, __m256 b) {
  return _mm256_castps_si256(_mm256_cmp_ps(a, b, _CMP_GT_OQ));
}

// The sums S(-2) .. S(+2) of each lane's bin b[j]: fila points at S(-2) of
// bin 0; eight loads transposed.
__attribute__((target("avx2"))) inline void Vecinas(const float* fila, const int* b, __m256& c0, __m256& S1,
                                                    __m256& S2, __m256& S3, __m256& c4) {
  const __m256 r0 = _mm256_loadu_ps(fila + b[0]), r1 = _mm256_loadu_ps(fila + b[1]);
  const __m256 r2 = _mm256_loadu_ps(fila + b[2]), r3 = _mm256_loadu_ps(fila + b[3]);
  const __m256 r4 = _mm256_loadu_ps(fila + b[4]), r5 = _mm256_loadu_ps(fila + b[5]);
  const __m256 r6 = _mm256_loadu_ps(fila + b[6]), r7 = _mm256_loadu_ps(fila + b[7]);
  // Transpose: column k of lane j is S(k - 2) of bin b[j].
  const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpackhi_ps(r0, r1);
  const __m256 t2 = _mm256_unpacklo_ps(r2, r3), t3 = _mm256_unpackhi_ps(r2, r3);
  const __m256 t4 = _mm256_unpacklo_ps(r4, r5), t5 = _mm256_unpackhi_ps(r4, r5);
  const __m256 t6 = _mm256_unpacklo_ps(r6, r7), t7 = _mm256_unpackhi_ps(r6, r7);
  const __m256 u0 = _mm256_shuffle_ps(t0, t2, 0x44), u1 = _mm256_shuffle_ps(t0, t2, 0xEE);
  const __m256 u2 = _mm256_shuffle_ps(t1, t3, 0x44), u3 = _mm256_shuffle_ps(t1, t3, 0xEE);
  const __m256 u4 = _mm256_shuffle_ps(t4, t6, 0x44), u5 = _mm256_shuffle_ps(t4, t6, 0xEE);
  const __m256 u6 = _mm256_shuffle_ps(t5, t7, 0x44), u7 = _mm256_shuffle_ps(t5, t7, 0xEE);
  c0 = _mm256_permute2f128_ps(u0, u4, 0x20);  // S(-2)
  S1 = _mm256_permute2f128_ps(u1, u5, 0x20);  // S(-1)
  S2 = _mm256_permute2f128_ps(u2, u6, 0x20);  // S(0)
  S3 = _mm256_permute2f128_ps(u3, u7, 0x20);  // S(+1)
  c4 = _mm256_permute2f128_ps(u0, u4, 0x31);  // S(+2)
}

// One re-centring of a batch: the offsets o move by the strict comparisons
// of the sums, and t = i + o.
__attribute__((target("avx2"))) inline void Recentrar(__m256i i, __m256i& o, __m256i& t, __m256 S0, __m256 S4,
                                                      __m256 S1, __m256 S2, __m256 S3, __m256i primero2,
                                                      __m256i ultimo2, __m256i uno) {
  const __m256i io = _mm256_add_epi32(i, o);
  const __m256i baja =
      _mm256_and_si256(_mm256_cmpgt_epi32(t, primero2), _mm256_and_si256(Mayor(S1, S2), Mayor(S2, S3)));
  const __m256i baja2 = _mm256_and_si256(
      baja, _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_sub_epi32(io, uno), primero2), Mayor(S0, S1)));
  const __m256i sube = _mm256_andnot_si256(
      baja, _mm256_and_si256(_mm256_cmpgt_epi32(ultimo2, t), _mm256_and_si256(Mayor(S3, S2), Mayor(S2, S1))));
  const __m256i sube2 = _mm256_and_si256(
      sube, _mm256_and_si256(_mm256_cmpgt_epi32(ultimo2, _mm256_add_epi32(io, uno)), Mayor(S4, S3)));
  // Masks are -1 where true.
  o = _mm256_add_epi32(_mm256_sub_epi32(_mm256_sub_epi32(o, sube), sube2), _mm256_add_epi32(baja, baja2));
  t = _mm256_add_epi32(i, o);
}
}  // namespace

// The state of G batches under tracking: per lane the start bin i, the
// offset o, the tracked bin t = i + o and the running sums S(-2) and S(+2).
template <int G>
struct Lotes {
  alignas(32) int tb[G][8];
  __m256i i[G], t[G], o[G];
  __m256 S0[G], S4[G];
};

template <int G>
__attribute__((target("avx2"))) inline void Empezar(Lotes<G>& x, const int* i0, const int* n) {
  for (int l = 0; l < G; ++l) {
    for (int j = 0; j < 8; ++j) x.tb[l][j] = i0[l] + (j < n[l] ? j : n[l] - 1);
    x.i[l] = _mm256_load_si256(reinterpret_cast<const __m256i*>(x.tb[l]));
    x.t[l] = x.i[l];
    x.o[l] = _mm256_setzero_si256();
    x.S0[l] = x.S4[l] = _mm256_setzero_ps();
  }
}

// Batch l takes in its segment's sums: S(-2) and S(+2) add up and, after a
// whole segment, the tracked bins move.
template <int G>
__attribute__((target("avx2"))) inline void Tomar(Lotes<G>& x, int l, bool recentrar, __m256 c0, __m256 S1,
                                                  __m256 S2, __m256 S3, __m256 c4, int primero, int ultimo) {
  x.S0[l] = _mm256_add_ps(x.S0[l], c0);
  x.S4[l] = _mm256_add_ps(x.S4[l], c4);
  if (recentrar)
    Recentrar(x.i[l], x.o[l], x.t[l], x.S0[l], x.S4[l], S1, S2, S3, _mm256_set1_epi32(primero + 2),
              _mm256_set1_epi32(ultimo - 2), _mm256_set1_epi32(1));
}

template <int G>
__attribute__((target("avx2"))) inline void Terminar(Lotes<G>& x, const int* n, int* const* desvio) {
  for (int l = 0; l < G; ++l) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(x.tb[l]), x.o[l]);
    for (int j = 0; j < n[l]; ++j) desvio[l][j] = x.tb[l][j];
  }
}

// The G batches' chains of dependent loads and comparisons interleave.
template <int G>
__attribute__((target("avx2"))) inline void SeguirLotes(const float* suma, size_t paso, int segmentos,
                                                         int largo_seg, int K, int primero, int ultimo,
                                                         const int* i0, const int* n, int* const* destino,
                                                         int* const* desvio) {
  Lotes<G> x;
  Empezar(x, i0, n);
  for (int g = 0; g < segmentos; ++g) {
    // Row g from bin primero - 2, so that lane j's load starts at S(-2).
    const float* fila = suma + static_cast<size_t>(g) * paso - primero - 2;
    const bool recentrar = (g + 1) * largo_seg <= K;  // a last, shorter segment: none
    for (int l = 0; l < G; ++l) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(destino[l] + 8 * g), x.t[l]);
      _mm256_store_si256(reinterpret_cast<__m256i*>(x.tb[l]), x.t[l]);
    }
    for (int l = 0; l < G; ++l) {
      __m256 c0, S1, S2, S3, c4;
      Vecinas(fila, x.tb[l], c0, S1, S2, S3, c4);
      Tomar(x, l, recentrar, c0, S1, S2, S3, c4, primero, ultimo);
    }
  }
  Terminar(x, n, desvio);
}

// The same tracking with the five sums of each lane picked from a window of
// 32 sums around the batch (two loads and five permutes instead of eight
// loads and a transpose; no store and reload of the tracked bins). A lane
// that left the window takes the batch's segment through the transpose.
template <int G>
__attribute__((target("avx512f,avx2"))) inline void SeguirLotes512(const float* suma, size_t paso, int segmentos,
                                                                   int largo_seg, int K, int primero, int ultimo,
                                                                   const int* i0, const int* n, int* const* destino,
                                                                   int* const* desvio) {
  // The window of batch l starts 14 bins below i0[l]: lane j finds its sums
  // at t - i0[l] + 14 - 2 .. + 2, inside 0..31 while its offset stays
  // within -12..8.
  constexpr int kBajo = 14;
  Lotes<G> x;
  Empezar(x, i0, n);
  const __m256i dos = _mm256_set1_epi32(2), tope = _mm256_set1_epi32(29);
  for (int g = 0; g < segmentos; ++g) {
    const float* fila = suma + static_cast<size_t>(g) * paso - primero;
    const bool recentrar = (g + 1) * largo_seg <= K;
    for (int l = 0; l < G; ++l) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(destino[l] + 8 * g), x.t[l]);
      // S(0)'s place in the window
      const __m256i p = _mm256_sub_epi32(x.t[l], _mm256_set1_epi32(i0[l] - kBajo));
      __m256 c0, S1, S2, S3, c4;
      const __m256i fuera = _mm256_or_si256(_mm256_cmpgt_epi32(dos, p), _mm256_cmpgt_epi32(p, tope));
      if (__builtin_expect(_mm256_testz_si256(fuera, fuera), 1)) {
        const float* w = fila + i0[l] - kBajo;
        const __m512 w0 = _mm512_loadu_ps(w), w1 = _mm512_loadu_ps(w + 16);
        const __m512i ix = _mm512_zextsi256_si512(p);
        const __m512i k1 = _mm512_set1_epi32(1), k2 = _mm512_set1_epi32(2);
        c0 = _mm512_castps512_ps256(_mm512_permutex2var_ps(w0, _mm512_sub_epi32(ix, k2), w1));
        S1 = _mm512_castps512_ps256(_mm512_permutex2var_ps(w0, _mm512_sub_epi32(ix, k1), w1));
        S2 = _mm512_castps512_ps256(_mm512_permutex2var_ps(w0, ix, w1));
        S3 = _mm512_castps512_ps256(_mm512_permutex2var_ps(w0, _mm512_add_epi32(ix, k1), w1));
        c4 = _mm512_castps512_ps256(_mm512_permutex2var_ps(w0, _mm512_add_epi32(ix, k2), w1));
      } else {
        _mm256_store_si256(reinterpret_cast<__m256i*>(x.tb[l]), x.t[l]);
        Vecinas(fila - 2, x.tb[l], c0, S1, S2, S3, c4);
      }
      Tomar(x, l, recentrar, c0, S1, S2, S3, c4, primero, ultimo);
    }
  }
  Terminar(x, n, desvio);
}

__attribute__((target("avx2"))) void Seguir(const float* suma, size_t paso, int segmentos, int largo_seg, int K,
                                              int primero, int ultimo, int lotes, const int* i0, const int* n,
                                              int* const* destino, int* const* desvio) {
  if (Disponible512()) {
    if (lotes >= 2)
      SeguirLotes512<2>(suma, paso, segmentos, largo_seg, K, primero, ultimo, i0, n, destino, desvio);
    else
      SeguirLotes512<1>(suma, paso, segmentos, largo_seg, K, primero, ultimo, i0, n, destino, desvio);
    return;
  }
  if (lotes >= 2)
    SeguirLotes<2>(suma, paso, segmentos, largo_seg, K, primero, ultimo, i0, n, destino, desvio);
  else
    SeguirLotes<1>(suma, paso, segmentos, largo_seg, K, primero, ultimo, i0, n, destino, desvio);
}

namespace {
// The scores of the eight candidate words: candidate c adds, in order of s,
// the part of value s that speaks for its bit s (sel[0]: for a 0 bit,
// sel[1]: for a 1 bit). The code's bits are constants here, so every
// operand stays in a register.
template <int C, int... S>
__attribute__((target("avx2"))) inline __m256 Puntuacion(const __m256 (&sel)[2][8], std::integer_sequence<int, S...>) {
  __m256 a = _mm256_setzero_ps();
  ((a = _mm256_add_ps(a, sel[BitPalabraCodigo(S + 1, C)][S + 1])), ...);
  return a;
}

template <int... C>
__attribute__((target("avx2"))) inline void Puntuaciones(const __m256 (&sel)[2][8], __m256 (&score)[8],
                                                         std::integer_sequence<int, C...>) {
  ((score[C] = Puntuacion<C>(sel, std::make_integer_sequence<int, 7>{})), ...);
}

// Bit c of patron(s): bit s of candidate word c.
constexpr int Patron(int s) {
  int patron = 0;
  for (int c = 0; c <= 7; ++c) patron |= BitPalabraCodigo(s, c) << c;
  return patron;
}
}  // namespace

__attribute__((target("avx2"))) void DecidirPalabras(const float (&v)[8][8], int* u) {
  const __m256 cero = _mm256_setzero_ps();
  const __m256 dos = _mm256_set1_ps(2.0f), menos_dos = _mm256_set1_ps(-2.0f);
  const __m256 signo = _mm256_set1_ps(-0.0f);
  __m256 sel[2][8];
  sel[0][0] = sel[1][0] = cero;
  for (int s = 1; s <= 7; ++s) {
    const __m256 x = _mm256_loadu_ps(v[s]);
    __m256 c = _mm256_blendv_ps(x, dos, _mm256_cmp_ps(x, dos, _CMP_GT_OQ));
    c = _mm256_blendv_ps(c, menos_dos, _mm256_cmp_ps(x, menos_dos, _CMP_LT_OQ));
    sel[0][s] = _mm256_blendv_ps(cero, c, _mm256_cmp_ps(c, cero, _CMP_GT_OQ));
    sel[1][s] = _mm256_blendv_ps(cero, _mm256_xor_ps(c, signo), _mm256_cmp_ps(c, cero, _CMP_LT_OQ));
  }
  __m256 score[8];
  Puntuaciones(sel, score, std::make_integer_sequence<int, 8>{});
  __m256 mejor = score[0];
  __m256i w = _mm256_setzero_si256();
  for (int cand = 1; cand <= 7; ++cand) {
    const __m256 m = _mm256_cmp_ps(score[cand], mejor, _CMP_GE_OQ);
    mejor = _mm256_blendv_ps(mejor, score[cand], m);
    w = _mm256_blendv_epi8(w, _mm256_set1_epi32(cand), _mm256_castps_si256(m));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(u), w);
}

__attribute__((target("avx2"))) void Acuerdo(const float (&v)[8][8], const int* u, float* q, float* Q) {
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u));
  const __m256i uno = _mm256_set1_epi32(1);
  __m256 A = _mm256_setzero_ps();
  for (int s = 1; s <= 7; ++s) {
    const __m256i bit = _mm256_and_si256(_mm256_srlv_epi32(_mm256_set1_epi32(Patron(s)), w), uno);
    const __m256 signo = _mm256_castsi256_ps(_mm256_slli_epi32(bit, 31));
    A = _mm256_add_ps(A, _mm256_xor_ps(_mm256_loadu_ps(v[s]), signo));
  }
  const __m256 qa = _mm256_div_ps(A, _mm256_set1_ps(7.0f));
  _mm256_storeu_ps(q, qa);
  _mm256_storeu_ps(Q, _mm256_add_ps(_mm256_loadu_ps(Q), qa));
}

__attribute__((target("avx2"))) void CalidadPosible(const float (*q)[8], int W, int K, const float* Q, bool* pasa) {
  const __m256 siete = _mm256_set1_ps(7.0f);
  const __m256 k = _mm256_set1_ps(static_cast<float>(K));
  const __m256 abs = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  const __m256 media = _mm256_div_ps(_mm256_mul_ps(_mm256_loadu_ps(Q), siete), k);
  __m256 D = _mm256_setzero_ps();
  for (int g = 1; g <= W; ++g) D = _mm256_add_ps(D, _mm256_and_ps(_mm256_sub_ps(_mm256_loadu_ps(q[g]), media), abs));
  D = _mm256_div_ps(_mm256_mul_ps(D, siete), k);
  __m256 suma = _mm256_setzero_ps();
  __m256i cuenta = _mm256_setzero_si256();
  for (int g = 1; g <= W; ++g) {
    const __m256 x = _mm256_loadu_ps(q[g]);
    const __m256 cerca = _mm256_cmp_ps(_mm256_and_ps(_mm256_sub_ps(x, media), abs), D, _CMP_LE_OQ);
    suma = _mm256_blendv_ps(suma, _mm256_add_ps(suma, x), cerca);
    cuenta = _mm256_sub_epi32(cuenta, _mm256_castps_si256(cerca));
  }
  const __m256 R = _mm256_div_ps(suma, _mm256_cvtepi32_ps(cuenta));
  const __m256 ninguno = _mm256_castsi256_ps(_mm256_cmpeq_epi32(cuenta, _mm256_setzero_si256()));
  const int m = _mm256_movemask_ps(_mm256_or_ps(_mm256_cmp_ps(R, _mm256_set1_ps(1.0f), _CMP_GT_OQ), ninguno));
  for (int j = 0; j < 8; ++j) pasa[j] = ((m >> j) & 1) != 0;
}

}  // namespace zirko::avx2
