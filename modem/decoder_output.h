// How the decoder hands on a decoded station: every message that survives
// its candidate window goes to InformarDecodificacion, in increasing bin
// order. The station's report (spot panes, spot server, PSK Reporter,
// alarms) implements it; tests record, the harness prints.
#pragma once

#include <cstdint>
#include <string>

#include "modem/analysis_tables.h"
#include "modem/submodes.h"

namespace zirko {

// The values of one decoded station, taken from slot 1 of its bin.
struct Decodificacion {
  int16_t bin = 0;          // start bin of the code
  std::string sIndicativo;  // the callsign
  float sngCalidad = 0;
  float sngSenal = 0;       // summed level of the tone-carrying chips
  float sngSNR = 0;         // dB in 2500 Hz
  int16_t iDesvioBin = 0;   // bins the tone had moved by the end of the code
  uint8_t bErrores = 0;
};

// 20 log10(senal / bits) + correccion: the mean normalised level of the
// tone-carrying chips in dB, stated for a 2500 Hz bandwidth. The logarithm
// of a value not above 0 counts as 0.
float SNRDecodificacion(float senal, int bits, float correccion);

class InformeDecodificacion {
 public:
  virtual ~InformeDecodificacion() = default;
  virtual void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) = 0;
  // True while a report waits (the spot server's answer): the receive step
  // does not start again until it is done.
  virtual bool InformePendiente() const = 0;
};

class NullInformeDecodificacion : public InformeDecodificacion {
 public:
  void InformarDecodificacion(int16_t, const TipoModo&, const Decodificacion&) override {}
  bool InformePendiente() const override { return false; }
};

// The report's last step: the chip differences of the bin and its two
// neighbours are cleared over the whole code length, so the transmission
// cannot be decoded again from the data already analysed.
void BorrarDiferenciasVecinas(TablasAnalisis& t, const TipoModo& modo, int bin);

}  // namespace zirko
