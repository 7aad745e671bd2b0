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
#include "modem/decode_report.h"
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
  // One start bin; files a candidate in slot 16 when a message is accepted.
  void DecodificarBin(const TipoModo& modo, int i);

  Modem& modem_;
  const std::array<int16_t, 3>& iPasoAnalisis_;
  MessageBoxes* cajas_;
  NullInformeDecodificacion null_informe_;
  InformeDecodificacion* informe_ = &null_informe_;

  // Per decoding step: the rows of the K sampling steps.
  std::vector<const float*> fila_dif_, fila_chip0_, fila_chip1_;
  // Per start bin: soft values and chip pairs of the tracked bin.
  std::vector<float> x_, a_, b_;
};

}  // namespace zirko
