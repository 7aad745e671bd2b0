/*
 * Works out the beacon pause and its clock text from a slider position and the current cycle, and
 * keeps the latest result for the accessors. CalcularTiempoBeacon has to run before
 * ReiniciarBeaconActivo, or the restarted countdown begins from the old pause.
 */
#include "settings/beacon_timer.h"

#include <algorithm>

#include "platform/numbers.h"

namespace zirko {

namespace {

std::string DosCifras(int64_t n) { return Formato(static_cast<double>(n), 2, 0); }

}  // namespace

int MultiplicadorBeacon(int posicion) { return posicion <= 1 ? 0 : posicion; }

CalculoBeacon CalcularPausaBeacon(int posicion, int minutos, int segundos) {
  CalculoBeacon c;
  int x = MultiplicadorBeacon(posicion);
  c.lblX = Texto(x) + "X";
  int64_t pausa = (static_cast<int64_t>(minutos) * 60 + segundos) * x;
  // The limit makes the narrowing to 16 bits below lossless.
  pausa = std::clamp<int64_t>(pausa, 0, kTiempoBeaconMaximo);
  c.tiempo = static_cast<int16_t>(pausa);
  int64_t mm = pausa / 60, ss = pausa % 60;
  // The cycle's length picks this branch, not the pause: 120 minutes at X4 shows "480:00", while
  // 30 minutes at X3 shows "59:59" though the pause is 5400 seconds.
  if (minutos >= 60)
    c.lblReloj = DosCifras(mm) + ":" + DosCifras(ss);
  else if (pausa < 61)
    c.lblReloj = "00:" + DosCifras(pausa);
  else if (mm >= 60)
    c.lblReloj = "59:59";
  else
    c.lblReloj = DosCifras(mm) + ":" + DosCifras(ss);
  return c;
}

std::string TextoTiempoBeacon(int n) { return Texto(n < 61 ? n : n / 60); }

void TemporizadorBeacon::CalcularTiempoBeacon(int posicion) {
  // Without a cycle source the cycle is zero, and so is the pause.
  CicloModo ciclo = ciclo_ ? ciclo_() : CicloModo{};
  calculo_ = CalcularPausaBeacon(posicion, ciclo.minutos, ciclo.segundos);
}

void TemporizadorBeacon::ReiniciarBeaconActivo() {
  if (!interruptor_->imgONBeaconVisible()) return;
  interruptor_->imgONBeacon_Click();
  interruptor_->imgOFFBeacon_Click();
}

}  // namespace zirko
