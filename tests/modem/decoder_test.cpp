// The decoder on hand-made level tables: a code laid into the tables at a
// chosen bin and timing, then decoding steps as the receive step runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modem/decoder.h"
#include "modem/modem.h"
#include "platform/message_box.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko {
namespace {

struct DecodificacionesGrabadas : InformeDecodificacion {
  bool InformePendiente() const override { return false; }
  void InformarDecodificacion(int16_t bin, const TipoModo&, const Decodificacion& d) override {
    decodificados.push_back(d);
    bins.push_back(bin);
  }
  std::vector<Decodificacion> decodificados;
  std::vector<int> bins;
};

// Chips of a frame (bits 1..n), encoded as the transmitter does: whitening,
// (7,3) words, stride interleave, one leading tone chip, Manchester pairs.
std::vector<uint8_t> ChipsDeTrama(const std::vector<uint8_t>& trama) {
  const TablasCodigo& t = IniciarTablasCodigo();
  const int n = static_cast<int>(trama.size());
  const int palabras = n / 3;
  std::vector<uint8_t> blanqueada(static_cast<size_t>(n + 1));
  for (int k = 1; k <= n; ++k) blanqueada[static_cast<size_t>(k)] = trama[static_cast<size_t>(k - 1)] ^ t.bSecuenciaBlanqueo[k];
  std::vector<uint8_t> cod(static_cast<size_t>(palabras * 7 + 1)), inter(cod.size());
  for (int g = 1; g <= palabras; ++g) {
    const int v = 4 * blanqueada[static_cast<size_t>(3 * g - 2)] + 2 * blanqueada[static_cast<size_t>(3 * g - 1)] +
                  blanqueada[static_cast<size_t>(3 * g)];
    for (int i = 1; i <= 7; ++i) cod[static_cast<size_t>(7 * (g - 1) + i)] = t.bPalabrasCodigo[i][v];
  }
  for (int s = 1; s <= 7; ++s)
    for (int g = 1; g <= palabras; ++g)
      inter[static_cast<size_t>(palabras * (s - 1) + g)] = cod[static_cast<size_t>(7 * (g - 1) + s)];
  std::vector<uint8_t> chips(static_cast<size_t>(2 * palabras * 7 + 2));
  chips[1] = 1;
  for (int l = 1; l <= palabras * 7; ++l) {
    chips[static_cast<size_t>(2 * l)] = static_cast<uint8_t>(1 - inter[static_cast<size_t>(l)]);
    chips[static_cast<size_t>(2 * l + 1)] = inter[static_cast<size_t>(l)];
  }
  return chips;
}

std::vector<uint8_t> ChipsDe(const std::string& indicativo) {
  Composicion c = ComponerCodigo(indicativo);
  EXPECT_TRUE(c.ok) << indicativo;
  return std::vector<uint8_t>(c.bChips.begin(), c.bChips.begin() + c.chips + 1);
}

class DecoderTest : public ::testing::Test {
 protected:
  // The Short sub-mode of the dial (144.18 MHz: Zk05, bins 0..103).
  void Configurar(int32_t dial) {
    ventana.corto = true;
    modem.SetWindow(&ventana);
    modem.ConfigurarModo(dial);
    dec.SetInforme(&informe);
  }
  // Lays a code into the tables at `bin` so that the decoding step at analysis
  // step c lines up with it: chip j ends at step c + 8 j - 23. The bin may
  // change from chip `chip_cambio` on (drift). Levels add up, so several
  // codes may share the tables.
  void Poner(const std::vector<uint8_t>& chips, int bin, float nivel, int c, int chip_cambio = 0, int bin2 = 0) {
    TablasAnalisis& t = modem.Tablas;
    const int P = t.Pasos();
    auto paso = [&](int s) { return ((s - 1) % P + P) % P + 1; };
    for (size_t j = 2; j < chips.size(); ++j) {
      const int b = (chip_cambio > 0 && static_cast<int>(j) >= chip_cambio) ? bin2 : bin;
      for (int d = 0; d < 8; ++d)
        t.sngNivelesNormalizados(b, paso(c + 8 * static_cast<int>(j) - 23 - d)) += chips[j] ? nivel : 0.0f;
    }
    Derivar();
  }
  // The chip pairs and differences from the normalised levels, as the
  // spectrum step files them.
  void Derivar() {
    TablasAnalisis& t = modem.Tablas;
    const int P = t.Pasos();
    for (int b = modem.ModoActual.iPrimerBin; b <= modem.ModoActual.iUltimoBin; ++b)
      for (int s = 1; s <= P; ++s) {
        const int s8 = s - 8 < 1 ? s - 8 + P : s - 8;
        t.sngNivelesChip(1, b, s) = t.sngNivelesNormalizados(b, s);
        t.sngNivelesChip(0, b, s) = t.sngNivelesNormalizados(b, s8);
        t.sngDiferencias(b, s) = t.sngNivelesNormalizados(b, s8) - t.sngNivelesNormalizados(b, s);
      }
  }
  // Decoding steps c, c + 1, ... (n of them), as after each spectrum.
  void Pasos(int c, int n) {
    const int P = modem.Tablas.Pasos();
    for (int k = 0; k < n; ++k) {
      pasos[1] = static_cast<int16_t>((c - 1 + k) % P + 1);
      dec.Decodificar(modem.ModoActual);
    }
  }

  NullModemWindow ventana;
  Modem modem;
  std::array<int16_t, 3> pasos{};
  CajasMensajeGrabadas cajas;
  Decodificador dec{modem, pasos, &cajas};
  DecodificacionesGrabadas informe;
};

TEST_F(DecoderTest, CleanCodeIsReportedOnceAfterFifteenSteps) {
  Configurar(144180000);  // Zk05, bins 0..103
  Poner(ChipsDe("EA4XYZ"), 50, 3.0f, 700);
  Pasos(700, 15);
  EXPECT_TRUE(informe.decodificados.empty()) << "reported before its 15 further steps";
  Pasos(715, 40);
  ASSERT_EQ(informe.decodificados.size(), 1u);
  const Decodificacion& d = informe.decodificados[0];
  EXPECT_EQ(informe.bins[0], 50);
  EXPECT_EQ(d.sIndicativo, "EA4XYZ");
  EXPECT_FLOAT_EQ(d.sngCalidad, 3.0f);
  EXPECT_EQ(d.bErrores, 0);
  EXPECT_EQ(d.iDesvioBin, 0);
  // Every coded bit's tone chip carries level 3: 20 log10(3) - 28.
  EXPECT_NEAR(d.sngSNR, 20 * std::log10(3.0f) - 28.0f, 1e-4);
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST_F(DecoderTest, CBCodeUnpacksTheCBCallsign) {
  Configurar(27245000);  // range 6, Zk1 CB, bins 0..205
  ASSERT_EQ(modem.Variante.bVarianteCodigo, 2);
  Poner(ChipsDe("14AT101"), 100, 2.5f, 1000);
  Pasos(1000, 20);
  ASSERT_EQ(informe.decodificados.size(), 1u);
  EXPECT_EQ(informe.decodificados[0].sIndicativo, "14AT101");
}

TEST_F(DecoderTest, ToneDriftingOneBinIsFiledUnderItsStartBin) {
  Configurar(144180000);
  Poner(ChipsDe("EA4XYZ"), 40, 3.0f, 500, 120, 41);
  Pasos(500, 20);
  ASSERT_EQ(informe.decodificados.size(), 1u);
  EXPECT_EQ(informe.bins[0], 40);
  EXPECT_EQ(informe.decodificados[0].iDesvioBin, 1);
  EXPECT_EQ(informe.decodificados[0].sIndicativo, "EA4XYZ");
}

TEST_F(DecoderTest, SameTransmissionInNeighbouringBinsIsReportedOnce) {
  struct Caso {
    float nivel_a, nivel_b;
    int bin_b;
    int esperado;
  } casos[] = {
      {3.0f, 2.0f, 33, 30},
      {2.0f, 3.0f, 33, 33},
      {2.5f, 2.5f, 31, 31},  // equal quality: the later one in the scan
  };
  for (const Caso& c : casos) {
    informe.decodificados.clear();
    informe.bins.clear();
    Configurar(144180000);
    const auto chips = ChipsDe("EA4XYZ");
    Poner(chips, 30, c.nivel_a, 300);
    Poner(chips, c.bin_b, c.nivel_b, 300);
    Pasos(300, 30);
    ASSERT_EQ(informe.decodificados.size(), 1u) << c.nivel_a << " " << c.nivel_b;
    EXPECT_EQ(informe.bins[0], c.esperado) << c.nivel_a << " " << c.nivel_b;
  }
}

TEST_F(DecoderTest, EdgeBinsAreNeverStartBins) {
  Configurar(144180000);  // bins 0..103
  const auto chips = ChipsDe("EA4XYZ");
  for (int bin : {0, 1, 102, 103}) {
    Configurar(144180000);
    Poner(chips, bin, 3.0f, 300);
    Pasos(300, 30);
    EXPECT_TRUE(informe.decodificados.empty()) << bin;
  }
  for (int bin : {2, 101}) {
    informe.decodificados.clear();
    Configurar(144180000);
    Poner(chips, bin, 3.0f, 300);
    Pasos(300, 30);
    EXPECT_EQ(informe.decodificados.size(), 1u) << bin;
  }
}

TEST_F(DecoderTest, LeadingBitsOtherThanZeroDropTheFrame) {
  // The frame of EA4XYZ with correct CRCs, its leading four bits varied.
  std::string ind = "EA4XYZ";
  const std::string c = EmpaquetarIndicativo(ind);
  const std::string r16 = CRCBits(c, 16);
  const std::string carga = c + r16 + CRCBits(c + r16, 3);
  for (int cabeza : {0, 1, 2, 8}) {
    std::vector<uint8_t> trama(51);
    for (int k = 0; k < 4; ++k) trama[static_cast<size_t>(k)] = static_cast<uint8_t>((cabeza >> (3 - k)) & 1);
    for (int k = 4; k < 51; ++k) trama[static_cast<size_t>(k)] = carga[static_cast<size_t>(k - 4)] == '1';
    informe.decodificados.clear();
    Configurar(144180000);
    Poner(ChipsDeTrama(trama), 60, 3.0f, 800);
    Pasos(800, 20);
    EXPECT_EQ(informe.decodificados.size(), cabeza == 0 ? 1u : 0u) << cabeza;
  }
}

TEST_F(DecoderTest, QualityMustExceedOne) {
  // Tone 1 and silence 0: every soft value is exactly +-1, the quality 1.0.
  for (float nivel : {1.0f, 1.5f}) {
    informe.decodificados.clear();
    Configurar(144180000);
    Poner(ChipsDe("EA4XYZ"), 60, nivel, 800);
    Pasos(800, 20);
    EXPECT_EQ(informe.decodificados.size(), nivel > 1.0f ? 1u : 0u) << nivel;
  }
}

TEST_F(DecoderTest, NothingIsDecodedWhileTransmitting) {
  Configurar(144180000);
  Poner(ChipsDe("EA4XYZ"), 50, 3.0f, 700);
  ModemDePrueba::Transmitiendo(modem, true);
  Pasos(700, 20);
  EXPECT_TRUE(informe.decodificados.empty());
  for (int b = 0; b <= 103; ++b) EXPECT_EQ(modem.Tablas.Candidatos(b, 16).sngCalidad, 0.0f);
}

TEST_F(DecoderTest, CandidateTableKeepsTheBestAndDropsDuplicates) {
  Configurar(144180000);
  TablasAnalisis& t = modem.Tablas;
  // Best per bin: of equal qualities the lowest slot stays.
  t.Candidatos(10, 3).sngCalidad = 2.0f;
  t.Candidatos(10, 5).sngCalidad = 2.0f;
  t.Candidatos(10, 9).sngCalidad = 1.5f;
  dec.ActualizarCandidatos(modem.ModoActual);
  for (int s = 1; s <= 16; ++s) EXPECT_EQ(t.Candidatos(10, s).sngCalidad, s == 3 ? 2.0f : 0.0f) << s;

  // Duplicates differ in at most 8 frame bits; the better (or later equal) stays.
  BitsTrama a{};
  for (int k = 0; k < 51; k += 2) a[static_cast<size_t>(k)] = 1;
  BitsTrama casi = a, lejos = a;
  for (int k = 0; k < 8; ++k) casi[static_cast<size_t>(k)] ^= 1;
  for (int k = 0; k < 9; ++k) lejos[static_cast<size_t>(k)] ^= 1;
  auto poner = [&](int bin, int slot, float q, const BitsTrama& b) {
    t.Candidatos(bin, slot).sngCalidad = q;
    t.Candidatos(bin, slot).bBits = b;
  };
  Configurar(144180000);
  poner(20, 1, 2.0f, a);
  poner(21, 4, 1.5f, casi);   // worse duplicate: dropped
  poner(22, 2, 1.8f, lejos);  // 9 bits apart: another message
  poner(25, 7, 2.0f, a);      // equal quality, later in the scan: wins
  dec.RegistrarCandidato(a, 20, modem.ModoActual);
  EXPECT_EQ(t.Candidatos(20, 1).sngCalidad, 0.0f);
  EXPECT_EQ(t.Candidatos(21, 4).sngCalidad, 0.0f);
  EXPECT_EQ(t.Candidatos(22, 2).sngCalidad, 1.8f);
  EXPECT_EQ(t.Candidatos(25, 7).sngCalidad, 2.0f);
}

TEST(DecodeReport, SNRAndClearing) {
  EXPECT_NEAR(SNRDecodificacion(119.0f * 10.0f, 119, -28.0f), -8.0f, 1e-5);
  EXPECT_EQ(SNRDecodificacion(0.0f, 119, -28.0f), -28.0f);  // log of 0 counts as 0

  NullModemWindow v;
  Modem m;
  m.SetWindow(&v);
  m.ConfigurarModo(144180000);
  for (int b : {9, 10, 11, 12})
    for (int s = 1; s <= m.Tablas.Pasos(); ++s) m.Tablas.sngDiferencias(b, s) = 1.0f;
  BorrarDiferenciasVecinas(m.Tablas, m.ModoActual, 11);
  EXPECT_EQ(m.Tablas.sngDiferencias(9, 5), 1.0f);
  EXPECT_EQ(m.Tablas.sngDiferencias(10, 1904), 0.0f);
  EXPECT_EQ(m.Tablas.sngDiferencias(12, 1), 0.0f);
  BorrarDiferenciasVecinas(m.Tablas, m.ModoActual, 103);  // the band's edge: no bin 104
}

}  // namespace
}  // namespace zirko
