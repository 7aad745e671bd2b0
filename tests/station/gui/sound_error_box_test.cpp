// The program with the real message boxes and timers and an input that
// cannot be opened: the "SoundCard Error" box of the start stays over the
// window until the user closes it, and the window works on after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include "modem/qt/audio_wav.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/timer_driver.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

class SoundErrorBox : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  SoundErrorBox() : ProgramaPrueba("zirko-sound-error") {}
};

QMessageBox* CajaVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  return nullptr;
}

TEST_F(SoundErrorBox, StaysOverTheWindowUntilClosedAndTheWindowWorksAfter) {
  QtTimerDriver reloj_real;
  QtMessageBoxes cajas_reales(false);
  EntradaWav entrada(cajas_reales, (std::filesystem::temp_directory_path() / "zirko-no-such-card.wav").string());
  ArchivoAjustes();
  p.entrada = &entrada;
  p.reloj = &reloj_real;
  p.cajas = &cajas_reales;
  // The program closes before what this test gave it goes.
  const auto cierre = qScopeGuard([this] { Cerrar(); });

  // The box runs its own loop: everything is looked at from a timer.
  QElapsedTimer t;
  qint64 vista = -1;
  bool encima = false, siguio = false;
  QString texto;
  QTimer mirar;
  mirar.setInterval(10);
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    QMessageBox* caja = CajaVisible();
    if (!caja) return;
    if (vista < 0) {
      vista = t.elapsed();
      texto = caja->windowTitle() + ": " + caja->text();
      QWindow* propia = caja->windowHandle();
      encima = propia && propia->transientParent() == programa->ventana().windowHandle();
      // What a window manager does when the main window is moved or resized.
      programa->ventana().raise();
      programa->ventana().activateWindow();
    } else if (t.elapsed() - vista >= 300) {
      siguio = true;
      caja->accept();  // the user's OK
    }
  });
  t.start();
  mirar.start();
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  while (!siguio && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  mirar.stop();
  EXPECT_EQ(texto.toStdString(), "SoundCard Error: Audio Device Input not available");
  EXPECT_TRUE(encima) << "owned by the main window, so it stays above it";
  EXPECT_TRUE(siguio) << "still shown 300 ms later";
  QCoreApplication::processEvents();
  EXPECT_EQ(CajaVisible(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(programa.ventana().isVisible());
  EXPECT_TRUE(programa.ventana().isEnabled());

  Cerrar();
  EXPECT_EQ(fin, 0);
}

}  // namespace
}  // namespace zirko
