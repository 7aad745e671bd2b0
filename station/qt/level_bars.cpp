/*
 * Lets the sound-card mixer set and read the window's AF and power bars. Each call looks its bar
 * up in the window's control register, and a bar that is not there is skipped or answered with a
 * default.
 */
#include "station/qt/level_bars.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "rig/rig.h"
#include "station/qt/main_window.h"
#include "station/operating.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

namespace {

using C = ControlPrincipal;

QScrollBar* Barra(MainWindow& v, C barra) { return qobject_cast<QScrollBar*>(v.Control(barra)); }

// The mixer moves the bars without running their handlers; the one handler
// it wants it asks for explicitly (CambioBarraAF).
void Poner(QScrollBar* b, int valor) {
  if (!b) return;
  // Blocked signals keep valueChanged from running, but the power bar still reports the move,
  // because its sliderChange override does not depend on signals.
  QSignalBlocker bloqueo(b);
  b->setValue(valor);
}

}  // namespace

void BarrasNivel::RangoBarras(int minimo, int maximo) {
  for (C n : {C::vsbAF, C::vsbPotencia}) {
    if (QScrollBar* b = Barra(ventana_, n)) {
      QSignalBlocker bloqueo(b);
      b->setRange(minimo, maximo);
    }
  }
}

int BarrasNivel::MinimoBarraPotencia() const {
  QScrollBar* b = Barra(ventana_, C::vsbPotencia);
  return b ? b->minimum() : 0;
}

int BarrasNivel::MaximoBarraPotencia() const {
  QScrollBar* b = Barra(ventana_, C::vsbPotencia);
  // Without a bar the range reads as 0 to 100.
  return b ? b->maximum() : 100;
}

void BarrasNivel::FijarBarraAF(int valor) { Poner(Barra(ventana_, C::vsbAF), valor); }

void BarrasNivel::FijarBarraPotencia(int valor) {
  Poner(Barra(ventana_, C::vsbPotencia), valor);
  // Setting the power level also brings the bar and its two labels into view.
  for (C n : {C::vsbPotencia, C::lblPotencia, C::lblPWR})
    if (QWidget* w = ventana_.Control(n)) w->setVisible(true);
}

void BarrasNivel::CambioBarraAF() { operacion_.vsbAF_Change(); }

}  // namespace zirko
