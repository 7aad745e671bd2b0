// The decoder's per-bin kernels side by side in AVX2, for processors that
// have it (chosen at run time; the decoder keeps its portable loops). Each
// lane does exactly the scalar operations in the scalar order, so the
// results are the same bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zirko::avx2 {

// Whether the kernels below are used: this processor runs them and they
// are not switched off (tests switch them off to run the portable loops).
bool Disponible();
void Permitir(bool si);
// Whether the tracking uses AVX-512 where the processor has it (tests switch
// it off to run the AVX2 tracking on such a processor).
void PermitirAVX512(bool si);

// The floats the tracking may read before the first row of the sums and
// after the last bin of every row.
inline constexpr size_t kMargenSumas = 16;

// The tracking sums: for every segment g and bin b, the sum of |dif[k][b]|
// over the segment's bits k in bit order. suma: segmentos rows of `paso`
// floats.
void SumasSegmento(const float* const* filas_dif, int K, int largo_seg, int bins, float* suma, size_t paso);

// Tracking of one or two batches (lotes) of eight start bins from i0[l]
// (lanes from n[l] on repeat lane n[l] - 1). Row g of the sums is
// suma + g * paso, indexed by bin - primero; kMargenSumas floats before the
// first row and past every row's last bin are readable. Writes each batch's tracked bin per segment
// (destino[l][g * 8 + j]) and final offsets (desvio[l][j]).
void Seguir(const float* suma, size_t paso, int segmentos, int largo_seg, int K, int primero, int ultimo, int lotes,
            const int* i0, const int* n, int* const* destino, int* const* desvio);

// One (7,3) word decided for eight lanes: v[s][j], s = 1..7; bit s of
// candidate word c is BitPalabraCodigo(s, c) (modem/code.h).
void DecidirPalabras(const float (&v)[8][8], int* u);

// The agreement of each lane's values with its decided word u: the sum of
// v[s] in order of s, with the sign of the word's bit s (+ for a 0 bit);
// q = sum / 7, and Q += q.
void Acuerdo(const float (&v)[8][8], const int* u, float* q, float* Q);

// Whether a lane's quality can pass: from the agreements q[g][j]
// (g = 1..W) and their sum Q[j], the mean of those within one mean
// absolute deviation of the mean is above 1, or no agreement is (the
// caller reports that case).
void CalidadPosible(const float (*q)[8], int W, int K, const float* Q, bool* pasa);

}  // namespace zirko::avx2
