/*
 * Keeps phase and gain corrections in two forms: one record per band in slider units, and working
 * values 10,000 times smaller that the modem settings are built from. CargarCorreccionesBanda
 * selects a band's record and derives the working values; MoverDeslizador then changes both forms
 * together for that band. It must therefore run after the load for the band in use, as bBandaSDR
 * decides which record it writes. Two free functions hold rules without state, for slider ranges
 * and for the controls each SDR type needs.
 */
#include "rig/sdr/iq_corrections.h"

#include <cmath>

#include "platform/numbers.h"
#include "radio/bands.h"
#include "rig/sdr/sdr_board.h"

namespace zirko {

namespace {

// Returns a reference so the same switch serves to write any one field. The default branch stands
// for GananciaRX and guarantees a return.
float& Campo(TipoCorreccionSDR& r, CampoIQ c) {
  switch (c) {
    case CampoIQ::FaseTX:
      return r.sngFaseTX;
    case CampoIQ::FaseRX:
      return r.sngFaseRX;
    case CampoIQ::GananciaTX:
      return r.sngGananciaTX;
    default:
      return r.sngGananciaRX;
  }
}

}  // namespace

// The phase is kept as a tangent, so atan turns it into degrees: 0.01 shows as 0.57. Gain is a
// fraction shown as a percentage: -0.012 gives -1.2 %.
std::string CorreccionesIQ::TituloMarco(const std::string& texto, const std::string& banda, float fase,
                                        float ganancia) {
  const double grados = std::atan(static_cast<double>(fase)) * 180.0 / 3.1415927;
  return texto + "   " + banda + " Band" + "   Phase: " + Formato(grados, 1, 2) + "  Gain: " +
         Formato(static_cast<double>(ganancia) * 100.0, 1, 1) + " %";
}

// Titles come from the working values and slider positions from the band's record, so both must be
// up to date before the call. `banda` is only text for the titles.
VistaIQ CorreccionesIQ::Vista(const std::string& banda) const {
  VistaIQ v;
  v.titulo_rx = TituloMarco(sTextoAjusteRX, banda, sngFaseRX, sngGananciaRX);
  v.titulo_tx = TituloMarco(sTextoAjusteTX, banda, sngFaseTX, sngGananciaTX);
  const TipoCorreccionSDR& r = CorreccionesSDR[bBandaSDR];
  v.fase_rx = static_cast<int>(RedondearPar(r.sngFaseRX));
  v.ganancia_rx = static_cast<int>(RedondearPar(r.sngGananciaRX));
  v.fase_tx = static_cast<int>(RedondearPar(r.sngFaseTX));
  v.ganancia_tx = static_cast<int>(RedondearPar(r.sngGananciaTX));
  v.retardo_rx = iRetardoRX;
  v.retardo_tx = iRetardoTX;
  return v;
}

VistaIQ CorreccionesIQ::CargarCorreccionesBanda(int32_t hz) {
  const TipoBanda banda = BandaDeFrecuencia(hz / 1'000'000.0);
  // An index beyond the 20 records falls back to record 0, though the title still shows the name
  // of the band found.
  bBandaSDR = banda.Indice < CorreccionesSDR.size() ? banda.Indice : 0;
  const TipoCorreccionSDR& r = CorreccionesSDR[bBandaSDR];
  sngFaseTX = r.sngFaseTX / 10000.0f;
  sngFaseRX = r.sngFaseRX / 10000.0f;
  sngGananciaRX = r.sngGananciaRX / 10000.0f;
  sngGananciaTX = r.sngGananciaTX / 10000.0f;
  return Vista(banda.Nombre);
}

VistaIQ CorreccionesIQ::MoverDeslizador(CampoIQ campo, int valor, int32_t dial_hz) {
  TipoCorreccionSDR& r = CorreccionesSDR[bBandaSDR];
  // The record keeps slider units and the working value is scaled: a slider at 250 stores 250 and
  // works as 0.025.
  Campo(r, campo) = static_cast<float>(valor);
  const float trabajo = static_cast<float>(valor) / 10000.0f;
  switch (campo) {
    case CampoIQ::FaseTX:
      sngFaseTX = trabajo;
      break;
    case CampoIQ::FaseRX:
      sngFaseRX = trabajo;
      break;
    case CampoIQ::GananciaTX:
      sngGananciaTX = trabajo;
      break;
    case CampoIQ::GananciaRX:
      sngGananciaRX = trabajo;
      break;
  }
  // The mark covers the whole record, not one field. Once a band's phase has been moved by hand,
  // gain moves made on other bands no longer reach it either.
  r.bModificado = 1;
  // Only the moved field is copied to unmarked bands. The current record is already marked and
  // written, so it is passed over.
  for (TipoCorreccionSDR& otro : CorreccionesSDR) {
    if (otro.bModificado == 0) Campo(otro, campo) = static_cast<float>(valor);
  }
  return Vista(BandaDeFrecuencia(dial_hz / 1'000'000.0).Nombre);
}

std::string CorreccionesIQ::CambiarLR(bool entrada) {
  uint8_t& bandera = entrada ? bIntercambioLRInput : bIntercambioLROutput;
  // Toggles between 1 and 2; any value other than 1 goes to 1.
  bandera = bandera == 1 ? 2 : 1;
  return bandera == 1 ? "L<-->R" : "R<-->L";
}

AjustesSDR CorreccionesIQ::AjustesRecepcionIQ(uint8_t rx_activo, float offset) const {
  AjustesSDR a;
  a.bSDRRXActivo = rx_activo;
  a.bIntercambioLRInput = bIntercambioLRInput;
  a.sngOffsetSDR = offset;
  a.sngFaseRX = sngFaseRX;
  a.sngGananciaRX = sngGananciaRX;
  a.iRetardoRX = iRetardoRX;
  return a;
}

// `a` is a copy of the caller's base, so output settings not set here pass through unchanged.
AjustesSalida CorreccionesIQ::AjustesTransmisionIQ(bool tx_activo, AjustesSalida a) const {
  a.bSDRTXActivo = tx_activo;
  a.bIntercambioLROutput = bIntercambioLROutput;
  a.sngFaseTX = sngFaseTX;
  a.sngGananciaTX = sngGananciaTX;
  a.iRetardoTX = iRetardoTX;
  return a;
}

// Fine ranges centre on the present values: phase 100 gives 80 to 120 with a tick every 4. Both
// modes show ten tick intervals, as in 1600 / 160 and 40 / 4.
RangoIQ RangoDeslizadoresIQ(bool fino, int fase, int ganancia) {
  if (!fino) return {-800, 800, 160, -500, 500, 100};
  return {fase - 20, fase + 20, 4, ganancia - 25, ganancia + 25, 5};
}

ControlesTipoSDR ControlesDeTipoSDR(int indice) {
  ControlesTipoSDR c;
  const uint8_t codigo = CodigoTipoSDR(indice);
  // Tied to the list position, unlike the rest, which follows the type code; reordering the type
  // list means changing this 3.
  c.nota_pmsdr = indice == 3;
  switch (codigo) {
    case 2:
      c.cw_desmarcado = true;
      c.rx_visible = true;
      c.rx_arriba = 2400;
      c.tx_visible = true;
      c.rx_activo = 1;
      c.tx_activo = 1;
      c.monitor_visible = true;
      c.estado_visible = true;
      c.abrir_placa = true;
      c.offset_visible = true;
      break;
    case 1:
    case 3:
      c.rx_visible = true;
      c.rx_arriba = 3960;
      c.rx_activo = 1;
      c.att10_visible = true;
      c.monitor_visible = true;
      c.estado_visible = true;
      c.abrir_placa = true;
      c.offset_visible = true;
      break;
    case 4:
    case 5:
      c.af_visible = codigo == 5;
      c.rx_visible = true;
      // Code 5 sets no top, so the receive frame stays where the previous type put it.
      if (codigo == 4) c.rx_arriba = 3960;
      c.rx_activo = 1;
      c.att10_visible = true;
      c.monitor_visible = true;
      c.lo_visible = true;
      c.cuarto_visible = codigo == 5;
      c.offset_visible = true;
      break;
    case 6:
      c.tx_visible = true;
      c.tx_activo = 1;
      c.puerto_ptt_visible = true;
      break;
    // An unlisted code keeps the defaults: everything hidden and both paths off.
    default:
      break;
  }
  return c;
}

}  // namespace zirko
