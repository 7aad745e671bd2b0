/*
 * Pins the settings chosen from a dial frequency and the short/long switch, the band chosen from a
 * frequency in MHz, and the effects of configuring a whole modem. The settings are checked against
 * two tables joined by the sub-mode's short name: one holds what changes with dial or switch, the
 * other what stays fixed for a sub-mode. The configuration test uses a window that journals its
 * calls, so that their order can be checked, and then configures again to prove that old table
 * contents do not survive.
 */
#include "modem/submodes.h"

#include <gtest/gtest.h>

#include "modem/modem.h"
#include "tests/support/trace_order.h"

namespace zirko::submodes_test {
namespace {

// Holds what can differ between two rows with the same sub-mode. Zk8, for example, has its lower
// frequency at 1601.5625 when chosen as the short mode at 136000, but at 1500 when chosen as the
// long mode at 477000.
struct Esperado {
  int32_t f;
  bool corto;
  const char* nombre;
  int primer_central, ultimo_central;
  // Together these give the cycle length, which is longer than the transmission in every row: Zk1
  // has 1:02, or 62 s, for 61 s of transmission, and Zk4H has 262:00, or 15720 s, for 15598 s.
  int minutos, segundos;
  // Checked against both the transmit time and the decoding margin, which must be equal.
  int segundos_tx;
  // Code variant: 2 strictly between 27000000 and 28000000, 1 at both of those edges and elsewhere
  // in the table. Variant 2 lengthens the cycle too, so Zk1 goes from 61 to 68 s of transmission.
  int variante;
  float inferior, tono;
  int marca1, marca2;
  const char* beacon;
  const char* qso;
};

// Every range edge and every calling frequency, both switch positions.
const Esperado kCasos[] = {
    {999, true, "Zk05", 46, 57, 0, 31, 30, 1, 1601.5625f, 1796.875f, 409, 512, "Zk05", "Zk1"},
    {999, false, "Zk1", 92, 113, 1, 2, 61, 1, 1203.125f, 1399.4375f, 306, 409, "Zk05", "Zk1"},
    {1000, true, "Zk4H", 656, 2624, 262, 0, 15598, 1, 1000.0f, 1007.8125f, 255, 262, "Zk4H", "Zk4H"},
    {1000, false, "Zk4H", 656, 2624, 262, 0, 15598, 1, 1000.0f, 1007.8125f, 255, 262, "Zk4H", "Zk4H"},
    {8000, false, "Zk4H", 656, 2624, 262, 0, 15598, 1, 1000.0f, 1007.8125f, 255, 262, "Zk4H", "Zk4H"},
    {10000, true, "Zk4H", 656, 2624, 262, 0, 15598, 1, 1000.0f, 1007.8125f, 255, 262, "Zk4H", "Zk4H"},
    {10001, true, "Zk05", 46, 57, 0, 31, 30, 1, 1601.5625f, 1796.875f, 409, 512, "Zk05", "Zk1"},
    {10001, false, "Zk1", 92, 113, 1, 2, 61, 1, 1203.125f, 1399.4375f, 306, 409, "Zk05", "Zk1"},
    {136000, true, "Zk8", 82, 328, 8, 11, 487, 1, 1601.5625f, 1648.4375f, 409, 435, "Zk8", "Zk32"},
    {136000, false, "Zk32", 328, 1312, 32, 44, 1950, 1, 1500.0f, 1546.875f, 383, 409, "Zk8", "Zk32"},
    {477000, true, "Zk4", 82, 327, 4, 6, 244, 1, 1601.5625f, 1703.125f, 409, 461, "Zk4", "Zk8"},
    {477000, false, "Zk8", 82, 328, 8, 11, 487, 1, 1500.0f, 1546.875f, 383, 409, "Zk4", "Zk8"},
    {500000, true, "Zk4", 82, 327, 4, 6, 244, 1, 1601.5625f, 1703.125f, 409, 461, "Zk4", "Zk8"},
    {1836000, false, "Zk8", 82, 328, 8, 11, 487, 1, 1500.0f, 1546.875f, 383, 409, "Zk4", "Zk8"},
    {1836000, true, "Zk4", 82, 327, 4, 6, 244, 1, 1601.5625f, 1703.125f, 409, 461, "Zk4", "Zk8"},
    {3575000, true, "Zk2", 82, 327, 2, 3, 122, 1, 1601.5625f, 1796.875f, 409, 512, "Zk2", "Zk4"},
    {5289000, false, "Zk4", 82, 327, 4, 6, 244, 1, 1399.4375f, 1500.0f, 358, 409, "Zk2", "Zk4"},
    {7038000, true, "Zk2", 82, 327, 2, 3, 122, 1, 1601.5625f, 1796.875f, 409, 512, "Zk2", "Zk4"},
    {10135000, false, "Zk4", 82, 327, 4, 6, 244, 1, 1399.4375f, 1500.0f, 358, 409, "Zk2", "Zk4"},
    {14065000, true, "Zk2", 82, 327, 2, 3, 122, 1, 1601.5625f, 1796.875f, 409, 512, "Zk2", "Zk4"},
    {15000000, false, "Zk4", 82, 327, 4, 6, 244, 1, 1399.4375f, 1500.0f, 358, 409, "Zk2", "Zk4"},
    {15000001, true, "Zk1", 82, 123, 1, 2, 61, 1, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {15000001, false, "Zk2", 164, 245, 2, 3, 122, 1, 1203.125f, 1399.4375f, 306, 409, "Zk1", "Zk2"},
    {18105000, true, "Zk1", 82, 123, 1, 2, 61, 1, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {21074000, false, "Zk2", 164, 245, 2, 3, 122, 1, 1203.125f, 1399.4375f, 306, 409, "Zk1", "Zk2"},
    {24925000, true, "Zk1", 82, 123, 1, 2, 61, 1, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {27000000, true, "Zk1", 82, 123, 1, 2, 61, 1, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {27000001, true, "Zk1", 82, 123, 1, 9, 68, 2, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {27245000, true, "Zk1", 82, 123, 1, 9, 68, 2, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {27245000, false, "Zk2", 164, 245, 2, 17, 136, 2, 1203.125f, 1399.4375f, 306, 409, "Zk1", "Zk2"},
    {27999999, false, "Zk2", 164, 245, 2, 17, 136, 2, 1203.125f, 1399.4375f, 306, 409, "Zk1", "Zk2"},
    {28000000, true, "Zk1", 82, 123, 1, 2, 61, 1, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {28075000, false, "Zk2", 164, 245, 2, 3, 122, 1, 1203.125f, 1399.4375f, 306, 409, "Zk1", "Zk2"},
    {48000000, true, "Zk1", 82, 123, 1, 2, 61, 1, 1601.5625f, 1796.875f, 409, 512, "Zk1", "Zk2"},
    {48000001, true, "Zk05", 46, 57, 0, 31, 30, 1, 1601.5625f, 1796.875f, 409, 512, "Zk05", "Zk1"},
    {50700000, false, "Zk1", 92, 113, 1, 2, 61, 1, 1203.125f, 1399.4375f, 306, 409, "Zk05", "Zk1"},
    {70093000, true, "Zk05", 46, 57, 0, 31, 30, 1, 1601.5625f, 1796.875f, 409, 512, "Zk05", "Zk1"},
    {144180000, false, "Zk1", 92, 113, 1, 2, 61, 1, 1203.125f, 1399.4375f, 306, 409, "Zk05", "Zk1"},
    {432090000, true, "Zk05", 46, 57, 0, 31, 30, 1, 1601.5625f, 1796.875f, 409, 512, "Zk05", "Zk1"},
    {15000000 * 100, true, "Zk05", 46, 57, 0, 31, 30, 1, 1601.5625f, 1796.875f, 409, 512, "Zk05", "Zk1"},
    {-5, false, "Zk1", 92, 113, 1, 2, 61, 1, 1203.125f, 1399.4375f, 306, 409, "Zk05", "Zk1"},
};

// Holds what depends on the sub-mode alone, whichever dial or switch position selected it.
struct Fijos {
  const char* corto;
  const char* largo;
  // The FFT length and the sampling rate below set the bin width: 1000 / 256 is about 3.9 Hz for
  // Zk05, while 62.5 / 8192 is about 0.0076 Hz for Zk4H.
  int bloques, fft;
  float muestreo;
  // With bins counted from 0, the last bin fixes the analysed span: 103 x 1000 / 256 is about 402
  // Hz for Zk05, and 3280 x 62.5 / 8192 about 25 Hz for Zk4H.
  int ultimo, clase;
  // The correction drops about 3 dB for each doubling of the blocks per symbol, and the threshold
  // stays about 8 dB above it: -28 and -20 for Zk05, -31 and -23 for Zk1.
  float correccion, umbral;
  int cola, recentrado;
};
const Fijos kFijos[] = {
    {"Zk05", "Zirko05", 1, 256, 1000, 103, 1, -28.0f, -20.0f, 18, 7},
    {"Zk1", "Zirko1", 2, 512, 1000, 205, 2, -31.0f, -23.0f, 9, 7},
    {"Zk2", "Zirko2", 4, 1024, 1000, 409, 3, -34.0f, -26.0f, 5, 7},
    {"Zk4", "Zirko4", 8, 1024, 500, 409, 4, -37.1f, -29.0f, 3, 7},
    {"Zk8", "Zirko8", 16, 2048, 500, 410, 5, -40.1f, -32.0f, 1, 7},
    {"Zk32", "Zirko32", 64, 8192, 500, 1640, 7, -46.1f, -38.0f, 1, 7},
    {"Zk4H", "Zirko4H", 512, 8192, 62.5f, 3280, 8, -55.1f, -47.0f, 1, 4},
};

// Dials are tested on both sides of a range edge because one hertz can change the result: 10000
// still gives Zk4H, 10001 gives Zk05 or Zk1. Values outside the other ranges, such as 999, -5 and
// 1500000000, also end at the Zk05/Zk1 pair.
TEST(SubModes, EveryRangeEdgeAndCallingFrequency) {
  for (const Esperado& c : kCasos) {
    // All rows run through the same checks, so a failure message needs the dial and the switch
    // position to identify its row.
    SCOPED_TRACE(testing::Message() << c.f << (c.corto ? " short" : " long"));
    EleccionModo e = ElegirModo(c.f, c.corto);
    const TipoModo& m = e.modo;
    EXPECT_EQ(m.sNombreCorto, c.nombre);
    const Fijos* fx = nullptr;
    for (const Fijos& x : kFijos)
      if (m.sNombreCorto == x.corto) fx = &x;
    // Stops the whole test before the null pointer is used below; a sub-mode name absent from
    // kFijos therefore also leaves the remaining rows unchecked.
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(m.sNombreLargo, fx->largo);
    EXPECT_EQ(m.iBloquesSimbolo, fx->bloques);
    EXPECT_EQ(m.iLongitudFFT, fx->fft);
    EXPECT_FLOAT_EQ(m.sngFrecuenciaMuestreo, fx->muestreo);
    EXPECT_EQ(m.iPrimerBin, 0);
    EXPECT_EQ(m.iUltimoBin, fx->ultimo);
    EXPECT_EQ(m.bClaseRitmo, fx->clase);
    EXPECT_EQ(m.bContadorPaso, 1);
    EXPECT_FLOAT_EQ(m.sngCorreccionSNR, fx->correccion);
    EXPECT_FLOAT_EQ(m.sngUmbralSNR, fx->umbral);
    EXPECT_EQ(m.bChipsCola, fx->cola);
    EXPECT_EQ(m.bBitsRecentrado, fx->recentrado);
    EXPECT_EQ(m.iCicloReservado, 0);
    EXPECT_EQ(m.iPrimerBinCentral, c.primer_central);
    EXPECT_EQ(m.iUltimoBinCentral, c.ultimo_central);
    EXPECT_EQ(m.iMinutosCiclo, c.minutos);
    EXPECT_EQ(m.bSegundosCiclo, c.segundos);
    EXPECT_EQ(m.iSegundosTX, c.segundos_tx);
    EXPECT_EQ(m.iMargenDecodificacion, c.segundos_tx);
    EXPECT_EQ(m.iIndiceAnalisis, 0);
    EXPECT_FLOAT_EQ(m.sngFrecuenciaInferior, c.inferior);
    EXPECT_FLOAT_EQ(m.sngTonoPrueba, c.tono);
    EXPECT_EQ(e.iMarcasBanda[1], c.marca1);
    EXPECT_EQ(e.iMarcasBanda[2], c.marca2);
    EXPECT_EQ(e.sEtiquetaBeacon, c.beacon);
    EXPECT_EQ(e.sEtiquetaQSO, c.qso);
    EXPECT_EQ(e.variante.bVarianteCodigo, c.variante);
    // Variant 2 carries 7 more callsign bits but one CRC2 bit less, so the frame grows by 6, from
    // 51 to 57. In both variants the coded bits are 7/3 of the frame bits and the code takes 16
    // steps per coded bit: 57 gives 133 and then 2128, 51 gives 119 and then 1904.
    if (c.variante == 2) {
      EXPECT_EQ(e.variante.bBitsTrama, 57);
      EXPECT_EQ(e.variante.iBitsCodificados, 133);
      EXPECT_EQ(e.variante.bBitsIndicativo, 35);
      EXPECT_EQ(e.variante.bBitsCRC2, 2);
      EXPECT_EQ(e.variante.bBitsIguales, 47);
      EXPECT_EQ(e.variante.iPasosCodigo, 2128);
    } else {
      EXPECT_EQ(e.variante.bBitsTrama, 51);
      EXPECT_EQ(e.variante.iBitsCodificados, 119);
      EXPECT_EQ(e.variante.bBitsIndicativo, 28);
      EXPECT_EQ(e.variante.bBitsCRC2, 3);
      EXPECT_EQ(e.variante.bBitsIguales, 43);
      EXPECT_EQ(e.variante.iPasosCodigo, 1904);
    }
  }
}

// A band starts at its lower edge, inclusive: 0.0999 is still ELF and 0.1 is LF, 27.999 is 11M and
// 28.0 is 10M. Negative frequencies fall into the first band and very high ones into the last.
TEST(SubModes, BandOfFrequency) {
  struct Caso {
    double mhz;
    const char* nombre;
    int indice;
    // Three components of 0 to 255 packed into one integer, the first in the lowest byte: 102 +
    // 256 x 255 + 65536 x 51 = 3407718.
    int color;
  } casos[] = {
      {-1, "ELF", 1, 84 + 256 * 84 + 65536 * 84},
      {0, "ELF", 1, 84 + 256 * 84 + 65536 * 84},
      {0.0999, "ELF", 1, 84 + 256 * 84 + 65536 * 84},
      {0.1, "LF", 2, 255 + 256 * 51},
      {0.477, "MF", 3, 256 * 153 + 65536 * 255},
      {1.836, "160M", 4, 102 + 256 * 255 + 65536 * 51},
      {5.289, "60M", 6, 51 + 256 * 51 + 65536 * 204},
      {7.038, "40M", 7, 51 + 256 * 102 + 65536 * 204},
      {27.999, "11M", 13, 255 + 256 * 102 + 65536 * 255},
      {28.0, "10M", 14, 255 + 256 * 102 + 65536 * 255},
      {50.7, "6M", 15, 255},
      {144.18, "2M", 17, 255 + 256 * 51 + 65536 * 102},
      {200, "70CM", 17, 119 + 256 * 119},
      {1000, "70CM", 17, 119 + 256 * 119},
  };
  for (const auto& c : casos) {
    TipoBanda b = BandaDeFrecuencia(c.mhz);
    EXPECT_EQ(b.Nombre, c.nombre) << c.mhz;
    EXPECT_EQ(b.Indice, c.indice) << c.mhz;
    EXPECT_EQ(b.Color, c.color) << c.mhz;
  }
}

TEST(SubModes, CallingFrequencies) {
  FrecuenciasLlamada f = CargarFrecuenciasLlamada();
  EXPECT_EQ(f[1], 8000);
  EXPECT_EQ(f[3], 477000);
  EXPECT_EQ(f[4], 500000);
  EXPECT_EQ(f[14], 27245000);
  EXPECT_EQ(f[19], 432090000);
  // Strictly ascending, so a duplicate fails as well. The list is used from index 1, which is why
  // the first comparison is entry 2 against entry 1.
  for (int k = 2; k <= 19; ++k) EXPECT_LT(f[k - 1], f[k]);
}

// Records the window effects of a configuration in order.
class VentanaSubmodosGrabada : public ModemWindow {
 public:
  // A query, not an effect, so it leaves no line in the journal.
  bool ModoCortoVisible() const override { return corto; }
  void ActivarPasoRX(bool on) override { pasos.push_back(on ? "tmrRX on" : "tmrRX off"); }
  void ActivarCuentaAtras(bool on) override { pasos.push_back(on ? "cuenta on" : "cuenta off"); }
  void BotonTXEnReposo() override { pasos.push_back("boton TX"); }
  void EtiquetasModo(const std::string& b, const std::string& q) override { pasos.push_back("etiquetas " + b + " " + q); }
  void HabilitarBotonTX() override { pasos.push_back("habilitar TX"); }
  void AjustarResolucion() override { pasos.push_back("resolucion"); }
  void CalcularTiempoBeacon() override { pasos.push_back("beacon"); }
  // Only the second text is recorded; the first is dropped.
  void MostrarCodigo(const std::string&, const std::string& e) override { pasos.push_back("codigo " + e); }
  // True makes 7038000 give Zk2; false would give Zk4 and other labels.
  bool corto = true;
  std::vector<std::string> pasos;
};

TEST(SubModes, ConfigurarModoStepsAndFreshTables) {
  Modem modem;
  VentanaSubmodosGrabada v;
  modem.SetWindow(&v);
  // Must be set before configuring, because the callsign's code is built and shown during that
  // call.
  modem.SetFuenteIndicativo([] { return std::string("EA4ABC"); });
  EXPECT_FALSE(modem.Configurado());
  modem.ConfigurarModo(7038000);
  // The receive step stops first and runs again last; the callsign's code
  // is ready before the TX button is enabled.
  const std::string codigo = "codigo Code for 'EA4ABC' (239 bits)";
  // The full list is compared through SinOrden, so a missing or extra call shows up here; the
  // checks after it pin only the order that matters.
  EXPECT_EQ(prueba::SinOrden(v.pasos),
            prueba::SinOrden({"tmrRX off", "cuenta off", "boton TX", "etiquetas Zk2 Zk4", codigo, "habilitar TX",
                              "resolucion", "beacon", "tmrRX on"}));
  // These effects may come in any order among themselves, as long as each falls while the receive
  // step is stopped.
  for (const char* paso : {"cuenta off", "boton TX", "etiquetas Zk2 Zk4", "resolucion", "beacon"})
    EXPECT_TRUE(prueba::EnOrden(v.pasos, {"tmrRX off", paso, "tmrRX on"})) << paso;
  EXPECT_TRUE(prueba::EnOrden(v.pasos, {"tmrRX off", codigo, "habilitar TX", "tmrRX on"}));
  EXPECT_TRUE(modem.Configurado());
  EXPECT_EQ(modem.ModoActual.sNombreCorto, "Zk2");
  // Two chips for each of the 119 coded bits plus one, the same 239 as in the code's text.
  EXPECT_EQ(modem.iChipsCodigo, 239);
  // Bins 0 to 409, so one more than the last bin.
  EXPECT_EQ(modem.Tablas.Bins(), 410);
  EXPECT_EQ(modem.Tablas.Pasos(), 1904);
  // Half the 1024-point FFT length of Zk2.
  EXPECT_EQ(modem.Tablas.MuestrasAnalisis().size(), 512u);
  // Marks the last bin and last step, so that a reset which stops short of the end of the table
  // would be noticed.
  modem.Tablas.sngDiferencias(409, 1904) = 3.0f;
  modem.Tablas.Candidatos(409, 16).sngCalidad = 2.0f;
  modem.ConfigurarModo(7038000);  // the same dial empties everything again
  EXPECT_EQ(modem.Tablas.sngDiferencias(409, 1904), 0.0f);
  EXPECT_EQ(modem.Tablas.Candidatos(409, 16).sngCalidad, 0.0f);
}

}  // namespace
}  // namespace zirko::submodes_test
