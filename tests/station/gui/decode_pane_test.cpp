// End to end: the program, its input on a WAV file holding a synthesized
// Zk05 transmission, decodes it and the received-spots pane shows the line
// "HH:MM <dial> <CALL> <label> <SNR> dB" in the colour of its margin over
// the sub-mode's limit; the internet pane shows the station in blue.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBlock>
#include <filesystem>
#include <fstream>

#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/station/support/wav_program.h"

namespace zirko {
namespace {

TEST(WholeStation, DecodedStationAppearsInTheReceivedPane) {
  const prueba::CarpetaTemporal dir("zirko-pane-wav");
  const std::string wav = (dir / "zk05.wav").string();

  prueba::Sintetizador sint(prueba::TransmisionSeisMetros());
  ASSERT_TRUE(sint.Valido()) << sint.Error();
  ASSERT_TRUE(prueba::EscribirWav(sint, wav)) << wav;

  prueba::ProgramaDesdeWav w("zirko-pane", wav, false);
  std::ofstream(w.dir / "cty.dat") << "Spain: 14: 37: EU: 40.32: 3.43: -1.0: EA:\n    EA;\n";
  RelojFalso& reloj = w.reloj;
  CajasMensajeGrabadas& cajas = w.cajas;
  ASSERT_EQ(w.Arrancar(), 0);
  Programa& programa = *w.programa;

  QTextEdit* recibidos = programa.ventana().spots().rtfRecibidosSpots;
  QTextEdit* internet = programa.ventana().spots().rtfInternetSpots;
  const QRegularExpression linea("^09:07 50700 EA4ABC Zk05 ([+-]\\d+) dB$");
  prueba::AvanzarHasta(reloj, [&] { return prueba::LineaDelPanel(recibidos, linea).isValid(); });
  EXPECT_TRUE(cajas.cajas.empty());
  QTextBlock bl = prueba::LineaDelPanel(recibidos, linea);
  ASSERT_TRUE(bl.isValid()) << recibidos->toPlainText().toStdString();
  const int snr = linea.match(bl.text()).captured(1).toInt();
  const float margen = static_cast<float>(snr) - programa.estacion().modem().ModoActual.sngUmbralSNR;
  QTextCursor c(bl);
  c.setPosition(bl.position() + 1);
  const QColor color = c.charFormat().foreground().color();
  if (margen > 6.5f) {
    EXPECT_EQ(color, QColor(0, 0, 0)) << snr;
  }
  if (margen < 5.5f) {
    EXPECT_EQ(color, QColor(255, 0, 0)) << snr;
  }
  EXPECT_TRUE(internet->toPlainText().contains("09:07 50700 EA4ABC de  Zk05  ")) << internet->toPlainText().toStdString();
  // The report is over: the receive step is not held back.
  EXPECT_FALSE(programa.escucha().informe().InformePendiente());

  w.Cerrar();
  EXPECT_EQ(w.fin, 0);
}

}  // namespace
}  // namespace zirko
