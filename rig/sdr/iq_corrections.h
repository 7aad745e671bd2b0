// The I/Q corrections of an SDR and the SDR controls' rules: phase and gain
// per band for each path (kept as slider units, worked as units / 10,000),
// the propagation of a slider move to the bands not yet set by hand, the
// frame titles, the fine ranges, the channel swaps, and which controls the
// SDR type choice shows. The modem reads the working values through
// AjustesRecepcionIQ / AjustesTransmisionIQ.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "radio/iq_settings.h"

namespace zirko {

struct TipoCorreccionSDR {
  float sngFaseTX = 0.0f;
  float sngFaseRX = 0.0f;
  float sngGananciaTX = 0.0f;
  float sngGananciaRX = 0.0f;
  uint8_t bModificado = 0;
  bool operator==(const TipoCorreccionSDR&) const = default;
};

enum class CampoIQ { FaseTX, FaseRX, GananciaTX, GananciaRX };

// What the frame titles and sliders show after a change.
struct VistaIQ {
  std::string titulo_rx, titulo_tx;  // fraSDRRX, fraSDRTX captions
  int fase_rx = 0, ganancia_rx = 0, fase_tx = 0, ganancia_tx = 0;  // slider values
  int retardo_rx = 0, retardo_tx = 0;
};

class CorreccionesIQ {
 public:
  std::array<TipoCorreccionSDR, 20> CorreccionesSDR{};
  uint8_t bBandaSDR = 0;
  float sngFaseTX = 0.0f, sngFaseRX = 0.0f, sngGananciaTX = 0.0f, sngGananciaRX = 0.0f;
  int iRetardoTX = 0, iRetardoRX = 0;
  uint8_t bIntercambioLRInput = 1, bIntercambioLROutput = 1;
  // The language texts of the two frames ("RX Adjust", "TX Adjust").
  std::string sTextoAjusteRX = "RX Adjust", sTextoAjusteTX = "TX Adjust";

  // CargarCorreccionesBanda: the record of the band of `hz` into the working
  // values; the titles and the sliders to show.
  VistaIQ CargarCorreccionesBanda(int32_t hz);
  // A correction slider moved to `valor` on the band in use: the record, its
  // working value, the mark, and every unmarked record follow; `dial_hz`
  // names the band in the rebuilt title.
  VistaIQ MoverDeslizador(CampoIQ campo, int valor, int32_t dial_hz);
  // cmdLRInput / cmdLROutput: the caption after the click.
  std::string CambiarLR(bool entrada);

  // Title of a frame: text, three blanks, band, " Band", then the shown phase
  // ("   Phase: 0.57") and gain ("  Gain: -1.2 %").
  static std::string TituloMarco(const std::string& texto, const std::string& banda, float fase, float ganancia);

  AjustesSDR AjustesRecepcionIQ(uint8_t rx_activo, float offset) const;
  AjustesSalida AjustesTransmisionIQ(bool tx_activo, AjustesSalida base) const;

 private:
  VistaIQ Vista(const std::string& banda) const;
};

// The sliders' ranges with "Fine" ticked around their values, or the coarse ones.
struct RangoIQ {
  int fase_min, fase_max, fase_marca;
  int ganancia_min, ganancia_max, ganancia_marca;
  bool operator==(const RangoIQ&) const = default;
};
RangoIQ RangoDeslizadoresIQ(bool fino, int fase, int ganancia);

// The SDR type choice: what each type shows and sets.
struct ControlesTipoSDR {
  bool cw_desmarcado = false;   // chkON unticked (its handler runs) and disabled
  bool af_visible = false;      // lblAF, vsbAF shown by the table
  bool rx_visible = false;
  std::optional<int> rx_arriba;  // fraSDRRX top in twips; kept when none
  bool tx_visible = false;
  uint8_t rx_activo = 0, tx_activo = 0;  // bSDRRXActivo, bSDRTXActivo
  bool att10_visible = false;   // frmTarjetaSonido.chkATT10
  bool monitor_visible = false;
  bool lo_visible = false;      // txtLO, lblVFO, lblMhz
  bool cuarto_visible = false;  // lbl4
  bool estado_visible = false;  // lblStatusSDR
  bool abrir_placa = false;
  bool puerto_ptt_visible = false;  // cboCOM, lblPuerto, fraPin
  bool offset_visible = false;      // fraOffset
  bool nota_pmsdr = false;          // lblMensajePMSDR
  bool operator==(const ControlesTipoSDR&) const = default;
};
ControlesTipoSDR ControlesDeTipoSDR(int indice_lista);

}  // namespace zirko
