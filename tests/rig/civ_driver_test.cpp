// The CI-V driver on a recording link: which frames restart the watchdog,
// find the rig, move the dial and the power bar, and raise the squelch and
// high-SWR warnings.
#include "rig/drivers/civ/civ_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zirko::civ::civ_driver_test {
namespace {

// Stands in for the station: the driver reads its state from the plain fields, which a test sets
// beforehand, and its calls back are logged as text in order. Answers are counted apart from the
// events, so a test can tell a frame that only feeds the watchdog from one that also changes
// something.
class EnlaceCIVGrabado : public EnlaceCIV {
 public:
  bool EnLinea() const override { return en_linea; }
  bool RetencionFrecuencia() const override { return retencion_frecuencia; }
  bool RetencionPotencia() const override { return retencion_potencia; }
  bool PTTActivo() const override { return ptt; }
  bool SquelchRetenido() const override { return squelch_retenido; }
  void RespuestaRecibida() override { ++respuestas; }
  void EmisoraEncontrada() override { eventos.push_back("found"); }
  void FrecuenciaLeida(int64_t hz) override { eventos.push_back("freq " + std::to_string(hz)); }
  void PotenciaLeida(const BarraPotencia& b) override { eventos.push_back("power " + std::to_string(b.Valor)); }
  void AvisoSquelch(bool mostrar) override { eventos.push_back(mostrar ? "squelch shown" : "squelch hidden"); }
  void LecturaSWR(bool alta) override { eventos.push_back(alta ? "swr high" : "swr"); }

  bool en_linea = true;
  bool retencion_frecuencia = false;
  bool retencion_potencia = false;
  bool ptt = false;
  bool squelch_retenido = false;
  int respuestas = 0;
  std::vector<std::string> eventos;
};

using Eventos = std::vector<std::string>;

constexpr int kIC735 = 11, kIC7600 = 32, kPerseus = 92;

// The link must stay declared before the driver, which is constructed from it: members are built
// in declaration order. The model is given with each chunk, while an unfinished frame stays in the
// driver between calls.
struct Banco {
  EnlaceCIVGrabado enlace;
  DriverCIV driver{enlace};
  void operator()(const char* hex, int modelo = kIC7600) { driver.RecibirIcom(Emisoras()[modelo], BytesHex(hex)); }
};

TEST(DriverCIV, FrequencyAnswerSplitOverTwoChunksReachesTheDial) {
  Banco b;
  b("FE FE E0 7A");
  b("03 00 40 07 14 00 FD");
  EXPECT_EQ(b.enlace.eventos, (Eventos{"freq 14074000"}));
  // One answer for two chunks: the watchdog counts complete frames, not arrivals of bytes.
  EXPECT_EQ(b.enlace.respuestas, 1);
}

TEST(DriverCIV, FrequencyFrameBeforeTheLinkIsUpFindsTheRig) {
  Banco b;
  b.enlace.en_linea = false;
  b("FE FE E0 7A 03 00 40 07 14 00 FD");
  // While the link is down, the frequency frame only announces the rig. Its reading is not passed
  // on to the dial.
  EXPECT_EQ(b.enlace.eventos, (Eventos{"found"}));
  EXPECT_EQ(b.enlace.respuestas, 1);
}

TEST(DriverCIV, HoldOffsKeepTheWatchdogOnly) {
  Banco b;
  b.enlace.retencion_frecuencia = true;
  b.enlace.retencion_potencia = true;
  // Command 00 is the frequency a rig sends unasked, 03 the answer to a request. A hold-off
  // suppresses the reading, yet the frame still proves the rig is alive.
  b("FE FE E0 7A 00 00 40 07 14 00 FD");
  b("FE FE E0 7A 14 0A 01 28 FD");
  EXPECT_TRUE(b.enlace.eventos.empty());
  EXPECT_EQ(b.enlace.respuestas, 2);
}

TEST(DriverCIV, FourByteModelsAndTheirSharedAddress) {
  Banco b;
  // Were the fifth byte read, 12 would turn 7,040,000 Hz into 1,207,040,000. Both models answer
  // from address 04, so the next line changes model on the same driver.
  b("FE FE E0 04 03 00 00 04 07 12 FD", kIC735);  // the fifth byte is not read
  b("FE FE E0 04 03 00 00 04 07 00 FD", kPerseus);
  EXPECT_EQ(b.enlace.eventos, (Eventos{"freq 7040000", "freq 7040000"}));
}

TEST(DriverCIV, PowerAnswersSetTheBar) {
  Banco b;
  b("FE FE E0 7A 14 0A 00 00 FD");
  b("FE FE E0 7A 14 0A 01 28 FD");
  b("FE FE E0 7A 14 0A 02 55 FD");
  b("FE FE E0 7A 14 FD");  // no sub-command: nothing to show
  EXPECT_EQ(b.enlace.eventos, (Eventos{"power 100", "power 51", "power 1"}));
  // The frame without a sub-command moves no bar but still counts as an answer, hence four answers
  // for three events.
  EXPECT_EQ(b.enlace.respuestas, 4);
}

TEST(DriverCIV, SquelchWarning) {
  struct Caso {
    const char* que;
    int modelo;
    bool ptt;
    bool retenido;
    const char* datos;
    const char* esperado;
  };
  // The warning shows only for a closed squelch with PTT off, no hold after transmitting, and a
  // model other than Perseus. The last three rows send the same closed answer as the first, so
  // each isolates one reason to hide it. Hiding is reported too, not just skipped.
  const Caso casos[] = {
      {"closed", kIC7600, false, false, "FE FE E0 7A 15 01 00 FD", "squelch shown"},
      {"open", kIC7600, false, false, "FE FE E0 7A 15 01 01 FD", "squelch hidden"},
      {"keyed", kIC7600, true, false, "FE FE E0 7A 15 01 00 FD", "squelch hidden"},
      {"after a transmission", kIC7600, false, true, "FE FE E0 7A 15 01 00 FD", "squelch hidden"},
      {"Perseus", kPerseus, false, false, "FE FE E0 04 15 01 00 FD", "squelch hidden"},
  };
  for (const Caso& c : casos) {
    Banco b;
    b.enlace.ptt = c.ptt;
    b.enlace.squelch_retenido = c.retenido;
    b(c.datos, c.modelo);
    EXPECT_EQ(b.enlace.eventos, (Eventos{c.esperado})) << c.que;
  }
}

TEST(DriverCIV, SwrReadingsCountOnlyWhenHighAndKeyed) {
  Banco b;
  b("FE FE E0 7A 15 12 01 20 FD");  // receiving: the option shows, nothing counts
  b.enlace.ptt = true;
  b("FE FE E0 7A 15 12 01 20 FD");
  b("FE FE E0 7A 15 12 01 19 FD");
  b("FE FE E0 7A 15 12 01 20 FD");
  b("FE FE E0 7A 15 33 01 20 FD");  // another meter
  // Level 120 counts as high only while keyed, so the first reading gives plain "swr"; 119 stays
  // below the threshold even when keyed. Sub-command 33 leaves no event but is the fifth answer
  // counted.
  EXPECT_EQ(b.enlace.eventos, (Eventos{"swr", "swr high", "swr", "swr high"}));
  EXPECT_EQ(b.enlace.respuestas, 5);
}

TEST(DriverCIV, OtherCommandsAreIgnoredEntirely) {
  Banco b;
  b("FE FE E0 7A FB FD");  // the rig's "OK" to a set command
  b("FE FE E0 7A FA FD");
  b("FE FE E0 7A 1A 06 01 FD");
  EXPECT_TRUE(b.enlace.eventos.empty());
  // Acknowledgements and unhandled commands do not feed the watchdog, so a rig that only confirms
  // set commands does not count as answering.
  EXPECT_EQ(b.enlace.respuestas, 0);
  b("FE FE E0 7A 04 01 01 FD");  // the mode: a sign of life only
  EXPECT_TRUE(b.enlace.eventos.empty());
  EXPECT_EQ(b.enlace.respuestas, 1);
}

}  // namespace
}  // namespace zirko::civ::civ_driver_test
