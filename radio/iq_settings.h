// The settings the rig's USB SDR hands to the modem's sound paths: the
// receive chain's I/Q input (the corrections, the channel swap, the IF
// offset) and the output step's switches with the transmit I/Q corrections.
// The rig fills them, the modem reads them; both include this header and
// neither includes the other's.
#pragma once

#include <cstdint>

namespace zirko {

// The receive chain's SDR input.
struct AjustesSDR {
  uint8_t bSDRRXActivo = 0;      // the input carries I and Q of a USB SDR
  uint8_t bIntercambioLRInput = 0;  // 2: I arrives in the right channel
  float sngOffsetSDR = 0;        // Hz
  float sngFaseRX = 0;
  float sngGananciaRX = 0;
  int iRetardoRX = 0;            // -4..4 samples between I and Q
};

// The output step's settings, copied in by the caller for each block.
struct AjustesSalida {
  bool bRemotoCliente = false;     // this station is a remote client: silence
  bool chkATT10 = false;           // frmTarjetaSonido.chkATT10 = 1
  bool bSDRTXActivo = false;       // the output carries I and Q of a USB SDR
  uint8_t bIntercambioLROutput = 1;  // 2 = I and Q exchanged
  float sngFaseTX = 0.0f;
  float sngGananciaTX = 0.0f;
  int iRetardoTX = 0;              // -4..4 frames; outside that it is taken at the nearest end
};

}  // namespace zirko
