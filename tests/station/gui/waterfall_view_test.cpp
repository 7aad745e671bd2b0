// The waterfall as the program shows it while it receives: what is on the
// screen is the receive chain's image, line after line, and the cursor
// readout follows the mouse's own events.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/station/support/wav_program.h"

namespace zirko {
namespace {

class WaterfallShown : public ::testing::Test {
 protected:
  void SetUp() override {
    prueba::Sintetizador sint(prueba::TransmisionSeisMetros());
    ASSERT_TRUE(sint.Valido()) << sint.Error();
    ASSERT_TRUE(prueba::EscribirWav(sint, wav));
    w = std::make_unique<prueba::ProgramaDesdeWav>("zirko-waterfall", wav, true);
    ASSERT_EQ(w->Arrancar(), 0);
  }
  void TearDown() override { w.reset(); }
  MainWindow& ventana() { return w->programa->ventana(); }
  VistaWaterfall& vista() { return ventana().waterfall(); }
  std::string Lectura() {
    return static_cast<QLineEdit*>(ventana().Control(ControlPrincipal::txtPosicionCursor))->text().toStdString();
  }
  // What the screen shows of the picture (the window's backing store).
  QImage EnPantalla() {
    QCoreApplication::sendPostedEvents(&ventana(), QEvent::UpdateRequest);
    const QPoint o = vista().mapTo(&ventana(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(ventana().winId(), o.x(), o.y(), vista().width(), vista().height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  const prueba::CarpetaTemporal dir{"zirko-waterfall-wav"};
  const std::string wav = (dir / "zk05.wav").string();
  std::unique_ptr<prueba::ProgramaDesdeWav> w;
};

TEST_F(WaterfallShown, TheScreenShowsTheImageAsItsLinesComeIn) {
  ASSERT_TRUE(ventana().isVisible());
  ASSERT_TRUE(vista().isVisible());
  const QImage& imagen = w->programa->modem().ImagenWaterfall();
  int lineas = 0;
  for (int i = 0; i < 1500 && lineas < 40; ++i) {
    const int antes = w->programa->modem().receptor().WaterfallLinea().Lineas();
    w->reloj.Avanzar(10);
    QCoreApplication::processEvents();
    if (w->programa->modem().receptor().WaterfallLinea().Lineas() == antes) continue;
    ++lineas;
    if (lineas % 5) continue;
    // Now and then, what is on the screen against the image, pixel for pixel.
    const QImage pantalla = EnPantalla();
    const QImage esperada = imagen.copy(0, 0, vista().width(), vista().height());
    ASSERT_EQ(pantalla.size(), esperada.size());
    int distintos = 0;
    for (int y = 0; y < esperada.height(); ++y)
      for (int x = 0; x < esperada.width(); ++x)
        distintos += (pantalla.pixel(x, y) & 0xFFFFFF) != (esperada.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(distintos, 0) << "after line " << lineas;
  }
  ASSERT_GE(lineas, 30);
  // The lines' signal reached the image, so the comparison compared something.
  int claros = 0;
  for (int x = 0; x < imagen.width(); ++x) claros += qGray(imagen.pixel(x, 10)) > 0;
  EXPECT_GT(claros, 0);
}

TEST_F(WaterfallShown, TheReadoutFollowsTheMouseByItsEvents) {
  Temporizadores& t = w->programa->estacion().timers();
  EXPECT_TRUE(t[Temporizadores::tmrPosicionCursor].Enabled());
  EXPECT_FALSE(t[Temporizadores::tmrPosicionCursor].Corriendo()) << "nothing polls the mouse";
  const int ancho = vista().width() - 1;
  const float ritmo = w->programa->estacion().modem().ModoActual.sngFrecuenciaMuestreo;
  auto esperada = [&](int x, int y) { return TextoPosicionCursor(x, y, ancho, vista().height() - 1, ritmo); };
  auto mover = [&](QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, vista().mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&vista(), &e);
  };
  const QPoint entrada(0, 20);
  QEnterEvent dentro(entrada, entrada, vista().mapToGlobal(entrada));
  QCoreApplication::sendEvent(&vista(), &dentro);
  ASSERT_NE(esperada(0, 20), "");
  EXPECT_EQ(Lectura(), esperada(0, 20));
  mover(QPoint(ancho, 20));
  EXPECT_EQ(Lectura(), esperada(ancho, 20));
  mover(QPoint(ancho / 2, 5));
  const std::string medio = Lectura();
  EXPECT_EQ(medio, esperada(ancho / 2, 5));
  // A button held drags the mouse outside the picture: no readout there.
  mover(QPoint(-1, 5));
  EXPECT_EQ(Lectura(), "");
  mover(QPoint(ancho / 2, 5));
  // The readout stands while the follow is off (a transmission), and is
  // worked out again from where the mouse is when it comes back.
  t.SeguirCursor(false);
  mover(QPoint(0, 5));
  EXPECT_EQ(Lectura(), medio);
  t.SeguirCursor(true);
  EXPECT_EQ(Lectura(), esperada(0, 5));
  QEvent fuera(QEvent::Leave);
  QCoreApplication::sendEvent(&vista(), &fuera);
  EXPECT_EQ(Lectura(), "");
}

}  // namespace
}  // namespace zirko
