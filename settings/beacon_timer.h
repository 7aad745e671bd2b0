// The beacon timer: the pause between beacon transmissions as a multiple X
// of the active sub-mode's transmission cycle, the texts of the beacon
// window (lblX, lblReloj) and of the main window's countdown box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zirko {

inline constexpr int kPosicionesBeacon = 12;
// TiempoBeacon is a 16-bit count of seconds; longer pauses are cut to it.
inline constexpr int kTiempoBeaconMaximo = 32767;

// The multiplier X of a slider position: 0 at position 1, else the position.
int MultiplicadorBeacon(int posicion);

struct CalculoBeacon {
  int16_t tiempo = 0;    // TiempoBeacon, seconds
  std::string lblX;      // "0X", "4X"
  std::string lblReloj;  // "mm:ss"
};

// CalcularTiempoBeacon for a slider position and a cycle of m minutes and
// s seconds. Below 60 minutes: (m*60 + s)*X seconds; up to 60 seconds the
// clock shows "00:" and the seconds (60 shows "00:60"), otherwise mm:ss,
// "59:59" from an hour on. From 60 minutes on the pause is computed the
// same way and the clock shows its whole minutes (three digits when needed)
// and seconds, so that it always matches the pause.
CalculoBeacon CalcularPausaBeacon(int posicion, int minutos, int segundos);

// The countdown box's text for n seconds: n itself up to 60, else the whole
// minutes (61 -> "1", 3599 -> "59").
std::string TextoTiempoBeacon(int n);

// The beacon switch of the main window and its countdown box, as the beacon
// window's OK and MostrarTiempoBeacon use them.
class InterruptorBeacon {
 public:
  virtual ~InterruptorBeacon() = default;
  virtual bool imgONBeaconVisible() const = 0;
  virtual void imgONBeacon_Click() = 0;   // beacon off
  virtual void imgOFFBeacon_Click() = 0;  // beacon on, countdown from TiempoBeacon
  virtual void txtTemporizadorBeacon(const std::string& texto) = 0;
};

class NullInterruptorBeacon : public InterruptorBeacon {
 public:
  bool imgONBeaconVisible() const override { return false; }
  void imgONBeacon_Click() override {}
  void imgOFFBeacon_Click() override {}
  void txtTemporizadorBeacon(const std::string&) override {}
};

// The cycle of the active sub-mode (ModoActual.iMinutosCiclo, bSegundosCiclo).
struct CicloModo {
  int minutos = 0;
  int segundos = 0;
};

// frmTemporizadorBeacon's logic: TiempoBeacon and the texts, from the
// slider's position and the active cycle.
class TemporizadorBeacon {
 public:
  TemporizadorBeacon(std::function<CicloModo()> ciclo, InterruptorBeacon* interruptor)
      : ciclo_(std::move(ciclo)), interruptor_(interruptor) {}
  void PonerInterruptor(InterruptorBeacon* i) { interruptor_ = i; }

  int16_t TiempoBeacon() const { return calculo_.tiempo; }
  const std::string& lblX() const { return calculo_.lblX; }
  const std::string& lblReloj() const { return calculo_.lblReloj; }

  void CalcularTiempoBeacon(int posicion);
  void MostrarTiempoBeacon(int segundos) { interruptor_->txtTemporizadorBeacon(TextoTiempoBeacon(segundos)); }
  // The OK's step after saving: a running beacon is switched off and on
  // again so that its countdown restarts from the new pause.
  void ReiniciarBeaconActivo();

 private:
  std::function<CicloModo()> ciclo_;
  InterruptorBeacon* interruptor_;
  CalculoBeacon calculo_{0, "", ""};
};

}  // namespace zirko
