// The text-command family as texts in and readings out: framing, the
// frequency, busy, meter and power answers, and the commands.
#include "rig/drivers/text/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zirko::texto {
namespace {

// The numbers below are positions in Emisoras(), so they must follow the table if its rows move.
const RegistroEmisora& M(int n) { return Emisoras()[n]; }
Bytes T(const char* s) { return BytesDeTexto(s); }

constexpr int kFT450 = 59, kFT2000D = 62, kFT9000MP = 66, kTS50 = 67, kTS2000 = 87, kPowerSDR = 89, kK3 = 91,
              kTS480HX = 72;

using Tipo = LecturaTexto::Tipo;

TEST(ReceptorTexto, FramesAnswersWhileTheLinkIsUp) {
  ReceptorTexto r;
  EXPECT_EQ(r.Recibir(T("FA000140"), true), ReceptorTexto::Resultado::Espera);
  // The semicolon ends an answer, so the two fragments are joined before anything is handed on.
  EXPECT_EQ(r.Recibir(T("70000;"), true), ReceptorTexto::Resultado::Respuesta);
  EXPECT_EQ(r.Respuesta(), T("FA00014070000;"));
  EXPECT_TRUE(r.Buffer().empty());

  // Two complete answers in one delivery are both dropped and the buffer is emptied. The result is
  // Descartado, so a caller can tell this from still waiting.
  EXPECT_EQ(r.Recibir(T("FA00014070000;PC050;"), true), ReceptorTexto::Resultado::Descartado);
  EXPECT_TRUE(r.Buffer().empty());

  // One semicolon with the start of another answer behind it still counts as a single answer. The
  // stray F leaves with it and is not kept for the next delivery.
  EXPECT_EQ(r.Recibir(T("FA00014070000;F"), true), ReceptorTexto::Resultado::Respuesta);
  EXPECT_EQ(r.Respuesta(), T("FA00014070000;F"));  // handed on whole
  EXPECT_TRUE(r.Buffer().empty());

  // While the link is not up everything waits, for the detection to look into.
  EXPECT_EQ(r.Recibir(T("ID019;"), false), ReceptorTexto::Resultado::Espera);
  // Two complete texts pile up here without being handed on or dropped, unlike the same situation
  // with the link up.
  EXPECT_EQ(r.Recibir(T("FA1;"), false), ReceptorTexto::Resultado::Espera);
  EXPECT_EQ(r.Buffer(), T("ID019;FA1;"));

  ReceptorTexto basura;
  // A stream with no semicolon must not grow the buffer past kMaxBuffer, and a proper answer
  // afterwards must still be recognised.
  basura.Recibir(Bytes(100'000, 'x'), true);
  EXPECT_LE(basura.Buffer().size(), ReceptorTexto::kMaxBuffer);
  EXPECT_EQ(basura.Recibir(T("BY0;"), true), ReceptorTexto::Resultado::Respuesta);
}

// One row of the table: an answer, the state it arrives in and the reading expected. The last
// three fields have defaults because a row fills in just what its kind of reading carries.
struct Caso {
  const char* que;
  int modelo;
  const char* respuesta;
  EstadoTexto estado;
  Tipo tipo;
  int64_t hz = 0;
  bool bandera = false;  // mostrar for Squelch, alta for SWR
  BarraPotencia barra{};
};

TEST(ProcesarRespuestaKenwood, AnswersToReadings) {
  const EstadoTexto rx{};
  const EstadoTexto tx{.ptt = true};
  // Power rows need a frequency because the range depends on the band: the TS-2000 tops out at 100
  // on 14 MHz and at 50 on 432 MHz.
  const EstadoTexto hf{.hz_rig = 14'070'000};
  // Descartada stands for an answer whose length or digits do not fit the model, or a power answer
  // on a model with no power range. SinInteres stands for one that is set aside: a hold-off is
  // running, the frequency is too low, or the command or meter is not one that is followed.
  const Caso casos[] = {
      {"11 digits", kTS2000, "FA00014070000;", rx, Tipo::Frecuencia, 14'070'000},
      {"hold-off", kTS2000, "FA00014070000;", {.retencion_frecuencia = true}, Tipo::SinInteres},
      {"8 digits", kFT450, "FA14070000;", rx, Tipo::Frecuencia, 14'070'000},
      {"8 digits, wrong length", kFT450, "FA00014070000;", rx, Tipo::Descartada},
      {"taken to 100 Hz", kTS2000, "FA00014070070;", rx, Tipo::Frecuencia, 14'070'100},
      {"120 kHz", kTS2000, "FA00000120000;", rx, Tipo::SinInteres},
      {"137 kHz", kTS2000, "FA00000137000;", rx, Tipo::Frecuencia, 137'000},
      {"not digits", kTS2000, "FA0001407000X;", rx, Tipo::Descartada},
      {"busy", kTS2000, "BY0;", rx, Tipo::Squelch, 0, true},
      {"not busy", kTS2000, "BY1;", rx, Tipo::Squelch, 0, false},
      {"busy while keyed", kTS2000, "BY0;", tx, Tipo::Squelch, 0, false},
      {"busy after a transmission", kTS2000, "BY0;", {.squelch_retenido = true}, Tipo::Squelch, 0, false},
      {"busy, two flags", kTS2000, "BY00;", rx, Tipo::Squelch, 0, true},
      {"not busy, two flags", kTS2000, "BY10;", rx, Tipo::Squelch, 0, false},
      {"busy, three flags", kTS2000, "BY000;", rx, Tipo::Descartada},
      {"RI high keyed", kFT450, "RI01;", tx, Tipo::SWR, 0, true},
      {"RI high receiving", kFT450, "RI01;", rx, Tipo::SWR, 0, false},
      {"RI low", kFT450, "RI00;", tx, Tipo::SWR, 0, false},
      {"RI wrong length", kFT450, "RI001;", tx, Tipo::Descartada},
      {"RM at threshold", kTS2000, "RM10015;", tx, Tipo::SWR, 0, true},
      {"RM below", kTS2000, "RM10014;", tx, Tipo::SWR, 0, false},
      {"RM 6 on a 6 threshold", kTS480HX, "RM10006;", tx, Tipo::SWR, 0, true},
      {"another meter", kTS2000, "RM20015;", tx, Tipo::SinInteres},
      {"RM wrong length", kTS2000, "RM1015;", tx, Tipo::Descartada},
      {"power 14 MHz", kTS2000, "PC050;", hf, Tipo::Potencia, 0, false, {100, 5, 55}},
      {"power 432 MHz", kTS2000, "PC080;", {.hz_rig = 432'000'000}, Tipo::Potencia, 0, false, {50, 5, 5}},
      {"0..255 scale", kFT2000D, "PC128;", hf, Tipo::Potencia, 0, false, {200, 10, 110}},
      {"percent", kPowerSDR, "PC075;", hf, Tipo::Potencia, 0, false, {100, 1, 26}},
      {"no power range", kTS50, "PC050;", hf, Tipo::Descartada},
      {"power hold-off", kTS2000, "PC050;", {.retencion_potencia = true}, Tipo::SinInteres},
      {"power wrong length", kTS2000, "PC0050;", hf, Tipo::Descartada},
      {"of no interest", kTS2000, "IF00014070000;", rx, Tipo::SinInteres},
  };
  for (const Caso& c : casos) {
    LecturaTexto l = ProcesarRespuestaKenwood(M(c.modelo), T(c.respuesta), c.estado);
    EXPECT_EQ(l.tipo, c.tipo) << c.que;
    // With the wrong kind of reading the other fields mean nothing, so the row stops here and the
    // next one still runs.
    if (l.tipo != c.tipo) continue;
    if (c.tipo == Tipo::Frecuencia) {
      // Readings on the TS-2000 are rounded to the nearest 100 Hz: 14,070,070 becomes 14,070,100.
      EXPECT_EQ(l.hz, c.hz) << c.que;
    }
    if (c.tipo == Tipo::Squelch) {
      // A 0 in the first flag means busy, so BY0 shows the notice. Being keyed, or held after a
      // transmission, hides it whatever the rig says.
      EXPECT_EQ(l.mostrar, c.bandera) << c.que;
    }
    if (c.tipo == Tipo::SWR) {
      // High needs the transmitter keyed: RI01 while receiving gives false. For RM the threshold
      // belongs to the model, 15 on the TS-2000 and 6 on the TS-480HX, and reaching it is enough.
      EXPECT_EQ(l.alta, c.bandera) << c.que;
    }
    if (c.tipo == Tipo::Potencia) {
      // The bar runs backwards: its position is maximum + step - level. PC050 gives 100 + 5 - 50 =
      // 55. On the 0..255 scale, 128 is first taken to 100 of 200, so 200 + 10 - 100 = 110. At 432
      // MHz, 80 is held to 50, which gives 5.
      EXPECT_EQ(l.barra, c.barra) << c.que;
    }
  }
}

TEST(TextBuilders, FrequencyAndPower) {
  const Bytes md = M(kTS2000).ComandoModoDatos;
  // The TS-2000 takes eleven digits and the FT-450 below eight, so the same frequency is padded
  // differently. The data mode follows in slot 30.
  EXPECT_EQ(ComandoFrecuenciaKenwood(M(kTS2000), 14'070'000, md),
            (ComandosRanura{{27, T("FA00014070000;")}, {30, T("MD2;")}}));
  EXPECT_EQ(ComandoFrecuenciaKenwood(M(kFT450), 14'070'000, M(kFT450).ComandoModoDatos),
            (ComandosRanura{{27, T("FA14070000;")}, {30, T("MD0C;")}}));
  // A frequency the model cannot take empties the whole list, so the mode command is not sent
  // alone.
  EXPECT_TRUE(ComandoFrecuenciaKenwood(M(kFT450), 144'000'000, md).empty());
  EXPECT_TRUE(ComandoFrecuenciaKenwood(M(kTS2000), -1, md).empty());

  struct Potencia {
    int modelo;
    int nivel;
    int64_t hz;
    const char* esperado;
  };
  // Levels for the FT-2000D are scaled from 0..200 to 0..255: 50 * 255 / 200 = 63.75, sent as 064,
  // and 400 is held at 255. The TS-2000 level is sent unscaled and held to what three digits can
  // carry, 000 to 999.
  const Potencia casos[] = {
      {kTS2000, 5, 14'000'000, "PC005;"},      {kTS2000, 50, 14'000'000, "PC050;"},
      {kTS2000, 100, 14'000'000, "PC100;"},    {kFT2000D, 50, 14'000'000, "PC064;"},  // 63.75
      {kFT2000D, 200, 14'000'000, "PC255;"},   {kFT2000D, 400, 14'000'000, "PC255;"},
      {kTS2000, 5000, 14'000'000, "PC999;"},   {kTS2000, -3, 14'000'000, "PC000;"},
  };
  for (const Potencia& p : casos) {
    EXPECT_EQ(ComandoPotenciaKenwood(M(p.modelo), p.nivel, p.hz), (ComandoRanura{31, T(p.esperado)})) << p.esperado;
  }
  EXPECT_EQ(PedirMedidorKenwood(M(kTS2000)), T("RM;"));
  EXPECT_EQ(PedirMedidorKenwood(M(kK3)), T("RI0;"));
}

TEST(TextBuilders, SetUpOnConnectionAndTheDataModeChoice) {
  ComandosRanura c = AplicarComandosKenwood(M(kTS2000), ModoDatos(M(kTS2000), std::nullopt),
                                            {.bloqueo = true, .proteccion_swr = true,
                                             .sintonizador = EstadoSintonizador::Encendido});
  std::vector<std::pair<int, std::string>> obtenido;
  // Turned into text so that a failure prints readable commands.
  for (const auto& x : c) obtenido.emplace_back(x.ranura, std::string(x.bytes.begin(), x.bytes.end()));
  // The order of sending is part of the expectation: a command that moves fails the test even when
  // its bytes are right.
  EXPECT_EQ(obtenido, (std::vector<std::pair<int, std::string>>{
                          {0, "AI0;"},  {30, "MD2;"},  {17, "NR0;"},        {5, "NT0;"},  {6, "BC0;"},
                          {7, "SL03;"}, {8, "SH08;"},  {29, "VX0;"},        {3, "SA0000000;"},
                          {15, "FR0;"}, {16, "FT0;"},  {39, "NB0;"},        {41, "LK10;"}, {40, "RM1;"},
                          {36, "AC110;"}}));
  ComandosRanura ft2000 = AplicarComandosKenwood(M(61), M(61).ComandoModoDatos, {});
  int menus = 0;
  for (const auto& x : ft2000) {
    // Slots and menu numbers run crosswise here: slot 22 carries EX070 and slot 21 carries EX071.
    if (x.ranura == 22) {
      EXPECT_EQ(x.bytes, T("EX070+1500;"));
    }
    if (x.ranura == 21) {
      EXPECT_EQ(x.bytes, T("EX071+1500;"));
    }
    // The comparison adds 1 for a slot from 21 to 26 and 0 otherwise. The total also catches a
    // missing menu command, which the two checks above would pass over in silence.
    menus += x.ranura >= 21 && x.ranura <= 26;
  }
  EXPECT_EQ(menus, 6);

  // The FT-9000MP's data mode is the operator's per-model choice when set.
  EXPECT_EQ(ModoDatos(M(kFT9000MP), std::nullopt), T("MD0C;"));
  EXPECT_EQ(ModoDatos(M(kFT9000MP), T("MD0U;")), T("MD0U;"));
  // An empty choice counts as not set and falls back to the model's own command, so no empty
  // command is sent.
  EXPECT_EQ(ModoDatos(M(kFT9000MP), Bytes{}), T("MD0C;"));
}

}  // namespace
}  // namespace zirko::texto
