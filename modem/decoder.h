// Detection and decoding: after every spectrum, for every start bin of the
// band, the last code length of analysis is read back one soft value per
// coded bit, the tone is tracked if it drifts, the interleave, the (7,3)
// code and the whitening are undone, the leading zero bits, the quality and
// both CRCs are checked and the callsign unpacked. Accepted messages wait 15
// further steps in the candidate table, duplicates are dropped, and the
// survivors go to the report.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "modem/analysis_tables.h"
#include "modem/decoder_output.h"
#include "modem/submodes.h"

namespace zirko {

class Modem;
class MessageBoxes;

class Decodificador {
 public:
  // iPasoAnalisis: the analysis step counters (entries 1 and 2).
  Decodificador(Modem& modem, const std::array<int16_t, 3>& iPasoAnalisis, MessageBoxes* cajas = nullptr);

  void SetInforme(InformeDecodificacion* informe) { informe_ = informe ? informe : &null_informe_; }

  void Decodificar(const TipoModo& modo);
  void ActualizarCandidatos(const TipoModo& modo);
  void RegistrarCandidato(const BitsTrama& bits, int a, const TipoModo& modo);

 private:
  static constexpr int kLote = 8;
  static constexpr int kLotesJuntos = 2;
  // Tracks `lotes` batches (up to kLotesJuntos) of n[l] <= kLote start bins
  // from i0[l]: each batch's columns go to its part of bin_segmento_, its
  // offsets to desvio_[l].
  void Seguir(const TipoModo& modo, int lotes, const int* i0, const int* n);
  void SeguirLote(const TipoModo& modo, int i0, int n, int* bin_seg, int* desvio);
  // The tracking sums of every segment and bin (portable loops).
  void SumasSegmento(int K, int largo_seg, int segmentos, int bins);
  // Whether the leading frame bits 1 to 4 of each of the n tracked bins are 0.
  // bin_seg: the batch's tracked columns per segment.
  void CerosIniciales(const TipoModo& modo, int n, bool* pasa, const int* bin_seg);
  // The full decoding of the n pending bins from entry p0.
  void DecodificarLote(const TipoModo& modo, size_t p0, int n, int segmentos);
  // Start bin i with offset o, its tracked columns per segment and its
  // decided words; files a candidate in slot 16 when a message is accepted.
  void Aceptar(int i, int o, const int* col_seg, const float* q, const int* valores, float Q);

  Modem& modem_;
  const std::array<int16_t, 3>& iPasoAnalisis_;
  MessageBoxes* cajas_;
  NullInformeDecodificacion null_informe_;
  InformeDecodificacion* informe_ = &null_informe_;

  // Per decoding step: the rows of the K sampling steps, and per
  // re-centring segment and bin the sum of |difference| over its bits.
  std::vector<const float*> fila_dif_, fila_chip0_, fila_chip1_;
  std::vector<float> suma_segmento_;
  size_t paso_suma_ = 0;  // floats from one segment's row to the next
  // Per segment and batch entry: the tracked bin; per bit: its segment;
  // per batch entry: the final offset.
  std::vector<int> bin_segmento_;
  int desvio_[kLotesJuntos][kLote] = {};
  // Bins that passed the leading-bits check in this step: start bin, offset
  // and, per segment, the tracked column (from iPrimerBin).
  std::vector<int> pend_bin_, pend_desvio_, pend_col_;
  std::vector<int> segmento_de_bit_;
  // Candidates filed in this step; whether any waited after the last shift
  // (the candidate table is written by the decoder alone).
  int archivados_ = 0;
  bool hay_candidatos_ = true;
  int tabla_bins_ = -1;
};

}  // namespace zirko
