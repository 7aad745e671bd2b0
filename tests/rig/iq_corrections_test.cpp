// The I/Q corrections per band and the SDR controls' rules: propagation of a
// slider move, the band change, the titles, the fine ranges, the swaps, the
// type-choice matrix, and what the modem's SDR paths are given.
#include "rig/sdr/iq_corrections.h"

#include <gtest/gtest.h>

#include "modem/submodes.h"
#include "rig/sdr/sdr_board.h"

namespace zirko {
namespace {

// Checks the I/Q correction object and the SDR control rules against worked values. The object
// keeps one record per band in slider units, plus working values for the loaded band that are
// 10,000 times smaller. Loading a band copies its record into the working values and returns the
// titles and slider positions; moving a slider updates the working value and spreads the move over
// the records. The last two tests cover the slider ranges, the channel swaps and the table of
// controls per SDR type. Indice takes MHz, while the object's own calls take Hz.
uint8_t Indice(double mhz) { return BandaDeFrecuencia(mhz).Indice; }

TEST(CorreccionesIQ, AMoveSetsItsBandAndEveryBandNotYetSetByHand) {
  CorreccionesIQ c;
  c.CargarCorreccionesBanda(14'070'000);
  // No record is marked yet, so this move reaches all of them, but only the 20M record gets the
  // mark. A slider at 120 gives a working value of 0.012.
  VistaIQ v = c.MoverDeslizador(CampoIQ::FaseRX, 120, 14'070'000);
  EXPECT_FLOAT_EQ(c.sngFaseRX, 0.012f);
  for (size_t k = 0; k < c.CorreccionesSDR.size(); ++k) {
    EXPECT_FLOAT_EQ(c.CorreccionesSDR[k].sngFaseRX, 120.0f) << k;
    EXPECT_EQ(c.CorreccionesSDR[k].bModificado, k == Indice(14.07) ? 1 : 0) << k;
  }
  // A search from the end limited to position 0 can match only at the start, so this is a prefix
  // test.
  EXPECT_EQ(v.titulo_rx.rfind("RX Adjust   20M Band   Phase: ", 0), 0u) << v.titulo_rx;

  c.CargarCorreccionesBanda(7'040'000);
  c.MoverDeslizador(CampoIQ::FaseRX, -40, 7'040'000);
  // The 20M record keeps its 120 because it was marked by the first move, while the unmarked
  // record for 3.57 MHz follows to -40.
  EXPECT_FLOAT_EQ(c.CorreccionesSDR[Indice(14.07)].sngFaseRX, 120.0f);
  EXPECT_FLOAT_EQ(c.CorreccionesSDR[Indice(7.04)].sngFaseRX, -40.0f);
  EXPECT_FLOAT_EQ(c.CorreccionesSDR[Indice(3.57)].sngFaseRX, -40.0f);
  // Field by field: the other fields of the marked bands still follow a later move.
  c.MoverDeslizador(CampoIQ::GananciaTX, 30, 7'040'000);
  EXPECT_FLOAT_EQ(c.CorreccionesSDR[Indice(3.57)].sngGananciaTX, 30.0f);
  // The mark covers the whole record: 20M was marked by a receive phase move, yet its transmit
  // gain is held back too.
  EXPECT_FLOAT_EQ(c.CorreccionesSDR[Indice(14.07)].sngGananciaTX, 0.0f);  // marked: stays
  EXPECT_FLOAT_EQ(c.sngGananciaTX, 0.003f);
}

TEST(CorreccionesIQ, ABandChangeLoadsItsRecordTitlesAndSliders) {
  CorreccionesIQ c;
  TipoCorreccionSDR& r40 = c.CorreccionesSDR[Indice(7.04)];
  // Slider units are ten-thousandths of a radian for phase: 99.48 is 0.009948 rad, or 0.57
  // degrees. For gain they are hundredths of a percent.
  r40.sngFaseRX = 99.48f;  // 0.57 degrees
  r40.sngGananciaRX = -120.0f;  // -1.2 %
  r40.sngFaseTX = 10.5f;
  r40.sngGananciaTX = 11.5f;
  c.iRetardoRX = -2;
  // Another band is loaded first, so that the next call is a real band change.
  c.CargarCorreccionesBanda(14'070'000);
  VistaIQ v = c.CargarCorreccionesBanda(7'040'000);
  EXPECT_EQ(v.titulo_rx, "RX Adjust   40M Band   Phase: 0.57  Gain: -1.2 %");
  EXPECT_EQ(v.titulo_tx.rfind("TX Adjust   40M Band   Phase: 0.06  Gain: 0.1 %", 0), 0u) << v.titulo_tx;
  // Sliders take whole positions, but the record's fraction is not lost: 99.48 shows as 99, while
  // the receive path below still gets 0.009948.
  EXPECT_EQ(v.fase_rx, 99);
  EXPECT_EQ(v.ganancia_rx, -120);
  EXPECT_EQ(v.fase_tx, 10);       // halves to even
  EXPECT_EQ(v.ganancia_tx, 12);
  EXPECT_EQ(v.retardo_rx, -2);
  EXPECT_FLOAT_EQ(c.sngGananciaRX, -0.012f);
  EXPECT_EQ(c.bBandaSDR, Indice(7.04));

  // What the modem's two SDR paths are given.
  const AjustesSDR rx = c.AjustesRecepcionIQ(1, 8000.0f);
  EXPECT_EQ(rx.bSDRRXActivo, 1);
  EXPECT_FLOAT_EQ(rx.sngFaseRX, 0.009948f);
  EXPECT_FLOAT_EQ(rx.sngOffsetSDR, 8000.0f);
  EXPECT_EQ(rx.iRetardoRX, -2);
  AjustesSalida base;
  base.bRemotoCliente = true;
  // The SDR values are laid over the given base, so the remote flag set there must survive.
  const AjustesSalida tx = c.AjustesTransmisionIQ(true, base);
  EXPECT_TRUE(tx.bRemotoCliente);
  EXPECT_TRUE(tx.bSDRTXActivo);
  EXPECT_FLOAT_EQ(tx.sngGananciaTX, 0.00115f);
}

TEST(CorreccionesIQ, FineRangesAndChannelSwaps) {
  // The fine range is centred on the current position: 300 gives 280 to 320, and -10 gives -35 to
  // 15. The third number of each group is a tenth of its span. The coarse range ignores the
  // positions.
  EXPECT_EQ(RangoDeslizadoresIQ(true, 300, -10), (RangoIQ{280, 320, 4, -35, 15, 5}));
  EXPECT_EQ(RangoDeslizadoresIQ(false, 300, -10), (RangoIQ{-800, 800, 160, -500, 500, 100}));
  CorreccionesIQ c;
  EXPECT_EQ(c.CambiarLR(true), "R<-->L");
  EXPECT_EQ(c.bIntercambioLRInput, 2);
  EXPECT_EQ(c.CambiarLR(true), "L<-->R");
  EXPECT_EQ(c.bIntercambioLRInput, 1);
  // Input and output swaps are separate: two input swaps bring that side back to 1 and leave the
  // output at 1.
  EXPECT_EQ(c.bIntercambioLROutput, 1);
}

TEST(SdrType, ControlMatrixOfEachEntry) {
  // Rows are filled by position, so a new member needs a value at the same place in every row.
  struct Fila {
    int indice;
    bool cw_desmarcado, af, rx;
    int rx_arriba;  // 0: kept
    bool tx;
    int rx_activo, tx_activo;
    bool att10, monitor, lo, cuarto, estado, abrir, puerto, offset, nota;
  };
  const Fila filas[] = {
      // idx cw     af     rx     top   tx     rx tx att10  mon    lo     /4     state  open   port   offs   note
      {0, false, false, true, 3960, false, 1, 0, true, true, false, false, true, true, false, true, false},
      {1, true, false, true, 2400, true, 1, 1, false, true, false, false, true, true, false, true, false},
      {2, false, false, true, 3960, false, 1, 0, true, true, false, false, true, true, false, true, false},
      {3, false, false, true, 3960, false, 1, 0, true, true, false, false, true, true, false, true, true},
      {4, false, false, true, 3960, false, 1, 0, true, true, true, false, false, false, false, true, false},
      {5, false, true, true, 0, false, 1, 0, true, true, true, true, false, false, false, true, false},
      {6, false, false, false, 0, true, 0, 1, false, false, false, false, false, false, true, false, false},
  };
  for (const Fila& f : filas) {
    const ControlesTipoSDR c = ControlesDeTipoSDR(f.indice);
    SCOPED_TRACE(kTiposSDR[f.indice].texto);
    EXPECT_EQ(c.cw_desmarcado, f.cw_desmarcado);
    EXPECT_EQ(c.af_visible, f.af);
    EXPECT_EQ(c.rx_visible, f.rx);
    // Reads an absent position as 0, which is how rows 5 and 6 say that the frame stays where it
    // is.
    EXPECT_EQ(c.rx_arriba.value_or(0), f.rx_arriba);
    EXPECT_EQ(c.tx_visible, f.tx);
    EXPECT_EQ(c.rx_activo, f.rx_activo);
    EXPECT_EQ(c.tx_activo, f.tx_activo);
    EXPECT_EQ(c.att10_visible, f.att10);
    EXPECT_EQ(c.monitor_visible, f.monitor);
    EXPECT_EQ(c.lo_visible, f.lo);
    EXPECT_EQ(c.cuarto_visible, f.cuarto);
    EXPECT_EQ(c.estado_visible, f.estado);
    EXPECT_EQ(c.abrir_placa, f.abrir);
    EXPECT_EQ(c.puerto_ptt_visible, f.puerto);
    EXPECT_EQ(c.offset_visible, f.offset);
    EXPECT_EQ(c.nota_pmsdr, f.nota);
  }
  // Index 7 is one past the last row tested and must give code 0.
  EXPECT_EQ(CodigoTipoSDR(7), 0);
}

}  // namespace
}  // namespace zirko
