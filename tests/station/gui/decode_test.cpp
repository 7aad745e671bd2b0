// The whole station started offscreen with its input on a WAV file that holds
// a synthesized Zk05 transmission: the decode reaches the report, the
// waterfall shows lines and the level meter moves.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>
#include <filesystem>

#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/station/support/wav_program.h"

namespace zirko {
namespace {

class InformeGrabado : public InformeDecodificacion {
 public:
  // Never pending, so the program has no report to wait for.
  bool InformePendiente() const override { return false; }
  // Both lists grow together: the same index in indicativos and modos belongs to one decode.
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    indicativos.push_back(d.sIndicativo);
    modos.push_back(modo.sNombreCorto);
    (void)bin;
  }
  std::vector<std::string> indicativos, modos;
};

TEST(WholeStation, DecodesAZk05TransmissionFromAWavFile) {
  const prueba::CarpetaTemporal dir("zirko-decode-wav");
  const std::string wav = (dir / "zk05.wav").string();

  prueba::Sintetizador sint(prueba::TransmisionSeisMetros());
  ASSERT_TRUE(sint.Valido()) << sint.Error();
  // Checked before the program starts, so that a wrong mode in the test signal is not taken for a
  // failed decode.
  ASSERT_EQ(sint.Modo().modo.sNombreCorto, "Zk05");
  ASSERT_TRUE(prueba::EscribirWav(sint, wav)) << wav;

  // Declared before w, which receives its address, so it is destroyed after the program that
  // reports to it.
  InformeGrabado informe;
  prueba::ProgramaDesdeWav w("zirko-decode", wav, true, &informe);
  RelojFalso& reloj = w.reloj;
  CajasMensajeGrabadas& cajas = w.cajas;

  ASSERT_EQ(w.Arrancar(), 0);
  Programa& programa = *w.programa;
  EXPECT_EQ(programa.estacion().modem().ModoActual.sNombreCorto, "Zk05");
  bool nivel_visto = false;
  // Ends at the first decode or after 3000 steps of 10 on the false clock. Events are processed at
  // each step, and the meter is read there because its text changes along the way.
  for (int i = 0; i < 3000 && informe.indicativos.empty(); ++i) {
    reloj.Avanzar(10);
    QCoreApplication::processEvents();
    auto* vu = static_cast<QLineEdit*>(programa.ventana().Control(ControlPrincipal::txtVU));
    if (vu->text() != "Volume: -40 dB" && !vu->text().isEmpty()) nivel_visto = true;
  }
  EXPECT_TRUE(cajas.cajas.empty());
  ASSERT_FALSE(informe.indicativos.empty());
  EXPECT_EQ(informe.indicativos.front(), "EA4ABC");
  EXPECT_EQ(informe.modos.front(), "Zk05");
  EXPECT_TRUE(nivel_visto);
  // The waterfall picture holds lines.
  const QImage& img = programa.modem().ImagenWaterfall();
  // Only row 0 is searched; one pixel brighter than black is enough.
  bool algo = false;
  for (int x = 0; x < img.width() && !algo; ++x)
    if (qGray(img.pixel(x, 0)) > 0) algo = true;
  EXPECT_TRUE(algo);
  // Compares addresses: the window must draw the modem's own picture, not a copy.
  EXPECT_EQ(programa.ventana().waterfall().Fuente(), &img);

  // Closing comes before the last checks, which look at the exit code and at the input being
  // released.
  w.Cerrar();
  EXPECT_EQ(w.fin, 0);
  EXPECT_FALSE(w.entrada_wav.Abierta());
}

}  // namespace
}  // namespace zirko
